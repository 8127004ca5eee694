/*
 * Reads a hand-written font description into a StrokeFont. Each line loses its comment, is split
 * into words and is handled by its first word, with LineParser checking values and putting the
 * line number into errors. Glyphs gather in a map by code, so they may come in any order, and the
 * gapless glyph list is built only after the last line.
 */
#include "tools/fontmaker/description.h"

#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "tools/fontmaker/chr_file.h"
#include "tools/fontmaker/text_file.h"

namespace fontmaker {
namespace {

// The words are views into the line, so the text behind it must outlive them. A blank line gives
// an empty list.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (;;) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const size_t end = line.find_first_of(" \t");
    words.push_back(line.substr(0, end));
    if (end == std::string_view::npos) break;
    line.remove_prefix(end);
  }
  return words;
}

std::string_view Trimmed(std::string_view s) {
  const size_t start = s.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return s.substr(start, s.find_last_not_of(" \t") - start + 1);
}

class LineParser {
 public:
  explicit LineParser(size_t line) : line_(line) {}

  int Number(std::string_view word, int min, int max) const {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed, so "12x" fails, and so does a number too large for an int.
    // A minus sign is accepted, a plus sign is not.
    if (ec != std::errc() || end != word.data() + word.size()) throw Fail("not a number: " + std::string(word));
    if (value < min || value > max)
      throw Fail(std::string(word) + " outside " + std::to_string(min) + ".." + std::to_string(max));
    return value;
  }

  uint8_t Code(std::string_view word) const {
    unsigned value = 0;
    const char* last = word.data() + word.size() - 1;
    // The digits are read up to the last character, which must be the 'h': "41h" gives 41h, while
    // "41" and "141h" are refused. A single character is turned away before parsing, as it cannot
    // hold both a digit and the 'h'.
    const auto [end, ec] = word.size() < 2 ? std::from_chars_result{word.data(), std::errc::invalid_argument}
                                           : std::from_chars(word.data(), last, value, 16);
    if (ec != std::errc() || end != last || *last != 'h' || value > 0xFF)
      throw Fail("not a character code such as 41h: " + std::string(word));
    return uint8_t(value);
  }

  Glyph ReadGlyph(const std::vector<std::string_view>& words) const {
    // Three words come before the steps and each step takes three, so "glyph 41h 10 m 0 0 d 5 9"
    // has 9 words and two steps. The code in words[1] is left to the caller.
    if (words.size() < 3 || (words.size() - 3) % 3 != 0) throw Fail("glyph CODE WIDTH, then steps of an op and two numbers");
    Glyph glyph;
    glyph.width = Number(words[2], 0, 255);
    for (size_t i = 3; i < words.size(); i += 3) {
      Step step{Op(words[i]), Number(words[i + 1], kStepMin, kStepMax), Number(words[i + 2], kStepMin, kStepMax)};
      glyph.steps.push_back(step);
    }
    return glyph;
  }

  // Returns the error instead of throwing it, so that the throw stands at the call and ends the
  // path there.
  Error Fail(const std::string& what) const { return LineError(line_, what); }

 private:
  StepOp Op(std::string_view word) const {
    if (word == "m") return StepOp::Move;
    if (word == "d") return StepOp::Draw;
    if (word == "s") return StepOp::Scan;
    throw Fail("a step is m, d or s, not " + std::string(word));
  }

  size_t line_;
};

}  // namespace

StrokeFont ParseDescription(std::string_view text) {
  StrokeFont font;
  std::map<uint8_t, Glyph> glyphs;
  const std::vector<std::string_view> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The comment is cut off before the statement is known, so a description text cannot contain
    // '#'.
    std::string_view line = lines[i].substr(0, lines[i].find('#'));
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    const LineParser parse(i + 1);
    const std::string_view what = words[0];
    if (what == "description") {
      // The text is taken from the line, not from the words, which keeps the spacing inside it.
      font.description = std::string(Trimmed(line.substr(line.find(what) + what.size())));
      continue;
    }
    if (what == "glyph") {
      if (words.size() < 2) throw parse.Fail("glyph CODE WIDTH, then steps");
      if (!glyphs.emplace(parse.Code(words[1]), parse.ReadGlyph(words)).second)
        throw parse.Fail("a second glyph for " + std::string(words[1]));
      continue;
    }
    if (words.size() != 2) throw parse.Fail(std::string(what) + " takes one value");
    if (what == "first") {
      font.first = parse.Code(words[1]);
    } else if (what == "top") {
      font.top = parse.Number(words[1], -128, 127);
    } else if (what == "baseline") {
      font.baseline = parse.Number(words[1], -128, 127);
    } else if (what == "descender") {
      font.descender = parse.Number(words[1], -128, 127);
    } else {
      throw parse.Fail("unknown statement " + std::string(what));
    }
  }
  if (glyphs.empty()) throw Error("a font without glyphs");
  // Checked after the loop because "first" may stand below the glyph lines. The map is sorted, so
  // its first key is the lowest code.
  if (glyphs.begin()->first < font.first) throw Error("a glyph below the first character");
  // With first 20h and glyphs 41h and 43h this makes 36 entries; 42h stays a default glyph.
  font.glyphs.resize(size_t(glyphs.rbegin()->first - font.first + 1));
  for (auto& [code, glyph] : glyphs) font.glyphs[code - font.first] = std::move(glyph);
  return font;
}

StrokeFont ReadDescriptionFile(const std::filesystem::path& path) {
  return ParseInputFile(path, ParseDescription);
}

}  // namespace fontmaker
