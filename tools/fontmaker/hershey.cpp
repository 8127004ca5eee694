/*
 * Turns the text of a Hershey file into outlines and looks glyphs up by character. ParseHershey
 * gathers each record, joining continuation lines, until it holds the character pairs its count
 * promises; Decode then splits those pairs into margins and strokes. Record order is kept, because
 * HersheyGlyph finds a glyph by its position alone.
 */
#include "tools/fontmaker/hershey.h"

#include <string>

#include "tools/fontmaker/text_file.h"

namespace fontmaker {
namespace {

constexpr size_t kNumberColumns = 5;
constexpr size_t kCountColumns = 3;
constexpr size_t kPairsColumn = kNumberColumns + kCountColumns;

bool Blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Columns 5-7: blanks, then digits.
size_t VertexCount(std::string_view field, size_t line) {
  const size_t digits = field.find_first_not_of(' ');
  if (digits == std::string_view::npos) throw LineError(line, "no vertex count");
  size_t n = 0;
  for (const char c : field.substr(digits)) {
    if (c < '0' || c > '9') throw LineError(line, "the vertex count is not a number");
    n = n * 10 + size_t(c - '0');
  }
  // The count includes the margin pair, so 1 is the least allowed; Decode reads pairs[0] and
  // pairs[1] relying on it.
  if (n == 0) throw LineError(line, "a glyph without margins");
  return n;
}

double Coordinate(char c, size_t line) {
  if (c < ' ' || c > '~') throw LineError(line, "a coordinate character out of range");
  return double(c - 'R');
}

Outline Decode(std::string_view pairs, size_t line) {
  Outline glyph;
  glyph.left = Coordinate(pairs[0], line);
  glyph.right = Coordinate(pairs[1], line);
  bool penUp = true;
  for (size_t i = 2; i + 1 < pairs.size(); i += 2) {
    // Tested before decoding, since the lift mark would otherwise pass as the point (-50, 0).
    if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
      penUp = true;
      continue;
    }
    // A stroke opens only when a point follows, so repeated or trailing lifts leave no empty
    // strokes.
    if (penUp) glyph.strokes.emplace_back();
    penUp = false;
    glyph.strokes.back().push_back({Coordinate(pairs[i], line), Coordinate(pairs[i + 1], line)});
  }
  return glyph;
}

}  // namespace

std::vector<Outline> ParseHershey(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  std::vector<Outline> font;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Blank(lines[i])) continue;
    // Kept because i moves on over continuation lines, while errors name the line where the record
    // starts.
    const size_t first = i + 1;
    if (lines[i].size() < kPairsColumn) throw LineError(first, "a glyph record cut short");
    const size_t pairsLength = 2 * VertexCount(lines[i].substr(kNumberColumns, kCountColumns), first);
    std::string pairs(lines[i].substr(kPairsColumn));
    while (pairs.size() < pairsLength && i + 1 < lines.size()) pairs += lines[++i];
    if (pairs.size() < pairsLength) throw LineError(first, "a glyph record cut short");
    if (!Blank(std::string_view(pairs).substr(pairsLength)))
      throw LineError(first, "more coordinates than the vertex count");
    // Blanks past the count are dropped; left in, Decode would read them as points.
    pairs.resize(pairsLength);
    font.push_back(Decode(pairs, first));
  }
  return font;
}

std::vector<Outline> ReadHersheyFile(const std::filesystem::path& path) {
  return ParseInputFile(path, ParseHershey);
}

const Outline& HersheyGlyph(const std::vector<Outline>& font, char ascii) {
  const int index = int(ascii) - kHersheyFirstChar;
  if (index < 0 || size_t(index) >= font.size())
    throw Error(std::string("the Hershey file has no glyph for '") + ascii + "'");
  return font[size_t(index)];
}

}  // namespace fontmaker
