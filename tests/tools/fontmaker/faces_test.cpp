// The fonts made from the Hershey glyphs: which characters they hold, their scale, the composed
// letters, and a round trip through the independent reader.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "platform/pc/cp866.h"
#include "tests/tools/fontmaker/chr_reader.h"
#include "tools/fontmaker/chr_file.h"
#include "tools/fontmaker/error.h"
#include "tools/fontmaker/faces.h"

namespace {

namespace fs = std::filesystem;

// Keeps two views of one face side by side: made is what the library builds in memory, read is
// what the independent reader gets from the .chr file on disk.
struct Built {
  fontmaker::StrokeFont made;
  chr_reader::Font read;
};

// Loads a face on its first request and keeps it for the whole run, so the file comparison and the
// parse are done once a name. The reference stays valid when other faces are added later, because
// a std::map does not move its elements.
const Built& Face(const std::string& name) {
  static std::map<std::string, Built> faces;
  auto it = faces.find(name);
  if (it == faces.end()) {
    const std::vector<uint8_t> bytes = chr_reader::ReadFile(fs::path(FONTS_DIR) / (name + ".chr"));
    // The stored file must match a fresh encoding byte for byte; a change in the glyph sources or
    // the encoder therefore calls for new .chr files as well.
    EXPECT_EQ(bytes, fontmaker::EncodeChr(fontmaker::MakeFace(name, HERSHEY_DIR))) << name << ".chr is not what the library makes";
    auto read = chr_reader::Parse(bytes);
    if (!read) ADD_FAILURE() << name << ".chr does not parse";
    // After a failed parse an empty font takes the place of the read one. The failure is recorded
    // already, and callers still get a valid reference.
    it = faces.emplace(name, Built{fontmaker::MakeFace(name, HERSHEY_DIR), read.value_or(chr_reader::Font{})}).first;
  }
  return it->second;
}

// The cast keeps codes from 80h up positive where char is signed. An empty text makes at(0) throw.
uint8_t Code(const char* utf8) { return uint8_t(pc::Utf8ToCp866(utf8).at(0)); }

// CP866 splits the letters in two runs: 80h..AFh holds А to п, E0h..F1h holds р to я and then Ё
// and ё, 48 + 18 = 66 codes.
std::vector<int> CyrillicCodes() {
  std::vector<int> codes;
  for (int c = 0x80; c <= 0xAF; ++c) codes.push_back(c);
  for (int c = 0xE0; c <= 0xF1; ++c) codes.push_back(c);
  return codes;
}

// Starts at 21h, not 20h, because the space has no strokes and would fail ExpectDrawn.
std::vector<int> PrintableAscii() {
  std::vector<int> codes;
  for (int c = 0x21; c <= 0x7E; ++c) codes.push_back(c);
  return codes;
}

void ExpectDrawn(const chr_reader::Font& font, const std::vector<int>& codes) {
  for (const int code : codes) {
    SCOPED_TRACE(code);
    // The two range checks are fatal since the code, less font.first, indexes widths below. A
    // fatal failure leaves this helper only; the calling test goes on.
    ASSERT_GE(code, font.first);
    ASSERT_LT(code, font.first + font.count);
    EXPECT_GT(font.widths[size_t(code - font.first)], 0);
    const auto walk = font.Walk(code);
    ASSERT_TRUE(walk);
    EXPECT_GT(chr_reader::Font::Measure(*walk).draws, 0);
  }
}

TEST(Faces, TripAndLittHoldEveryLatinAndCyrillicLetter) {
  for (const char* name : {"trip", "litt"}) {
    SCOPED_TRACE(name);
    const chr_reader::Font& font = Face(name).read;
    EXPECT_EQ(font.first, 0x20);
    // With the first code at 20h this asks for F1h - 20h + 1 = 210 characters. The loop over the
    // pseudo-graphics relies on that range when it indexes widths by c - 0x20.
    EXPECT_EQ(font.first + font.count - 1, Code("ё"));
    ExpectDrawn(font, PrintableAscii());
    ExpectDrawn(font, CyrillicCodes());
    // The pseudo-graphics between п and р are not in the fonts.
    for (int c = 0xB0; c <= 0xDF; ++c) EXPECT_EQ(font.widths[size_t(c - 0x20)], 0) << c;
  }
}

TEST(Faces, ScriHoldsTheLatinCharactersOnly) {
  const chr_reader::Font& font = Face("scri").read;
  EXPECT_EQ(font.first, 0x20);
  EXPECT_EQ(font.count, 0x7E - 0x20 + 1);
  ExpectDrawn(font, PrintableAscii());
}

TEST(Faces, SpaceAdvancesAndDrawsNothing) {
  for (const char* name : {"trip", "litt", "scri"}) {
    const chr_reader::Font& font = Face(name).read;
    EXPECT_GT(font.widths[0], 0) << name;
    // The walk has to exist and be empty: value() throws when the reader gives no walk at all.
    EXPECT_TRUE(font.Walk(' ').value().empty()) << name;
  }
}

TEST(Faces, ScaleSetsTheHeightOfTheCapitals) {
  struct Expected {
    const char* name;
    const char* description;  // its start
    int top;  // 21 Hershey units of a capital, scaled
    int descender;
  };
  // The tops follow from 21 units of capital height: 21 * 2 = 42 for trip, 21 / 3 = 7 for litt and
  // 21 * 2/3 = 14 for scri.
  for (const Expected& e : {Expected{"trip", "TRIP stroked font: Hershey", 42, -14}, Expected{"litt", "LITT stroked font: Hershey", 7, -2},
                          Expected{"scri", "SCRI stroked font: Hershey", 14, -8}}) {
    SCOPED_TRACE(e.name);
    const chr_reader::Font& font = Face(e.name).read;
    EXPECT_EQ(font.top, e.top);
    EXPECT_EQ(font.baseline, 0);
    EXPECT_EQ(font.descender, e.descender);
    const chr_reader::Bounds a = chr_reader::Font::Measure(font.Walk('A').value());
    EXPECT_EQ(a.top, e.top);
    EXPECT_EQ(a.bottom, 0) << "A stands on the baseline";
    EXPECT_TRUE(font.description.starts_with(e.description)) << font.description;
  }
  // timesr.jhf "H\RFK[ ...": margins -10 and 10, the apex (0, -12), the left foot (-7, 9).
  const std::vector<chr_reader::Step> a = Face("trip").read.Walk('A').value();
  // The scale of trip is 2, x counts from the left margin and y upwards from the baseline at
  // Hershey y 9. The width is (10 + 10) * 2 = 40, the apex ((0 + 10) * 2, (9 + 12) * 2) = (20,
  // 42), the foot ((-7 + 10) * 2, 0) = (6, 0). Op 2 moves the pen, op 3 draws.
  EXPECT_EQ(Face("trip").read.widths['A' - 0x20], 40);
  EXPECT_EQ(a[0].op, 2);
  EXPECT_EQ(a[0].dx, 20);
  EXPECT_EQ(a[0].dy, 42);
  EXPECT_EQ(a[1].op, 3);
  EXPECT_EQ(a[1].dx, 6);
  EXPECT_EQ(a[1].dy, 0);
}

TEST(Faces, RoundTripKeepsStrokesBoundsAndWidths) {
  for (const char* name : {"trip", "litt", "scri"}) {
    SCOPED_TRACE(name);
    const Built& face = Face(name);
    // Fatal, because the index over the made glyphs is used for the read widths too.
    ASSERT_EQ(size_t(face.read.count), face.made.glyphs.size());
    for (size_t i = 0; i < face.made.glyphs.size(); ++i) {
      SCOPED_TRACE(i + 0x20);
      const fontmaker::Glyph& made = face.made.glyphs[i];
      const auto walk = face.read.Walk(int(i) + 0x20);
      ASSERT_TRUE(walk);
      std::vector<chr_reader::Step> expected;
      for (const fontmaker::Step& s : made.steps) expected.push_back({int(s.op), s.dx, s.dy});
      // Both step lists go through the same Measure, so a difference comes from the steps and not
      // from two ways of measuring. Counts and bounds are compared here, not the single steps.
      const chr_reader::Bounds got = chr_reader::Font::Measure(*walk), want = chr_reader::Font::Measure(expected);
      EXPECT_EQ(face.read.widths[i], made.width);
      EXPECT_EQ(got.moves, want.moves);
      EXPECT_EQ(got.draws, want.draws);
      EXPECT_EQ(std::tie(got.left, got.right, got.bottom, got.top), std::tie(want.left, want.right, want.bottom, want.top));
    }
  }
}

// Ё and ё are Е and е with two dots above; э is Э at the lower-case height.
TEST(Faces, ComposedLettersStandOnTheirBases) {
  for (const char* name : {"trip", "litt"}) {
    SCOPED_TRACE(name);
    const chr_reader::Font& font = Face(name).read;
    const auto walk = [&](const char* letter) { return font.Walk(Code(letter)).value(); };
    for (const auto& [dotted, plain] : {std::pair{"Ё", "Е"}, std::pair{"ё", "е"}}) {
      SCOPED_TRACE(dotted);
      const auto withDots = walk(dotted), base = walk(plain);
      // The dotted letter must begin with the steps of its base and have more after them. Checking
      // the length first keeps the loop within withDots and leaves something to measure as dots.
      ASSERT_GT(withDots.size(), base.size());
      for (size_t k = 0; k < base.size(); ++k)
        EXPECT_EQ(std::tie(withDots[k].op, withDots[k].dx, withDots[k].dy), std::tie(base[k].op, base[k].dx, base[k].dy));
      const std::vector<chr_reader::Step> dots(withDots.begin() + long(base.size()), withDots.end());
      const chr_reader::Bounds dotBounds = chr_reader::Font::Measure(dots), baseBounds = chr_reader::Font::Measure(base);
      // A dot is a stroke of its own and so starts with its own move.
      EXPECT_EQ(dotBounds.moves, 2) << "two dots";
      EXPECT_GT(dotBounds.bottom, baseBounds.top) << "above the letter";
      // The dots together must reach to both sides of the letter's middle; two dots on one side
      // would fail one of these two checks.
      EXPECT_LT(dotBounds.left, (baseBounds.left + baseBounds.right) / 2);
      EXPECT_GT(dotBounds.right, (baseBounds.left + baseBounds.right) / 2);
      EXPECT_EQ(font.widths[size_t(Code(dotted) - 0x20)], font.widths[size_t(Code(plain) - 0x20)]);
    }
    const chr_reader::Bounds small = chr_reader::Font::Measure(walk("э")), capital = chr_reader::Font::Measure(walk("Э"));
    const chr_reader::Bounds o = chr_reader::Font::Measure(walk("о"));
    EXPECT_EQ(small.moves, capital.moves);
    EXPECT_EQ(small.bottom, 0);
    // One unit of difference is allowed, as coordinates are rounded to whole font units.
    EXPECT_NEAR(small.top, o.top, 1) << "as high as о";
    EXPECT_LT(font.widths[size_t(Code("э") - 0x20)], font.widths[size_t(Code("Э") - 0x20)]);
  }
}

// The first call fails on the name, the second has a known name but no glyph files to open.
TEST(Faces, UnknownNamesAndMissingFilesFail) {
  EXPECT_THROW(fontmaker::MakeFace("goth", HERSHEY_DIR), fontmaker::Error);
  EXPECT_THROW(fontmaker::MakeFace("trip", "/nonexistent"), fontmaker::Error);
}

}  // namespace
