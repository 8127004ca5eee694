// What the font maker reads: Hershey records, hand-made descriptions, and the outlines it turns
// into glyphs or composes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "tools/fontmaker/description.h"
#include "tools/fontmaker/error.h"
#include "tools/fontmaker/hershey.h"
#include "tools/fontmaker/outline.h"

namespace fontmaker {
void PrintTo(const Step& s, std::ostream* os) { *os << "{" << int(s.op) << ", " << s.dx << ", " << s.dy << "}"; }
}  // namespace fontmaker

namespace {

using fontmaker::Error;
using fontmaker::Step;
using fontmaker::StepOp;

TEST(Hershey, RecordsSplitIntoStrokesAtPenUps) {
  // Glyph 1: margins -5 and 5, a stroke of two points, pen up, a stroke of one point. Glyph 2
  // goes on in the next line (as long records are wrapped), with CR LF line ends.
  const auto font = fontmaker::ParseHershey(
      "    1  5MWRFRR RSS\n"
      "\n"
      "12345  4I[\r\nPQSTUV\r\n");
  ASSERT_EQ(font.size(), 2u);
  EXPECT_EQ(font[0].left, -5);
  EXPECT_EQ(font[0].right, 5);
  ASSERT_EQ(font[0].strokes.size(), 2u);
  ASSERT_EQ(font[0].strokes[0].size(), 2u);
  EXPECT_EQ(font[0].strokes[0][0].y, -12);
  EXPECT_EQ(font[0].strokes[0][1].y, 0);
  EXPECT_EQ(font[0].strokes[1][0].x, 1);
  ASSERT_EQ(font[1].strokes.size(), 1u);
  EXPECT_EQ(font[1].strokes[0].size(), 3u);
  EXPECT_EQ(font[1].strokes[0][2].x, 3);
  EXPECT_EQ(&fontmaker::HersheyGlyph(font, '!'), &font[1]);
  EXPECT_THROW(fontmaker::HersheyGlyph(font, '"'), Error);
}

TEST(Hershey, BrokenRecordsAreRefused) {
  const char* broken[] = {
      "    1  3MWRF\n",           // two pairs short, at the end of the file
      "    1",                    // no vertex count
      "    1  xMWRF\n",           // a count that is not a number
      "    1  0\n",               // no margins
      "    1  2MWRF RR\n",        // more coordinates than counted
      "    1  2MWR\x7F\n",        // a character out of range
      "    1  2MW\tF\n",
  };
  for (const char* text : broken) EXPECT_THROW(fontmaker::ParseHershey(text), Error) << text;
}

TEST(Outline, ToGlyphScalesRoundsAndDropsRepeatedPoints) {
  // Margins -6 and 6; scaled by 1/3 the points (0,-12) (1,-12) (0,9) become (2,7) (2,7) (2,0).
  const fontmaker::Outline outline{-6, 6, {{{0, -12}, {1, -12}, {0, 9}}, {{-6, 9}}, {{3, 0}, {4, 0}}}};
  const fontmaker::Glyph glyph = fontmaker::ToGlyph(outline, {1, 3});
  EXPECT_EQ(glyph.width, 4);
  const std::vector<Step> expected = {
      {StepOp::Move, 2, 7}, {StepOp::Draw, 2, 0},  // the repeated point dropped
      {StepOp::Move, 0, 0}, {StepOp::Draw, 0, 0},  // one point: a dot
      {StepOp::Move, 3, 3}, {StepOp::Draw, 3, 3},  // two points rounding onto one
  };
  EXPECT_EQ(glyph.steps, expected);
  // Halves round away from zero.
  const fontmaker::Glyph half = fontmaker::ToGlyph({0, 1, {{{0, 8}, {1, 10}}}}, {1, 2});
  EXPECT_EQ(half.width, 1);
  EXPECT_EQ(half.steps, (std::vector<Step>{{StepOp::Move, 0, 1}, {StepOp::Draw, 1, -1}}));
}

TEST(Outline, DotsAboveAndScaledForms) {
  const fontmaker::Outline base{-5, 5, {{{-4, -12}, {2, 9}}}};
  const fontmaker::Outline dot{-2, 2, {{{0, 7}, {1, 8}}}};
  const fontmaker::Outline dotted = fontmaker::WithDotsAbove(base, dot);
  ASSERT_EQ(dotted.strokes.size(), 3u);
  EXPECT_EQ(dotted.left, -5);
  EXPECT_EQ(dotted.right, 5);
  // The base's middle is x -1 and its top y -12: dot centres (-5, -16) and (3, -16).
  EXPECT_DOUBLE_EQ(dotted.strokes[1][0].x, -5.5);
  EXPECT_DOUBLE_EQ(dotted.strokes[1][0].y, -16.5);
  EXPECT_DOUBLE_EQ(dotted.strokes[2][1].x, 3.5);
  EXPECT_DOUBLE_EQ(dotted.strokes[2][1].y, -15.5);
  EXPECT_THROW(fontmaker::WithDotsAbove(base, fontmaker::Outline{}), Error);

  const fontmaker::Outline small = fontmaker::ScaledAboutBaseline(base, 0.5);
  EXPECT_EQ(small.left, -2.5);
  EXPECT_EQ(small.right, 2.5);
  EXPECT_DOUBLE_EQ(small.strokes[0][0].x, -2);
  EXPECT_DOUBLE_EQ(small.strokes[0][0].y, -1.5);
  EXPECT_DOUBLE_EQ(small.strokes[0][1].y, 9) << "the baseline stays";
}

TEST(Description, StatementsMakeTheFont) {
  const fontmaker::StrokeFont font = fontmaker::ParseDescription(
      "# a comment\n"
      "description  Two glyphs  \n"
      "first 30h\n"
      "top 9\nbaseline 1\ndescender -3   # trailing comment\n"
      "glyph 32h 7 m 1 2 s -1 -2 d 63 -64\n"
      "glyph 30h 5\n");
  EXPECT_EQ(font.description, "Two glyphs");
  EXPECT_EQ(font.first, 0x30);
  EXPECT_EQ(std::tie(font.top, font.baseline, font.descender), std::tuple(9, 1, -3));
  ASSERT_EQ(font.glyphs.size(), 3u);
  EXPECT_EQ(font.glyphs[0].width, 5);
  EXPECT_TRUE(font.glyphs[0].steps.empty());
  EXPECT_EQ(font.glyphs[1].width, 0) << "a code without a glyph line";
  EXPECT_EQ(font.glyphs[2].steps,
            (std::vector<Step>{{StepOp::Move, 1, 2}, {StepOp::Scan, -1, -2}, {StepOp::Draw, 63, -64}}));
}

TEST(Description, MistakesNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"glyph 41h 5\nsize 3\n", "line 2: unknown statement size"},
      {"glyph 41 5\n", "line 1: not a character code such as 41h: 41"},
      {"glyph 100h 5\n", "line 1: not a character code such as 41h: 100h"},
      {"glyph h 5\n", "line 1: not a character code such as 41h: h"},
      {"glyph 41h 256\n", "line 1: 256 outside 0..255"},
      {"glyph 41h 5 m 64 0\n", "line 1: 64 outside -64..63"},
      {"glyph 41h 5 m 0 -65\n", "line 1: -65 outside -64..63"},
      {"glyph 41h 5 x 0 0\n", "line 1: a step is m, d or s, not x"},
      {"glyph 41h 5 m 0\n", "line 1: glyph CODE WIDTH, then steps of an op and two numbers"},
      {"glyph 41h 5 m 0 1.5\n", "line 1: not a number: 1.5"},
      {"glyph 41h 5\nglyph 41h 6\n", "line 2: a second glyph for 41h"},
      {"top\n", "line 1: top takes one value"},
      {"descender -129\nglyph 41h 1\n", "line 1: -129 outside -128..127"},
      {"first 42h\nglyph 41h 5\n", "a glyph below the first character"},
      {"top 3\n", "a font without glyphs"},
  };
  for (const Case& c : cases) {
    try {
      fontmaker::ParseDescription(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.message) << c.text;
    }
  }
  EXPECT_THROW(fontmaker::ReadDescriptionFile("/nonexistent/tiny.txt"), Error);
}

}  // namespace
