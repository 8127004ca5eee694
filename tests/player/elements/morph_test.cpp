// Morphs: the smaller figure's edges split until both figures have as many points, the steps on
// the two pages, the redraw, and the figure register re-pointed to the new figure.

#include "player/elements/morph_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/drawing/drawing_state.h"
#include "player/drawing/figure_register.h"
#include "player/show/show_state.h"
#include "tests/player/elements/elements_fixture.h"

namespace {

using namespace player;
using elements_test::Screen;
using elements_test::OnlyRow;
using elements_test::Pages;

// Checks point-count equalising directly on small graphs, then whole morphs by running short show
// texts and reading back pages, pixels and the figure register. Graph builds both the input and
// the expected edge sets, and WithSteps puts a step count into one shared row-to-row text. Points
// are numbered from 1 in edges and in ExpectPoint, while the points array starts at 0.
struct Edge {
  int i, j;
};

// With an empty point list the count is 0 and only the edge set means anything; the tests use such
// graphs as the expected side of an edge comparison.
PointGraph Graph(const std::vector<WorldPoint3>& points, const std::vector<Edge>& edges) {
  PointGraph g;
  g.count = int16_t(points.size());
  for (size_t k = 0; k < points.size(); ++k) g.points[k] = points[k];
  for (const Edge& e : edges) SetEdge(g.edges, e.i, e.j);
  return g;
}

// Takes the 1-based number used in edges, so point 4 is read from points[3].
void ExpectPoint(const PointGraph& g, int n, WorldPoint3 p) {
  EXPECT_EQ(g.points[n - 1].x, p.x) << n;
  EXPECT_EQ(g.points[n - 1].y, p.y) << n;
  EXPECT_EQ(g.points[n - 1].z, p.z) << n;
}

TEST(EqualisePointCounts, ATriangleGetsTheMidpointsOfItsFirstEdgesAndStopsAtTheTarget) {
  PointGraph g = Graph({{0, 0, 0}, {5, 10, -5}, {-5, 20, 1}}, {{1, 2}, {2, 3}, {3, 1}});
  EXPECT_TRUE(EqualisePointCounts(g, 5));
  EXPECT_EQ(g.count, 5);
  ExpectPoint(g, 4, {3, 5, -3});   // halves rounded away from zero
  ExpectPoint(g, 5, {-3, 10, 1});  // 0.5 rounds to 1
  // Edges are split in order of point numbers, not as listed: 1-2 gives point 4, then 1-3 gives
  // point 5 although 2-3 was listed before it. The target of 5 is then reached, so 2-3 stays
  // whole.
  PointGraph expected = Graph({}, {{1, 4}, {4, 2}, {1, 5}, {5, 3}, {2, 3}});
  EXPECT_EQ(g.edges, expected.edges);
}

TEST(EqualisePointCounts, PointsMadeInAPassAreSplitInTheNext) {
  PointGraph g = Graph({{0, 0, 0}, {8, 0, 0}}, {{1, 2}});
  EXPECT_TRUE(EqualisePointCounts(g, 4));
  ExpectPoint(g, 3, {4, 0, 0});
  ExpectPoint(g, 4, {2, 0, 0});  // the edge (1, 3) of the first pass
  EXPECT_EQ(g.edges, Graph({}, {{1, 4}, {4, 3}, {3, 2}}).edges);
}

TEST(EqualisePointCounts, AGraphWithoutEdgesCannotGrow) {
  PointGraph g = Graph({{0, 0, 0}, {8, 0, 0}}, {});
  EXPECT_FALSE(EqualisePointCounts(g, 400));
  EXPECT_EQ(g.count, 2);
}

// Figure 1 a row at y = 100, the new figure a row at y = 200.
constexpr const char* kRowToRow = "figure 100 100 0  200 100 0  edges 1-2\nmorph STEPS 1\nfigure 100 200 0  200 200 0  edges 1-2\n";

// STEPS is a placeholder that must occur in the text before this call. A count of -1 gives the
// record "morph -1 1": the steps first, then the number of the figure to morph.
std::string WithSteps(int steps) {
  std::string text = kRowToRow;
  text.replace(text.find("STEPS"), 5, std::to_string(steps));
  return text;
}

class Morphs : public elements_test::ElementsTest {};

TEST_F(Morphs, TheNewFigureEndsOnPage0AndTheLastOddStepStaysOnPage1) {
  struct Case {
    int steps;
    int page1Row;  // the step page 1 drew last
  };
  // Odd steps are drawn on page 1 and even ones on page 0. Four steps put the row at 125, 150, 175
  // and 200, so page 1 keeps 175 from step 3. With three, step 3 itself is on page 1 at 200, and
  // page 0 still has to receive the finished figure.
  for (const Case c : {Case{1, 200}, Case{3, 200}, Case{2, 150}, Case{4, 175}}) {
    const Pages p = Shown(WithSteps(c.steps));
    EXPECT_TRUE(OnlyRow(p.page0, 200, 100, 200, 15)) << c.steps;
    EXPECT_TRUE(OnlyRow(p.page1, c.page1Row, 100, 200, 15)) << c.steps;
    EXPECT_EQ(p.visible, ega::kPage0);
  }
}

TEST_F(Morphs, WithoutStepsTheNewFigureStandsAtOnce) {
  // -32768 is the lowest 16-bit value, whose negation does not fit in 16 bits.
  for (int steps : {0, -1, -32768}) {
    const Pages p = Shown(WithSteps(steps));
    EXPECT_TRUE(OnlyRow(p.page0, 200, 100, 200, 15)) << steps;
    EXPECT_EQ(p.visible, ega::kPage0);
  }
}

TEST_F(Morphs, ARedrawReplacesTheOldFigureAtOnce) {
  RunAnimated(WithSteps(5), false, [] {
    EXPECT_TRUE(OnlyRow(Page(ega::kPage0), 200, 100, 200, 15));
    // An animated run of five steps would have left a row here, so an empty page 1 shows that no
    // step was drawn.
    EXPECT_EQ(Page(ega::kPage1).Lit(), 0);
  });
}

TEST_F(Morphs, TheSmallerFigureIsSplitSoTheNewOutlineIsReached) {
  // A two-point row into a three-point corner: the row's midpoint travels to the corner.
  const Pages p = Shown(
      "figure 100 100 0  200 100 0  edges 1-2\nmorph 2 1\n"
      "figure 100 200 0  200 200 0  150 150 0  edges 1-3 3-2\n");
  // The old row gains point 3 at (150, 100), which moves to the new corner at (150, 150). The
  // pixel (125, 175) lies halfway along the new edge 1-3. The new figure has no edge 1-2, so (150,
  // 200) stays dark.
  EXPECT_EQ(p.page0.At(150, 150), 15);
  EXPECT_EQ(p.page0.At(125, 175), 15);
  EXPECT_EQ(p.page0.At(150, 200), 0);
  EXPECT_EQ(p.page0.At(150, 100), 0);
}

// The old figure has two points and no edge to split, so it cannot reach the three points of the
// new one. The new figure's third point has no edge and leaves no pixel.
TEST_F(Morphs, AFigureWithoutEdgesThatCannotGrowGivesTheNewFigureAtOnce) {
  const Pages p = Shown("figure 100 100 0  200 100 0\nmorph 3 1\nfigure 100 200 0  200 200 0  150 150 0  edges 1-2\n");
  EXPECT_TRUE(OnlyRow(p.page0, 200, 100, 200, 15));
}

TEST_F(Morphs, TheCurrentEntryIsRepointedWhicheverFigureIsMorphed) {
  const std::string two =
      "colour 6\nfigure 100 100 0  200 100 0  edges 1-2\nfigure 100 50 0  200 50 0  edges 1-2\n";
  int32_t first = 0, second = 0;
  // Notes the entries' positions without a morph. The later run starts with the same text, so a
  // difference there comes from the morph alone.
  RunAnimated(two, true, [&] {
    first = static_cast<const FigureEntry*>(FigureList->At(0))->Position;
    second = static_cast<const FigureEntry*>(FigureList->At(1))->Position;
  });
  RunAnimated(two + "morph 2 1\nfigure 100 200 0  200 200 0  edges 1-2\n", true, [&] {
    // The morph adds no entry. The record names figure 1, yet it is the second, current entry
    // whose position changes.
    ASSERT_EQ(FigureList->Count(), 2);
    EXPECT_EQ(int(static_cast<const FigureEntry*>(FigureList->At(0))->Position), first);
    EXPECT_NE(int(static_cast<const FigureEntry*>(FigureList->At(1))->Position), second);
    const Screen s = Page(ega::kPage0);
    EXPECT_EQ(s.At(150, 100), 0);  // figure 1 is gone, figure 2 stays
    EXPECT_EQ(s.At(150, 50), 6);
    EXPECT_EQ(s.At(150, 200), 6);
  });
  // The re-pointed entry names the new figure: an animation of figure 2 removes the morph's.
  RunAnimated(two + "morph 2 1\nfigure 100 200 0  200 200 0  edges 1-2\nanimate-figure 2 0 0 0 0 0 0 1 1 1 0 0 0 2\n",
              true, [&] {
                const Screen s = Page(ega::kPage0);
                EXPECT_EQ(s.At(150, 200), 0);
                // The row at y = 50 came from the second figure record, which the second entry no
                // longer names, so animating figure 2 leaves it standing.
                EXPECT_EQ(s.At(150, 50), 6);
              });
}

TEST_F(Morphs, ANumberOfNoFigureLeavesTheScreenAndTheStreamGoesOn) {
  // Only figure 1 is registered, so these numbers lie just below, just above and well below the
  // valid range.
  for (const char* index : {"0", "2", "-5"}) {
    RunAnimated(std::string("figure 100 100 0  200 100 0  edges 1-2\nmorph 2 ") + index +
                    "\nfigure 100 200 0  200 200 0  edges 1-2\nfill-pattern 7\n",
                true, [&] {
                  // The pattern record comes after the new figure, so it takes effect only if the
                  // refused morph still reads past that figure's record.
                  EXPECT_EQ(FillPatternIndex, 7) << index;
                  EXPECT_TRUE(OnlyRow(Page(ega::kPage0), 100, 100, 200, 15)) << index;
                });
  }
}

TEST_F(Morphs, TheRecordsAfterAMorphDrawInsideTheFrameWindowAgain) {
  for (bool animate : {true, false}) {
    // The quad covers both (0, 0) and (5, 5), so only clipping can keep the first dark. Both the
    // animated and the redraw path must leave the frame window in force.
    RunAnimated(WithSteps(2) + "colour 4\nfill-quad -10 -10 10 -10 10 10 -10 10\n", animate, [&] {
      EXPECT_EQ(Pixel(0, 0), 0) << animate;  // outside the frame window
      EXPECT_EQ(Pixel(5, 5), 4) << animate;
    });
  }
}

}  // namespace
