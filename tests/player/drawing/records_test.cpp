// The drawing records of the command stream, each in a frame, with the pixels their algorithms
// give: quadrilaterals, polygons and flood fills with their patterns, region moves and rotations,
// sprayed squares and stroked characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/graph/graph.h"
#include "platform/rtl/heap.h"
#include "player/drawing/drawing_state.h"
#include "player/show/show_state.h"
#include "tests/player/drawing_fixture.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace {

using drawing_test::Screen;
using namespace player;

class Records : public drawing_test::DrawingTest {
 protected:
  // A frame that changes nothing beyond what `base` drew.
  void ExpectNoChange(
      const std::string& base, const std::string& record, const std::function<void()>& before = [] {}) {
    EXPECT_EQ(Drawn(base + record, before), Drawn(base, before)) << record;
  }
};

// A block of colour 4 whose interior is (11..19, 11..19): the outline of a filled quadrilateral
// is drawn in colour 0.
constexpr const char* kBlock = "colour 4\nfill-quad 10 10 20 10 20 20 10 20\n";

bool PatternColumn(int x) { return x % 8 == 0 || x % 8 == 1 || x % 8 == 4 || x % 8 == 5; }  // CC
bool PatternRow(int y) { return y % 4 < 2; }                                                // FF FF 00 00 FF FF 00 00

TEST_F(Records, FilledQuadrilateralTakesThePatternInTheColourAndAnOutlineInColour0) {
  RunFrame("colour 3\nfill-pattern 13\nfill-quad 100 100 200 100 200 150 100 150\n", [] {
    for (int x = 104; x < 112; ++x) EXPECT_EQ(Pixel(x, 120), PatternColumn(x) ? 3 : 0) << x;
    EXPECT_EQ(Pixel(100, 100), 0);  // the outline's corner
    EXPECT_EQ(Pixel(101, 150), 0);  // its bottom edge
    EXPECT_EQ(Pixel(101, 149), 3);
    EXPECT_EQ(graph::GetColor(), 3);
  });
  RunFrame(kBlock, [] {
    EXPECT_EQ(Pixel(11, 11), 4);
    EXPECT_EQ(Pixel(19, 19), 4);
    EXPECT_EQ(Pixel(10, 15), 0);
    EXPECT_EQ(Pixel(20, 15), 0);
  });
}

