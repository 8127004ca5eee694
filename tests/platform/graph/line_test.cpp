// Lines, their styles and thickness, rectangles and the XOR write mode.

#include <random>

#include "tests/platform/graph/graph_fixture.h"

namespace graph_test {
namespace {

using Rows = std::vector<std::string>;

// One line to draw and the screen it must leave. The expected rows hold one character per pixel, a
// dot for colour 0 and F for colour 15. A case needs five rows of 16 characters, because
// Picture(0, 0, 15, 4) includes both corners.
struct LineCase {
  const char* name;
  // The pattern counts only with kUserLine. The other styles ignore it, which is why their cases
  // can pass 0 and still draw.
  uint16_t style, pattern, thickness;
  int x1, y1, x2, y2;
  Rows expected;  // the pixels (0..15, 0..4) afterwards, the line in colour 15
};

// googletest makes a new fixture object for each LineCase, and each expected picture counts on an
// empty screen at the start.
class LineStyles : public GraphTest, public ::testing::WithParamInterface<LineCase> {};

// The colour is not set here, so the F in the expected rows also relies on 15 being the default
// drawing colour.
TEST_P(LineStyles, DrawTheirPatternAndThicknessUpToTheEnds) {
  const LineCase& c = GetParam();
  graph::SetLineStyle(c.style, c.pattern, c.thickness);
  graph::Line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(Picture(0, 0, 15, 4), c.expected);
}

// Two cases worked out. Pattern 0xC020 has bits 15, 14 and 5 set, which are offsets 0, 1 and 10
// from the left end at x = 2, so pixels 2, 3 and 12 are lit although the line is given from 12 to
// 2. The shallow slope rounds y = 2x/7: x = 1 gives 0.29 and row 0, x = 2 gives 0.57 and row 1, x
// = 6 gives 1.71 and row 2.
INSTANTIATE_TEST_SUITE_P(
    Graph, LineStyles,
    ::testing::Values(
        LineCase{"solid", graph::kSolidLine, 0, 1, 1, 2, 14, 2,
                 {"................", "................", ".FFFFFFFFFFFFFF.", "................", "................"}},
        LineCase{"dotted", graph::kDottedLine, 0, 1, 0, 2, 15, 2,
                 {"................", "................", "F...F...F...F...", "................", "................"}},
        LineCase{"centre", graph::kCentreLine, 0, 1, 0, 2, 15, 2,
                 {"................", "................", "FFFFFFF...FFF...", "................", "................"}},
        LineCase{"dashed", graph::kDashedLine, 0, 1, 0, 2, 15, 2,
                 {"................", "................", "FFFFFFFFFF......", "................", "................"}},
        // A user pattern starts again with bit 15 at the left end, whichever end comes first.
        LineCase{"user pattern from the left end", graph::kUserLine, 0xC020, 1, 12, 2, 2, 2,
                 {"................", "................", "..FF........F...", "................", "................"}},
        LineCase{"user pattern 0 draws nothing", graph::kUserLine, 0x0000, 1, 0, 2, 15, 2,
                 {"................", "................", "................", "................", "................"}},
        LineCase{"the pattern of a solid style is not used", graph::kSolidLine, 0x0000, 1, 0, 2, 3, 2,
                 {"................", "................", "FFFF............", "................", "................"}},
        // Thickness 3: three rows across a flat line, exactly from end to end, no caps.
        LineCase{"thick flat", graph::kSolidLine, 0, 3, 2, 2, 13, 2,
                 {"................", "..FFFFFFFFFFFF..", "..FFFFFFFFFFFF..", "..FFFFFFFFFFFF..", "................"}},
        LineCase{"thick steep", graph::kSolidLine, 0, 3, 5, 1, 5, 3,
                 {"................", "....FFF.........", "....FFF.........", "....FFF.........", "................"}},
        LineCase{"thick dotted", graph::kDottedLine, 0, 3, 1, 2, 9, 2,
                 {"................", ".F...F...F......", ".F...F...F......", ".F...F...F......", "................"}},
        LineCase{"thickness 2 draws as 1", graph::kSolidLine, 0, 2, 0, 2, 3, 2,
                 {"................", "................", "FFFF............", "................", "................"}},
        LineCase{"thickness 7 draws as 3", graph::kSolidLine, 0, 7, 0, 2, 3, 2,
                 {"................", "FFFF............", "FFFF............", "FFFF............", "................"}},
        LineCase{"diagonal", graph::kSolidLine, 0, 1, 0, 0, 4, 4,
                 {"F...............", ".F..............", "..F.............", "...F............", "....F..........."}},
        LineCase{"shallow slope", graph::kSolidLine, 0, 1, 0, 0, 7, 2,
                 {"FF..............", "..FFFF..........", "......FF........", "................", "................"}},
        LineCase{"a point", graph::kSolidLine, 0, 1, 3, 3, 3, 3,
                 {"................", "................", "................", "...F............", "................"}}),
    [](const auto& info) {
      // googletest accepts only letters, digits and underscores in a parameter name, and the names
      // must be unique. Two cases whose names differ only in spaces or punctuation would therefore
      // collide here. The cast is needed because isalnum is undefined for a negative char.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Draws each random line forwards and then backwards in XOR mode. A pixel that only one direction
// sets is not cancelled and stays on the screen, so any difference in slope rounding, pattern
// phase or thickness shows up.
TEST_F(GraphTest, ALineIsTheSameFromEitherEnd) {
  std::mt19937 rng(7);
  // The ranges go about 50 pixels past the 640 by 350 screen on each side, so many of the lines
  // are cut by its edges and must still be cut alike from both ends.
  std::uniform_int_distribution<int> x(-50, 690), y(-50, 400), style(0, 4), thick(0, 1);
  const auto clear = Planes();
  graph::SetWriteMode(graph::kXorMode);
  for (int i = 0; i < 200; ++i) {
    const int x1 = x(rng), y1 = y(rng), x2 = x(rng), y2 = y(rng);
    graph::SetLineStyle(uint16_t(style(rng)), uint16_t(rng()), thick(rng) ? 3 : 1);
    graph::Line(x1, y1, x2, y2);
    graph::Line(x2, y2, x1, y1);
    // ASSERT rather than EXPECT: the screen is not cleared between rounds, so leftovers of one
    // failed pair would make the later ones fail too.
    ASSERT_EQ(Planes(), clear) << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
  }
}

// The line starts left of the screen and runs past the bar, which ends at x = 20. On the bar the
// result is 5 ^ 3 = 6, on the empty ground 0 ^ 3 = 3, and the second pass must bring both back.
TEST_F(GraphTest, XorLinesUndoThemselvesAndCombineWithTheScreen) {
  graph::SetFillStyle(graph::kSolidFill, 5);
  graph::Bar(0, 0, 20, 20);
  const auto before = Planes();
  graph::SetWriteMode(graph::kXorMode);
  graph::SetColor(3);
  graph::Line(-5, 10, 30, 10);
  EXPECT_EQ(Pixel(0, 10), 5 ^ 3);
  EXPECT_EQ(Pixel(25, 10), 3);
  graph::Line(-5, 10, 30, 10);
  EXPECT_EQ(Planes(), before);
}

// The position goes (2,1), (5,1), (5,3), then to (0,3) without drawing, then (1,3). The gap at x =
// 2 to 4 in the last row shows that MoveRel leaves no pixels.
TEST_F(GraphTest, LineToAndLineRelDrawFromAndMoveTheCurrentPosition) {
  graph::MoveTo(2, 1);
  graph::LineTo(5, 1);
  EXPECT_EQ(graph::GetX(), 5);
  graph::LineRel(0, 2);
  graph::MoveRel(-5, 0);
  EXPECT_EQ(graph::GetX(), 0);
  EXPECT_EQ(graph::GetY(), 3);
  graph::LineRel(1, 0);
  EXPECT_EQ(Picture(0, 0, 6, 3), (Rows{".......", "..FFFF.", ".....F.", "FF...F."}));
}

// XOR mode is the hard one: a corner put by two sides would cancel itself, and the point and the
// flat rectangle would vanish if their coinciding sides were both drawn. The same picture is
// therefore expected in both modes.
TEST_F(GraphTest, RectanglesHaveTheirCornersInEveryWriteMode) {
  for (const uint16_t mode : {graph::kCopyMode, graph::kXorMode}) {
    graph::ClearDevice();
    graph::SetWriteMode(mode);
    graph::Rectangle(5, 3, 1, 1);  // corners in any order
    graph::Rectangle(7, 1, 7, 1);  // a single point
    graph::Rectangle(9, 1, 11, 1);  // a flat one
    EXPECT_EQ(Picture(0, 0, 12, 4), (Rows{".............", ".FFFFF.F.FFF.", ".F...F.......", ".FFFFF.......",
                                          "............."}))
        << "write mode " << mode;
  }
}

TEST_F(GraphTest, XorRectanglesOfAnyStyleUndoThemselves) {
  graph::SetFillStyle(graph::kSolidFill, 9);
  graph::Bar(0, 0, 60, 60);
  const auto before = Planes();
  graph::SetWriteMode(graph::kXorMode);
  // The four rectangles are an ordinary one, one so small that its thick sides overlap, a single
  // point, and one that leaves the screen on the left and the bar on the right.
  for (const uint16_t thickness : {1, 3})
    for (const auto& [x1, y1, x2, y2] : {std::array{10, 10, 40, 30}, std::array{20, 20, 21, 22}, std::array{5, 5, 5, 5},
                                         std::array{-3, 50, 70, 52}}) {
      graph::SetLineStyle(graph::kCentreLine, 0, thickness);
      graph::Rectangle(x1, y1, x2, y2);
      // Without this check a rectangle that draws nothing at all would pass the comparison after
      // the second call.
      EXPECT_NE(Planes(), before);
      graph::Rectangle(x1, y1, x2, y2);
      EXPECT_EQ(Planes(), before) << x1 << "," << y1 << "," << x2 << "," << y2 << " thickness " << thickness;
    }
}

// Each side is centred on its coordinate: columns 1 to 3 and 8 to 10, rows 1 to 3 and 6 to 8,
// leaving a hole of 4 by 2 pixels. The corner squares are filled out to (1,1), although a single
// thick line from (2,2) would start at column 2.
TEST_F(GraphTest, AThickRectangleIsAFrameThreePixelsWide) {
  graph::SetLineStyle(graph::kSolidLine, 0, 3);
  graph::Rectangle(2, 2, 9, 7);
  EXPECT_EQ(Picture(0, 0, 11, 9), (Rows{"............", ".FFFFFFFFFF.", ".FFFFFFFFFF.", ".FFFFFFFFFF.", ".FFF....FFF.",
                                        ".FFF....FFF.", ".FFFFFFFFFF.", ".FFFFFFFFFF.", ".FFFFFFFFFF.", "............"}));
}

TEST_F(GraphTest, LinesPutEachPixelTheyShareOnce) {
  struct Case {
    const char* name;
    uint16_t style, thickness;
    bool clip;  // in a clipping viewport that cuts the lines
    std::vector<graph::LineEnds> lines;
  };
  const Case cases[] = {
      {"a corner", graph::kSolidLine, 1, false, {{10, 10, 40, 10}, {40, 10, 40, 30}}},
      {"a closed triangle", graph::kSolidLine, 1, false, {{10, 10, 50, 10}, {50, 10, 30, 40}, {30, 40, 10, 10}}},
      {"a crossing", graph::kSolidLine, 1, false, {{10, 10, 50, 50}, {50, 10, 10, 50}}},
      {"lines on one another", graph::kDashedLine, 1, false, {{10, 20, 60, 20}, {30, 20, 80, 20}, {60, 20, 30, 20}}},
      {"thick and dotted", graph::kDottedLine, 3, false, {{10, 10, 60, 35}, {10, 35, 60, 10}, {35, 5, 35, 45}}},
      {"cut by the viewport", graph::kSolidLine, 3, true, {{-20, 5, 90, 40}, {90, 5, -20, 40}, {0, 0, 0, 60}}},
      {"one line twice", graph::kSolidLine, 1, false, {{10, 10, 60, 30}, {60, 30, 10, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Draws the case's lines either in one Lines call or with one Line call each. The separate
    // calls serve as the reference in copy mode, where putting a shared pixel twice does no harm.
    const auto draw = [&](bool asOne, uint16_t mode, uint16_t colour) {
      graph::SetWriteMode(mode);
      graph::SetColor(colour);
      if (asOne) {
        graph::Lines(c.lines);
      } else {
        for (const graph::LineEnds& l : c.lines) graph::Line(l.x1, l.y1, l.x2, l.y2);
      }
    };
    // The ground: colour 9 over the lines' area, in the viewport the case draws in.
    const auto ground = [&] {
      graph::SetViewPort(0, 0, 639, 349, true);
      graph::SetWriteMode(graph::kCopyMode);
      graph::ClearDevice();
      graph::SetFillStyle(graph::kSolidFill, 9);
      graph::Bar(0, 0, 120, 80);
      if (c.clip) graph::SetViewPort(20, 10, 70, 30, true);
      graph::SetLineStyle(c.style, 0, c.thickness);
    };
    ground();
    draw(false, graph::kCopyMode, 4);
    const auto copied = Planes();
    ground();
    // Drawing in colour 0 gives the screen that XOR over the copied lines must produce below.
    draw(false, graph::kCopyMode, 0);
    const auto erased = Planes();
    ground();
    const auto before = Planes();

    draw(true, graph::kCopyMode, 4);
    EXPECT_EQ(Planes(), copied) << "copy mode draws what the lines one by one draw";
    // This step finds pixels put twice. Over the copied colour 4, one XOR gives 4 ^ 4 = 0, while a
    // second one at a crossing would give 4 again and differ from the erased screen.
    draw(true, graph::kXorMode, 4);
    EXPECT_EQ(Planes(), erased) << "XOR over the copy leaves colour 0 where the lines were";
    ground();
    draw(true, graph::kXorMode, 4);
    // For the case with one line twice, a double put would cancel the whole line and leave the
    // ground as it was, which this catches.
    EXPECT_NE(Planes(), before);
    draw(true, graph::kXorMode, 4);
    EXPECT_EQ(Planes(), before) << "XOR twice restores the screen";
  }
}

}  // namespace
}  // namespace graph_test
