/*
 * Builds the named stroke fonts from Hershey outline files. MakeFace looks up the recipe, gathers
 * outlines under their character codes, adds Cyrillic letters under CP866 codes where the recipe
 * asks for them, and Build scales the collection into a gapless run of glyphs. The order matters,
 * as some Cyrillic letters are derived from ones placed before them.
 */
#include "tools/fontmaker/faces.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "platform/pc/cp866.h"
#include "tools/fontmaker/error.h"
#include "tools/fontmaker/outline.h"

namespace fontmaker {
namespace {

struct Recipe {
  std::string_view name;
  std::string_view latinFile;
  Scale scale;
  bool cyrillic;
};

constexpr Recipe kRecipes[] = {
    {"trip", "timesr.jhf", {2, 1}, true},
    {"litt", "futural.jhf", {1, 3}, true},
    {"scri", "scripts.jhf", {2, 3}, false},
};

constexpr uint8_t kFirstCode = 0x20;
constexpr uint8_t kLastLatinCode = 0x7E;

// cyrilc_1.jhf holds А..Щ on A..Z and а..щ on a..z.
constexpr std::string_view kCyrilc1Letters = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩабвгдежзийклмнопрстуфхцчшщ";
// Letters and places pair up by position, 52 of each, so a letter added to or dropped from one
// string shifts all the pairs after it.
constexpr std::string_view kCyrilc1Places = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// cyrillic.jhf, a phonetic layout, supplies the letters after Щ; its slot of э repeats Э.
constexpr std::string_view kPhoneticLetters = "ЪЫЬЭЮЯъыьюя";
// Eleven places for eleven letters, again matched by position.
constexpr std::string_view kPhoneticPlaces = "]$_CU^|&~u}";
// э is Э brought to the lower-case height: 14 of the capitals' 21.
constexpr double kLowerCaseRatio = 14.0 / 21.0;

constexpr std::string_view kCredit = " stroked font: Hershey glyphs (Dr. A. V. Hershey, U.S. National Bureau of Standards)";

std::string Cp866(std::string_view utf8) {
  const std::optional<std::string> text = pc::Utf8ToCp866Strict(utf8);
  if (!text) throw Error("a letter without a CP866 code");
  return *text;
}

uint8_t Cp866Letter(std::string_view utf8) { return uint8_t(Cp866(utf8).at(0)); }

using Outlines = std::map<uint8_t, Outline>;

void Place(Outlines& outlines, const std::vector<Outline>& file, std::string_view lettersUtf8, std::string_view places) {
  // In CP866 each letter is one byte, so index i means the same letter in both strings. On the
  // UTF-8 text it would not, since a Cyrillic letter takes two bytes there.
  const std::string letters = Cp866(lettersUtf8);
  for (size_t i = 0; i < letters.size(); ++i) outlines[uint8_t(letters[i])] = HersheyGlyph(file, places[i]);
}

void AddCyrillic(Outlines& outlines, const std::filesystem::path& dir) {
  const std::vector<Outline> cyrilc1 = ReadHersheyFile(dir / "cyrilc_1.jhf");
  const std::vector<Outline> phonetic = ReadHersheyFile(dir / "cyrillic.jhf");
  Place(outlines, cyrilc1, kCyrilc1Letters, kCyrilc1Places);
  Place(outlines, phonetic, kPhoneticLetters, kPhoneticPlaces);
  const Outline& dot = HersheyGlyph(cyrilc1, '.');
  // The derived letters come after both Place calls: Ё and ё need Е and е from the first file, э
  // needs Э from the second.
  outlines[Cp866Letter("Ё")] = WithDotsAbove(outlines.at(Cp866Letter("Е")), dot);
  outlines[Cp866Letter("ё")] = WithDotsAbove(outlines.at(Cp866Letter("е")), dot);
  outlines[Cp866Letter("э")] = ScaledAboutBaseline(outlines.at(Cp866Letter("Э")), kLowerCaseRatio);
}

// The dy values are compared as they stand, not summed, and the result is never below 0, even for
// a glyph without steps.
int Highest(const Glyph& glyph) {
  int top = 0;
  for (const Step& s : glyph.steps) top = std::max(top, s.dy);
  return top;
}

int Lowest(const Glyph& glyph) {
  int bottom = 0;
  for (const Step& s : glyph.steps) bottom = std::min(bottom, s.dy);
  return bottom;
}

StrokeFont Build(const Recipe& recipe, const Outlines& outlines) {
  StrokeFont font;
  std::string name(recipe.name);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  font.description = name + std::string(kCredit);
  font.first = kFirstCode;
  // The outlines must not be empty, which the Latin range ensures. With Cyrillic the last code is
  // that of ё, F1h, so the font has 210 glyphs; codes without an outline, such as 7Fh, become
  // empty ones.
  for (unsigned code = kFirstCode; code <= outlines.rbegin()->first; ++code) {
    const auto it = outlines.find(uint8_t(code));
    font.glyphs.push_back(it == outlines.end() ? Glyph{} : ToGlyph(it->second, recipe.scale));
  }
  const auto glyph = [&](char c) -> const Glyph& { return font.glyphs[size_t(c - kFirstCode)]; };
  // The capital A alone sets the top, while the descender is the lowest point found among a to z.
  font.top = Highest(glyph('A'));
  for (char c = 'a'; c <= 'z'; ++c) font.descender = std::min(font.descender, Lowest(glyph(c)));
  return font;
}

}  // namespace

std::vector<std::string_view> FaceNames() {
  std::vector<std::string_view> names;
  for (const Recipe& r : kRecipes) names.push_back(r.name);
  return names;
}

StrokeFont MakeFace(std::string_view name, const std::filesystem::path& hersheyDir) {
  const auto recipe = std::find_if(std::begin(kRecipes), std::end(kRecipes), [&](const Recipe& r) { return r.name == name; });
  if (recipe == std::end(kRecipes)) throw Error("no face named " + std::string(name));
  Outlines outlines;
  const std::vector<Outline> latin = ReadHersheyFile(hersheyDir / recipe->latinFile);
  for (unsigned code = kFirstCode; code <= kLastLatinCode; ++code) outlines[uint8_t(code)] = HersheyGlyph(latin, char(code));
  if (recipe->cyrillic) AddCyrillic(outlines, hersheyDir);
  return Build(*recipe, outlines);
}

}  // namespace fontmaker
