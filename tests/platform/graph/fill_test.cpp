// Bar, the fill styles, FillPoly and FloodFill.

#include <cmath>
#include <set>

#include "tests/platform/graph/graph_fixture.h"

namespace graph_test {
namespace {

using Rows = std::vector<std::string>;

TEST_F(GraphTest, BarFillsCornersIncludedWithoutAnOutline) {
  graph::SetColor(14);
  graph::SetFillStyle(graph::kSolidFill, 3);
  // Both corners belong to the bar: columns 2 to 5 by rows 1 to 3 make 12 pixels.
  graph::Bar(5, 3, 2, 1);  // corners in any order
  EXPECT_EQ(Find(3), (Box{12, 2, 1, 5, 3}));
  EXPECT_EQ(Find(14).count, 0);
}

TEST_F(GraphTest, TheEmptyFillClearsToTheBackground) {
  graph::SetFillStyle(graph::kSolidFill, 3);
  graph::Bar(0, 0, 9, 9);
  // Neither this 5 nor the fill's 7 may reach the planes: the empty fill writes index 0, which is
  // what Find(0) counts.
  graph::SetBkColor(5);
  graph::SetFillStyle(graph::kEmptyFill, 7);
  graph::Bar(2, 2, 7, 7);
  EXPECT_EQ(Find(3).count, 100 - 36);
  EXPECT_EQ(Find(0).count, 640 * 350 - 64);
}

TEST_F(GraphTest, PatternsAreAnchoredToTheScreenAndOpaque) {
  graph::SetFillStyle(graph::kSolidFill, 3);
  // Ground of colour 3 under part of the pattern. If the clear bits of the pattern were
  // transparent, it would show as '3' in the picture instead of '.'.
  graph::Bar(0, 0, 20, 20);
  const uint8_t pattern[8] = {0x81, 0, 0, 0, 0, 0, 0, 0x18};
  graph::SetFillPattern(pattern, 9);
  graph::SetViewPort(3, 2, 639, 349, false);
  // Covers the screen from (0, 0) to (15, 15). 0x81 sets columns 0 and 7 of each eight, and row 8
  // repeats row 0. Anchored to the viewport at (3, 2), that row would appear on screen row 2
  // instead.
  graph::Bar(-3, -2, 12, 13);
  EXPECT_EQ(Picture(0, 0, 15, 8), (Rows{"9......99......9", "................", "................",
                                        "................", "................", "................",
                                        "................", "...99......99...", "9......99......9"}));
  const graph::FillSettings fill = graph::GetFillSettings();
  EXPECT_EQ(fill.pattern, graph::kUserFill);
  EXPECT_EQ(fill.colour, 9);
}

TEST_F(GraphTest, ThePredefinedPatternsDifferAndNineIsSparse) {
  std::set<Rows> seen;
  for (uint16_t style = 2; style <= 11; ++style) {
    graph::SetFillStyle(style, 15);
    // The patterns are opaque and anchored to the screen, so this one tile shows the full 8 x 8
    // pattern with nothing left of the previous style.
    graph::Bar(0, 0, 7, 7);
    const Rows tile = Picture(0, 0, 7, 7);
    int set = 0;
    for (const auto& row : tile) set += int(std::count(row.begin(), row.end(), 'F'));
    EXPECT_GT(set, 0) << style;
    EXPECT_LT(set, 64) << style;
    if (style == 9) {
      EXPECT_LE(set, 8) << "the plotter's edit boxes stay readable";
    }
    // The set refuses a tile it already holds, so second is false when two styles look the same.
    EXPECT_TRUE(seen.insert(tile).second) << style;
  }
  graph::SetFillStyle(13, 1);
  EXPECT_EQ(graph::GraphResult(), graph::kBadArgument);
  // The refused style leaves the last one accepted in the loop, 11.
  EXPECT_EQ(graph::GetFillSettings().pattern, 11);
}


TEST_F(GraphTest, AConcavePolygonKeepsItsNotchAndHasItsOutline) {
  graph::SetColor(15);
  graph::SetFillStyle(graph::kSolidFill, 2);
  // The edge from the last point back to the first is not listed; FillPoly closes the shape
  // itself. The picture takes one more column and row than the polygon to show that nothing spills
  // over.
  const graph::Point u[] = {{0, 0}, {8, 0}, {8, 6}, {6, 6}, {6, 2}, {2, 2}, {2, 6}, {0, 6}};
  graph::FillPoly(8, u);
  EXPECT_EQ(Picture(0, 0, 9, 7), (Rows{"FFFFFFFFF.", "F2222222F.", "F2FFFFF2F.", "F2F...F2F.", "F2F...F2F.",
                                       "F2F...F2F.", "FFF...FFF.", ".........."}));
}

// A pentagram crosses itself: by the even-odd rule its inner pentagon is outside, closed off by
// the outline, and its five points are inside.
TEST_F(GraphTest, ASelfCrossingPolygonFillsByTheEvenOddRule) {
  graph::Point star[5];
  for (int i = 0; i < 5; ++i) {
    // Steps of 144 degrees, two fifths of a turn, join each point to the next but one, which makes
    // the sides cross. With y growing downwards, -90 degrees is the top, (300, 50).
    const double a = (-90 + 144 * i) * M_PI / 180;
    star[i] = graph::Point{int16_t(std::lround(300 + 100 * std::cos(a))), int16_t(std::lround(150 + 100 * std::sin(a)))};
  }
  graph::SetColor(15);
  graph::SetFillStyle(graph::kSolidFill, 2);
  graph::FillPoly(5, star);
  EXPECT_EQ(Pixel(300, 150), 0);
  EXPECT_EQ(Pixel(300, 70), 2);   // the upper point
  EXPECT_EQ(Pixel(210, 121), 2);  // the left point
  graph::SetFillStyle(graph::kSolidFill, 4);
  // A second colour makes the inner pentagon measurable. Its corners lie about 38 pixels from the
  // centre, so a fill that stays within the outline fits the bounds below, and one that leaks
  // through a gap does not.
  graph::FloodFill(300, 150, 15);
  const Box centre = Find(4);
  EXPECT_GT(centre.count, 1000);
  EXPECT_GT(centre.x1, 250);
  EXPECT_LT(centre.x2, 350);
  EXPECT_GT(centre.y1, 100);
  EXPECT_LT(centre.y2, 200);
}

TEST_F(GraphTest, WithoutAnOutlineTheFillReachesTheBoundary) {
  graph::SetColor(15);
  // A user line pattern of 0 sets no pixel, so the outline vanishes and the boundary pixels show
  // what the fill itself covers. The box is 8 x 5 = 40 pixels, edges included.
  graph::SetLineStyle(graph::kUserLine, 0, 1);
  graph::SetFillStyle(graph::kSolidFill, 2);
  const graph::Point box[] = {{2, 2}, {9, 2}, {9, 6}, {2, 6}};
  graph::FillPoly(4, box);
  EXPECT_EQ(Find(2), (Box{40, 2, 2, 9, 6}));
  const graph::Point triangle[] = {{20, 10}, {30, 10}, {20, 20}};
  graph::FillPoly(3, triangle);
  EXPECT_EQ(Pixel(20, 20), 2);  // a vertex
  EXPECT_EQ(Pixel(25, 15), 2);  // the slanted side
  EXPECT_EQ(Find(15).count, 0);
}

TEST_F(GraphTest, APolygonOfFewerThanTwoPointsIsRefused) {
  const graph::Point one[] = {{5, 5}};
  graph::FillPoly(1, one);
  EXPECT_EQ(graph::GraphResult(), graph::kBadArgument);
  const graph::Point two[] = {{5, 5}, {9, 5}};
  // Two points are enough: the polygon collapses to its outline, five pixels in the default colour
  // 15.
  graph::FillPoly(2, two);
  EXPECT_EQ(Find(15), (Box{5, 5, 5, 9, 5}));
}

TEST_F(GraphTest, FloodFillFillsARingWithDiagonalSidesAndNothingElse) {
  graph::SetColor(8);
  const int outer[][2] = {{100, 10}, {150, 60}, {100, 110}, {50, 60}};
  const int inner[][2] = {{100, 40}, {120, 60}, {100, 80}, {80, 60}};
  for (int i = 0; i < 4; ++i) {
    // The sides run at 45 degrees, so neighbouring border pixels touch only at their corners. A
    // fill that stepped diagonally would slip between them; it has to spread sideways and up or
    // down.
    graph::Line(outer[i][0], outer[i][1], outer[(i + 1) % 4][0], outer[(i + 1) % 4][1]);
    graph::Line(inner[i][0], inner[i][1], inner[(i + 1) % 4][0], inner[(i + 1) % 4][1]);
  }
  const int border = Find(8).count;
  graph::SetFillStyle(graph::kSolidFill, 5);
  graph::FloodFill(100, 20, 8);
  EXPECT_EQ(Pixel(100, 60), 0);  // the hole
  EXPECT_EQ(Pixel(100, 5), 0);
  EXPECT_EQ(Pixel(60, 20), 0);
  EXPECT_EQ(Pixel(140, 60), 5);
  EXPECT_EQ(Pixel(100, 100), 5);
  EXPECT_EQ(Find(8).count, border);
  const Box band = Find(5);
  // One pixel inside the outer diamond's corners on each side, so the fill goes right up to the
  // border.
  EXPECT_EQ(std::tie(band.x1, band.y1, band.x2, band.y2), std::make_tuple(51, 11, 149, 109));
  graph::FloodFill(100, 60, 8);
  EXPECT_EQ(Pixel(100, 60), 5);
  EXPECT_EQ(Pixel(100, 5), 0);
}

TEST_F(GraphTest, FloodFillReachesTheScreenEdgesAroundAnIsland) {
  graph::SetColor(8);
  graph::Rectangle(100, 100, 200, 200);
  graph::SetFillStyle(graph::kSolidFill, 6);
  graph::FloodFill(639, 0, 8);
  // The square's border counts as part of the island, hence 101 x 101 and not 99 x 99.
  EXPECT_EQ(Find(6), (Box{640 * 350 - 101 * 101, 0, 0, 639, 349}));
  EXPECT_EQ(Pixel(150, 150), 0);
}

// A winding corridor through the whole screen: the fill's own stack holds it.
TEST_F(GraphTest, FloodFillOfASerpentineCoveringTheScreen) {
  graph::SetColor(8);
  for (int x = 2; x < 640; x += 2) {
    // Walls stand on the even columns and leave corridors one pixel wide. The gap alternates
    // between row 349 and row 0: the wall at x = 2 is open at the bottom, the one at x = 4 at the
    // top, so the fill must run the full height each time.
    const bool gapAtTop = (x / 2) % 2 == 0;
    graph::Line(x, gapAtTop ? 1 : 0, x, gapAtTop ? 349 : 348);
  }
  graph::SetFillStyle(graph::kSolidFill, 3);
  graph::FloodFill(0, 349, 8);
  // There are 319 walls, x = 2 to 638, of 349 pixels each.
  EXPECT_EQ(Find(3).count, 640 * 350 - 319 * 349);
  EXPECT_EQ(Find(0).count, 0);
}

TEST_F(GraphTest, FloodFillWithThePatternInTheBorderColourEnds) {
  graph::SetColor(8);
  graph::Rectangle(10, 10, 50, 50);
  // The pattern's set pixels look like border once written, and its clear ones look unfilled. The
  // screen alone therefore cannot tell the fill where it has been, and a fill relying on it could
  // block itself or go on forever.
  graph::SetFillStyle(9, 8);
  graph::FloodFill(30, 30, 8);
  int inside = 0;
  for (int y = 11; y <= 49; ++y)
    for (int x = 11; x <= 49; ++x) inside += Pixel(x, y) == 8;
  EXPECT_GT(inside, 0);
  EXPECT_LT(inside, 39 * 39 / 4);
  // The outline of the 41 x 41 rectangle has 4 * 40 = 160 pixels.
  EXPECT_EQ(Find(8).count, 160 + inside);
  const auto before = Planes();
  graph::FloodFill(10, 10, 8);  // on the border: nothing
  EXPECT_EQ(Planes(), before);
}

TEST_F(GraphTest, FloodFillStaysInsideAViewportAndUsesItsCoordinates) {
  graph::SetViewPort(100, 100, 199, 149, true);
  graph::SetFillStyle(graph::kSolidFill, 7);
  // The seed is screen pixel (100, 100), and with no colour 15 present the fill ends at the
  // viewport's edges.
  graph::FloodFill(0, 0, 15);
  EXPECT_EQ(Find(7), (Box{100 * 50, 100, 100, 199, 149}));
  graph::FloodFill(-1, 0, 15);  // a seed outside: nothing
  EXPECT_EQ(Find(7).count, 100 * 50);
}

}  // namespace
}  // namespace graph_test