// The sixteen fill patterns: rows top to bottom, bit 7 leftmost, laid on the screen from (0, 0).
TEST_F(Records, EachFillPatternHasItsEightRows) {
  const uint8_t kPatterns[16][8] = {
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
      {0x10, 0x20, 0x40, 0x80, 0x01, 0x02, 0x04, 0x08}, {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},
      {0x0F, 0x87, 0xC3, 0xE1, 0xF0, 0x78, 0x3C, 0x1E}, {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},
      {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
      {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}, {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},
      {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, {0xFF, 0x20, 0x20, 0x20, 0xFF, 0x02, 0x02, 0x02},
      {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}, {0xF8, 0x00, 0x1F, 0x00, 0xF8, 0x00, 0x1F, 0x00},
      {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}, {0x88, 0x00, 0x00, 0x00, 0x88, 0x00, 0x00, 0x00},
  };
  for (int index = 1; index <= 16; ++index) {
    SCOPED_TRACE("pattern " + std::to_string(index));
    RunFrame("colour 6\nfill-pattern " + std::to_string(index) + "\nfill-quad 100 100 140 100 140 140 100 140\n", [&] {
      for (int y = 112; y < 120; ++y)
        for (int x = 112; x < 120; ++x)
          ASSERT_EQ(Pixel(x, y), kPatterns[index - 1][y % 8] & (0x80 >> x % 8) ? 6 : 0) << x << "," << y;
    });
  }
}

TEST_F(Records, ErasedQuadrilateralIsBlackAndThePatternComesBackInTheColour) {
  RunFrame(
      "colour 5\nfill-quad 50 50 250 50 250 200 50 200\nfill-pattern 2\n"
      "erase-quad 100 100 200 100 200 150 100 150\n",
      [] {
        EXPECT_EQ(Pixel(150, 125), 0);
        EXPECT_EQ(Pixel(100, 100), 0);
        EXPECT_EQ(Pixel(200, 150), 0);
        EXPECT_EQ(Pixel(99, 125), 5);
        EXPECT_EQ(Pixel(201, 125), 5);
        EXPECT_EQ(graph::GetColor(), 5);
        EXPECT_EQ(graph::GetFillSettings().pattern, graph::kUserFill);
        EXPECT_EQ(graph::GetFillSettings().colour, 5);
      });
}

TEST_F(Records, PolygonHasNoOutlineAndLeavesTheLineStyleAsItWas) {
  RunFrame("line-style 2 3\ncolour 6\npolygon 100 100 200 100 150 150\n", [] {
    EXPECT_EQ(Pixel(150, 110), 6);
    EXPECT_EQ(Pixel(100, 100), 6);  // the boundary is filled
    EXPECT_EQ(Pixel(150, 150), 6);
    EXPECT_EQ(Pixel(150, 99), 0);  // a 3-pixel outline would reach here
    EXPECT_EQ(Pixel(98, 100), 0);
    const graph::LineSettings line = graph::GetLineSettings();
    EXPECT_EQ(line.style, graph::kUserLine);
    EXPECT_EQ(line.pattern, 0xF0F0);
    EXPECT_EQ(line.thickness, 3);
  });
  RunFrame("fill-pattern 2\ncolour 2\npolygon 100 100 200 100 200 150 100 150\n", [] {
    for (int y = 104; y < 112; ++y) EXPECT_EQ(Pixel(150, y), PatternRow(y) ? 2 : 0) << y;
  });
}

TEST_F(Records, FloodFillStopsAtTheBorderColourInsideTheFrameWindow) {
  const std::string frame = std::string(kBlock) + "colour 2\nfill-pattern 2\nflood-fill 300 300 4\n";
  RunFrame(frame, [] {
    for (int y = 1; y < 9; ++y) EXPECT_EQ(Pixel(300, y), PatternRow(y) ? 2 : 0) << y;
    EXPECT_EQ(Pixel(15, 15), 4);  // the border colour's block
    EXPECT_EQ(Pixel(10, 16), 2);  // its outline (colour 0) is filled
    EXPECT_EQ(Pixel(300, 329), 2);
    EXPECT_EQ(Pixel(300, 330), 0);  // below the frame window
    EXPECT_EQ(Pixel(0, 0), 0);
  });
  RunFrame(
      frame, [] { EXPECT_EQ(Pixel(300, 104), 0); }, [] { MapMode = true; });
}

TEST_F(Records, RegionMoveClearsTheSourceAndCopiesItToTheThirdPoint) {
  RunFrame(std::string(kBlock) + "move-region 10 10 20 20 100 50\n", [] {
    EXPECT_EQ(Pixel(15, 15), 0);
    EXPECT_EQ(Page(ega::kPage0).Lit(10, 10, 20, 20), 0);
    EXPECT_EQ(Pixel(101, 51), 4);
    EXPECT_EQ(Pixel(109, 59), 4);
    EXPECT_EQ(Pixel(100, 50), 0);
    EXPECT_EQ(Page(ega::kPage0).Lit(), 81);
  });
}

TEST_F(Records, RegionMoveWithNoPointOnTheScreenDoesNothing) {
  // The rectangle crosses the screen, but none of the three points lies on it.
  ExpectNoChange(kBlock, "move-region -100 -100 2000 2000 -50 5000\n");
  RunFrame(std::string(kBlock) + "move-region -100 -100 2000 2000 -50 5000\n",
           [] { EXPECT_EQ(FrameCommand, kStayOnFrame); });  // no error box either
}

TEST_F(Records, ARegionOf64KilobytesOrMoreShowsTheErrorBoxAndDrawsNothing) {
  ExpectNoChange(kBlock, "move-region 10 10 600 300 100 50\n", CloseErrorBoxWithEnter);
  uint32_t before = 0;
  RunFrame(
      std::string(kBlock) + "move-region 10 10 600 300 100 50\n",
      [&] {
        EXPECT_EQ(FrameCommand, kActivate);  // the key that closed the box
        EXPECT_EQ(rtl::MaxAvail(), before);
      },
      [&] {
        toolkit::LoadStrokeFont("trip.chr");  // as the frame's start does
        before = rtl::MaxAvail();
        CloseErrorBoxWithEnter();
      });
}

TEST_F(Records, ARegionLargerThanTheFreeHeapLess300BytesIsRefused) {
  // The font is loaded first so that the frame's start takes no heap; then at most ~450 bytes
  // stay free: a 41 x 11 region (268 bytes) is refused, a 3 x 3 one (16 bytes) moved.
  const auto exhaust = [] {
    toolkit::LoadStrokeFont("trip.chr");
    while (rtl::MaxAvail() > rtl::kLargestHeapBlock) rtl::GetMem(rtl::kLargestHeapBlock);
    if (rtl::MaxAvail() > 450) rtl::GetMem(rtl::MaxAvail() - 450);
    CloseErrorBoxWithEnter();
  };
  ExpectNoChange(kBlock, "move-region 10 10 50 20 100 50\n", exhaust);
  RunFrame(
      std::string(kBlock) + "move-region 10 10 12 12 100 50\n", [] { EXPECT_EQ(Pixel(11, 11), 0); }, exhaust);
}

TEST_F(Records, RegionRotationByNinetyDegrees) {
  // Turned about (100, 100), with the window's corner (1, 1) taken off: s = 256, c = 0, so the
  // source pixel (120, 110), 19 right and 9 down of the pivot in the viewport, goes to
  // (99 + 9 * 330 div 256, 99 - 19 * 198 div 256 rounded down) = (110, 84) of the viewport.
  const std::string frame =
      "colour 4\nfill-quad 100 100 140 100 140 120 100 120\nrotate-region 100 100 140 120 100 100 90\n";
  Screen page1;
  RunFrame(
      frame,
      [&] {
        EXPECT_EQ(Pixel(111 + 1, 84), 4);
        EXPECT_EQ(Pixel(120, 110), 0);  // the source is cleared
        const Screen s = Page(ega::kPage0);
        EXPECT_GT(s.Lit(), 500);
        EXPECT_EQ(s.Lit(), s.Lit(100, 69, 125, 100));  // every turned pixel lies here
        EXPECT_EQ(Page(ega::kPage1), page1);           // nothing is put below the visible page
      },
      [&] {
        graph::SetActivePage(1);
        graph::SetFillStyle(graph::kSolidFill, 9);
        graph::Bar(0, 0, 639, 349);
        graph::SetActivePage(0);
        page1 = Page(ega::kPage1);
      });
}

TEST_F(Records, RegionRotationByZeroDegreesKeepsTheColumnsAndTurnsTheRowsThroughTheStretch) {
  // Rows dy below the pivot go to 99 + ((dy * 330 div 256) * 198 div 256): 1 and 0 to the top
  // row, 19 (the last row of colour) to 18; the outline's row 20 lands on 19.
  RunFrame("colour 4\nfill-quad 100 100 140 100 140 120 100 120\nrotate-region 100 100 140 120 100 100 0\n", [] {
    EXPECT_EQ(Pixel(120, 100), 4);
    EXPECT_EQ(Pixel(120, 118), 4);
    EXPECT_EQ(Pixel(120, 119), 0);
    EXPECT_EQ(Pixel(120, 120), 0);
    EXPECT_EQ(Pixel(100, 110), 0);
    EXPECT_EQ(Pixel(101, 110), 4);
    EXPECT_EQ(Pixel(139, 110), 4);
    EXPECT_EQ(Pixel(140, 110), 0);
  });
}

TEST_F(Records, RegionRotationNeedsBothCornersOnTheScreenAndNoMap) {
  const std::string block = "colour 4\nfill-quad 100 100 140 100 140 120 100 120\n";
  ExpectNoChange(block, "rotate-region 100 100 700 120 100 100 90\n");
  ExpectNoChange(block, "rotate-region 100 100 140 -1 100 100 90\n");
  ExpectNoChange(block, "rotate-region 100 100 140 120 100 100 90\n", [] { MapMode = true; });
  // The pivot may lie anywhere; the corners may come in any order.
  EXPECT_NE(Drawn(block + "rotate-region 100 100 140 120 5000 -5000 90\n"), Drawn(block));
  EXPECT_EQ(Drawn(block + "rotate-region 140 120 100 100 100 100 90\n"),
            Drawn(block + "rotate-region 100 100 140 120 100 100 90\n"));
  EXPECT_EQ(Drawn(block + "rotate-region 100 120 140 100 100 100 90\n"),
            Drawn(block + "rotate-region 100 100 140 120 100 100 90\n"));
}

TEST_F(Records, SprayAtFullDensityWithRandomColoursIsABarOneLargerThanTheSquare) {
  for (const char* spray : {"spray 100 0 10 100 100\n", "spray 356 0 10 100 100\n"}) {  // only the low byte counts
    RunFrame(spray, [&] {
      EXPECT_EQ(Pixel(100, 100), 15) << spray;
      EXPECT_EQ(Pixel(110, 110), 15) << spray;
      EXPECT_EQ(Page(ega::kPage0).Lit(), 121) << spray;
    });
  }
  RunFrame("spray 100 0 5 10 10 50 50\n", [] {
    EXPECT_EQ(Page(ega::kPage0).Lit(), 72);
    EXPECT_EQ(Pixel(15, 15), 15);
    EXPECT_EQ(Pixel(55, 55), 15);
  });
}

TEST_F(Records, SprayedSquaresAreCutToTheFrameWindow) {
  RunFrame("spray 100 0 10 -5 100\n", [] {
    EXPECT_EQ(Pixel(0, 105), 0);
    EXPECT_EQ(Pixel(1, 105), 15);
    EXPECT_EQ(Pixel(5, 110), 15);  // the bar is one larger than the part inside
    EXPECT_EQ(Page(ega::kPage0).Lit(), 5 * 11);
  });
  RunFrame("spray 100 0 10 300 325\n", [] {
    EXPECT_EQ(Pixel(300, 329), 15);
    EXPECT_EQ(Pixel(300, 330), 15);  // below the window by the bar's one row
    EXPECT_EQ(Pixel(300, 331), 0);
  });
  RunFrame("spray 100 0 10 700 100 -50 100 300 -20\n", [] { EXPECT_EQ(Page(ega::kPage0).Lit(), 0); });
}

TEST_F(Records, SprayedPixelsFallInsideTheSquareInTheColourOrInRandomColours) {
  RunFrame("colour 3\nspray 50 1 10 100 100\n", [] {
    const Screen s = Page(ega::kPage0);
    EXPECT_GT(s.Lit(), 30);
    EXPECT_LE(s.Lit(), 50);
    EXPECT_EQ(s.Lit(100, 100, 109, 109), s.Lit());
    for (uint8_t p : s.pixels) EXPECT_TRUE(p == 0 || p == 3);
  });
  RunFrame("spray 60 0 20 100 100\n", [] {
    const Screen s = Page(ega::kPage0);
    EXPECT_EQ(s.Lit(100, 100, 119, 119), s.Lit());
    const std::set<uint8_t> colours(s.pixels.begin(), s.pixels.end());
    EXPECT_GT(colours.size(), 10u);
  });
}

// tiny.chr: top 10, descender -4, so a text height of 14 is scale 1.0; "B" is the box (0, 0) to
// (9, 10) from its origin, drawn 4 pixels above the point with bottom justification.
TEST_F(Records, CharacterInTheFrameFontAtTheTextHeight) {
  RunFrame("font \"tiny.chr\"\ntext-height 14\nchar \"B\" 100 50\n", [] {
    for (auto [x, y] : {std::pair{100, 46}, {100, 36}, {109, 36}, {109, 46}, {104, 36}, {100, 41}})
      EXPECT_EQ(Pixel(x, y), 15) << x << "," << y;
    EXPECT_EQ(Pixel(104, 41), 0);
    const Screen s = Page(ega::kPage0);
    EXPECT_EQ(s.Lit(), s.Lit(100, 36, 109, 46));
    EXPECT_EQ(toolkit::TextHorizJust, graph::kLeftText);
    EXPECT_EQ(toolkit::TextVertJust, graph::kTopText);
  });
  // At scale 2 the origin shift is Round(1 / 2) = 1 world unit: (50, 25) is (98, 48) in the
  // viewport; the box is twice as large.
  RunFrame("scale 2\nfont \"tiny.chr\"\ntext-height 14\nchar \"B\" 50 25\n", [] {
    EXPECT_EQ(Pixel(99, 41), 15);
    EXPECT_EQ(Pixel(117, 21), 15);
    const Screen s = Page(ega::kPage0);
    EXPECT_EQ(s.Lit(), s.Lit(99, 21, 117, 41));
  });
}

TEST_F(Records, CharactersWithoutAFontOrWithAFlatOneDrawNothing) {
  std::string flat = HostFile("tiny.chr");
  flat[136] = flat[138] = 0;  // top and descender 0: "A" has no height
  PutHostFile("flat.chr", flat);
  for (const char* font : {"none.chr", "flat.chr"}) {
    RunFrame(
        std::string("font \"") + font + "\"\ntext-height 14\nchar \"B\" 100 50\ntext-height 30\nchar \"A\" 200 50\n",
        [&] { EXPECT_EQ(Page(ega::kPage0).Lit(), 0) << font; });
  }
}

TEST_F(Records, TheBuiltInFontsNameIsNotTakenAsAFileOfTheFramesFolder) {
  Screen library;
  RunDrawing([&] {
    graph::SetViewPort(1, 1, 639, 329, true);
    graph::SetColor(14);
    graph::SetTextJustify(graph::kLeftText, graph::kBottomText);
    graph::OutTextXY(99, 49, "A");
    library = Page(ega::kPage0);
  });
  EXPECT_GT(library.Lit(), 10);
  for (const char* name : {"DEFAULT.CHR", "default", "Default.chr"})
    EXPECT_EQ(Drawn(std::string("font \"") + name + "\"\ncolour 14\nchar \"A\" 100 50\n"), library) << name;
}

}  // namespace
