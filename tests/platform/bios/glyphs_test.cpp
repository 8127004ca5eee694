/*
 * Checks the shapes of the BIOS fonts without a machine, running the same tests over the 8x8 and
 * the 8x14 set. Glyphs are compared as their row bytes, one byte for eight pixels with bit 7 at
 * the left. The tests ask that codes with a picture are not blank, that letters differ from each
 * other and from the box pieces, and that box pieces line up at the cell edges.
 */
#include "platform/bios/glyphs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct GlyphSet {
  const char* name;
  std::function<const uint8_t*(uint8_t)> glyph;
  int height;
};

const GlyphSet kSets[] = {{"8x8", bios::Glyph8x8, 8}, {"8x14", bios::Glyph8x14, 14}};

// The glyph function returns a bare pointer, so the set's height decides how many bytes are read.
std::vector<uint8_t> Rows(const GlyphSet& s, uint8_t c) {
  const uint8_t* g = s.glyph(c);
  return std::vector<uint8_t>(g, g + s.height);
}

bool Blank(const GlyphSet& s, uint8_t c) {
  for (uint8_t row : Rows(s, c))
    if (row) return false;
  return true;
}

TEST(Glyphs, EveryCodeButNulSpaceAndFFDrawsSomething) {
  for (const GlyphSet& s : kSets) {
    EXPECT_TRUE(Blank(s, 0x00)) << s.name;
    EXPECT_TRUE(Blank(s, 0x20)) << s.name;
    for (int c = 1; c < 0xFF; ++c)
      if (c != 0x20) {
        EXPECT_FALSE(Blank(s, uint8_t(c))) << s.name << " code " << std::hex << c;
      }
  }
}

// Fonts that fold Cyrillic letters into box pieces or Latin look-alikes would repeat glyphs here.
TEST(Glyphs, CyrillicLettersAreTheirOwnGlyphs) {
  // The letters lie in two runs with the box pieces B0h to DFh between them.
  std::vector<uint8_t> codes;
  for (int c = 0x80; c <= 0xAF; ++c) codes.push_back(uint8_t(c));
  for (int c = 0xE0; c <= 0xF7; ++c) codes.push_back(uint8_t(c));
  for (const GlyphSet& s : kSets) {
    for (size_t i = 0; i < codes.size(); ++i) {
      // Starting at i + 1 compares each pair once and no letter with itself.
      for (size_t j = i + 1; j < codes.size(); ++j)
        EXPECT_NE(Rows(s, codes[i]), Rows(s, codes[j]))
            << s.name << std::hex << " codes " << int(codes[i]) << " and " << int(codes[j]);
      for (int box = 0xB0; box <= 0xDF; ++box)
        EXPECT_NE(Rows(s, codes[i]), Rows(s, uint8_t(box)))
            << s.name << std::hex << " letter " << int(codes[i]) << " drawn as box piece " << box;
    }
  }
}

// The arms of the box pieces B3h..DAh: up, down, left, right; 0 none, 1 single, 2 double.
const char* const kBoxArms[] = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",  // B3..BC
    "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",  // BD..C6
    "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",  // C7..D0
    "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  // D1..DA
};

// Box pieces join their neighbours: each edge of the cell shows exactly the plain line of its arm.
TEST(Glyphs, BoxPiecesMeetThePlainLinesAtEveryEdge) {
  for (const GlyphSet& s : kSets) {
    // The plain vertical lines, single and double, give the row pattern that an arm going up or
    // down must show at the edge.
    const uint8_t single = s.glyph(0xB3)[0], twin = s.glyph(0xBA)[0];
    // One pixel column of a glyph as text, top to bottom, so that a failure prints readably; 0x80
    // is the left edge and 0x01 the right.
    auto column = [&](uint8_t c, uint8_t bit) {
      std::string col;
      for (uint8_t row : Rows(s, c)) col += (row & bit) ? '#' : '.';
      return col;
    };
    const std::string none(size_t(s.height), '.');
    for (int i = 0; i < 40; ++i) {
      const uint8_t c = uint8_t(0xB3 + i);
      const char* arms = kBoxArms[i];
      // An arm's digit indexes these tables. B5h has "1120": its top and bottom rows must equal
      // those of B3h, its left column that of the double line CDh, and its right column must be
      // empty.
      const uint8_t vertical[3] = {0, single, twin};
      const std::string leftEdge[3] = {none, column(0xC4, 0x80), column(0xCD, 0x80)};
      const std::string rightEdge[3] = {none, column(0xC4, 0x01), column(0xCD, 0x01)};
      SCOPED_TRACE(std::string(s.name) + " box piece " + std::to_string(c));
      EXPECT_EQ(s.glyph(c)[0], vertical[arms[0] - '0']);
      EXPECT_EQ(s.glyph(c)[s.height - 1], vertical[arms[1] - '0']);
      EXPECT_EQ(column(c, 0x80), leftEdge[arms[2] - '0']);
      EXPECT_EQ(column(c, 0x01), rightEdge[arms[3] - '0']);
    }
  }
}

}  // namespace
