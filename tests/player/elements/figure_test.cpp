// Figure animation records: a registered figure moved, turned and scaled on the two pages, or
// removed on a redraw, and the figure record after it taking its place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "player/drawing/drawing_state.h"
#include "player/drawing/figure_register.h"
#include "player/show/show_state.h"
#include "tests/player/elements/elements_fixture.h"

namespace {

using namespace player;
using elements_test::Screen;
using elements_test::OnlyColumn;
using elements_test::OnlyRow;
using elements_test::Pages;

constexpr const char* kFigure = "colour 4\nfigure 100 100 0  200 100 0  edges 1-2\n";

// The animation of figure 1 by ty pixels down in the steps, nothing else changed.
std::string MoveDown(int ty, int steps) {
  return "animate-figure 1 0 " + std::to_string(ty) + " 0  0 0 0  1 1 1  100 100 0  " + std::to_string(steps) + "\n";
}

class Figures : public elements_test::ElementsTest {};

TEST_F(Figures, OneStepIsLeftOnPage1AndPage0ShowsTheFigureAtItsPlaceAgain) {
  const Pages p = Shown(std::string(kFigure) + MoveDown(40, 1));
  EXPECT_TRUE(OnlyRow(p.page1, 140, 100, 200, 4));
  EXPECT_TRUE(OnlyRow(p.page0, 100, 100, 200, 4));
  EXPECT_EQ(p.visible, ega::kPage0);
}

TEST_F(Figures, TwoOrMoreStepsLeaveBothPagesWithoutTheFigure) {
  // An odd count loses its last step: three steps leave nothing on page 1 either.
  for (int steps : {2, 3, 4, 7}) {
    const Pages p = Shown(std::string(kFigure) + MoveDown(40, steps));
    EXPECT_EQ(p.page0.Lit(), 0) << steps;
    EXPECT_EQ(p.page1.Lit(), 0) << steps;
    EXPECT_EQ(p.visible, ega::kPage0) << steps;
  }
}

TEST_F(Figures, NoStepAtAllRemovesTheFigureWithoutDividingByZero) {
  for (int steps : {0, -1, -32768}) {
    const Pages p = Shown(std::string(kFigure) + MoveDown(40, steps) + "fill-pattern 7\n");
    EXPECT_EQ(p.page0.Lit(), 0) << steps;
    EXPECT_EQ(p.page1.Lit(), 0) << steps;
    EXPECT_EQ(p.visible, ega::kPage0);
  }
}

TEST_F(Figures, StepsAreScaledTurnedAndShiftedFromTheStoredFigure) {
  struct Case {
    const char* figure;
    const char* motion;  // TX TY TZ AX AY AZ SX SY SZ CX CY CZ
    bool row;            // the step is a row (else a column) of colour 15
    int at, from, to;
  };
  const Case cases[] = {
      {"100 100 0  200 100 0", "0 0 0  0 0 0  2 1 1  100 100 0", true, 100, 100, 300},
      {"100 100 0  200 100 0", "-30 5 0  0 0 0  0.5 1 1  100 100 0", true, 105, 70, 120},
      // A quarter turn about z: the x distance 50 becomes a y distance of Round(-50 / 1.29).
      {"100 100 0  150 100 0", "0 0 0  0 0 1.5708  1 1 1  100 100 0", false, 100, 61, 100},
      // Nothing changed: a column through the y stretch and back, Round(Round(50 * 1.29) / 1.29).
      {"100 100 0  100 150 0", "0 0 0  0 0 0  1 1 1  0 0 0", false, 100, 100, 150},
  };
  for (const Case& c : cases) {
    const Pages p = Shown("figure " + std::string(c.figure) + " edges 1-2\nanimate-figure 1 " + c.motion + " 1\n");
    EXPECT_TRUE(c.row ? OnlyRow(p.page1, c.at, c.from, c.to, 15) : OnlyColumn(p.page1, c.at, c.from, c.to, 15))
        << c.motion;
  }
}

TEST_F(Figures, ARedrawRemovesTheFigureInItsOwnColourAndItsEntry) {
  RunAnimated(std::string(kFigure) + "colour 2\n" + MoveDown(40, 2), false, [] {
    EXPECT_EQ(Page(ega::kPage0).Lit(), 0);
    EXPECT_EQ(FigureList->Count(), 0);
  });
}

TEST_F(Figures, TheFigureAfterTheAnimationTakesItsPlaceWithTheFiguresSettings) {
  for (bool animate : {true, false}) {
    RunAnimated(
        "colour 4\nline-style 1 3\nfigure 100 100 0  200 100 0  edges 1-2\ncolour 2\nline-style 2 1\n" +
            MoveDown(40, 2) + "figure 300 200 0  400 200 0  edges 1-2\n",
        animate, [] {
          const Screen s = Page(ega::kPage0);
          for (int y : {199, 200, 201}) EXPECT_EQ(s.At(350, y), 4) << y;  // solid and 3 pixels thick
          EXPECT_EQ(s.Lit(), 3 * 101);
          ASSERT_EQ(FigureList->Count(), 1);
          const auto* entry = static_cast<const FigureEntry*>(FigureList->At(0));
          EXPECT_EQ(int(entry->Colour), 4);
          EXPECT_EQ(int(entry->LineThickness), 3);
          EXPECT_EQ(graph::GetColor(), 2);  // the record's settings go again
          EXPECT_EQ(graph::GetLineSettings().thickness, 1);
        });
  }
}

// A figure's points, and the record that draws them moved by (dx, dy).
struct Wire {
  const char* name;
  const char* lineStyle;  // the line-style record in force
  std::vector<WorldPoint3> points;
  const char* edges;
};

std::string FigureRecord(const Wire& w, int dx = 0, int dy = 0) {
  std::string text = "figure";
  for (const WorldPoint3& p : w.points)
    text += "  " + std::to_string(p.x + dx) + " " + std::to_string(p.y + dy) + " " + std::to_string(p.z);
  return text + "  edges " + w.edges + "\n";
}

TEST_F(Figures, AFigureTakenAwayLeavesColour0WhereItWasCornersCrossingsAndOverlapsIncluded) {
  // Each figure has pixels that several of its edges share: corners, crossings, edges lying on
  // one another, edges that the depth makes cross, thick and patterned ones.
  const Wire wires[] = {
      {"a square", "line-style 0 1", {{40, 40, 0}, {140, 40, 0}, {140, 140, 0}, {40, 140, 0}}, "1-2 2-3 3-4 4-1"},
      {"a crossing", "line-style 0 1", {{40, 40, 0}, {140, 140, 0}, {140, 40, 0}, {40, 140, 0}}, "1-2 3-4 1-4"},
      {"edges on one another", "line-style 0 1", {{40, 60, 0}, {140, 60, 0}, {90, 60, 0}, {190, 60, 0}}, "1-2 3-4"},
      {"a thick dotted triangle", "line-style 1 3", {{40, 40, 0}, {140, 40, 0}, {90, 120, 0}}, "1-2 2-3 3-1"},
      {"a star", "line-style 2 1", {{90, 20, 0}, {120, 110, 0}, {40, 55, 0}, {140, 55, 0}, {60, 110, 0}},
       "1-2 2-3 3-4 4-5 5-1"},
      {"a cube in depth",
       "line-style 0 1",
       {{40, 60, 0}, {140, 60, 0}, {140, 140, 0}, {40, 140, 0}, {40, 60, 60}, {140, 60, 60}, {140, 140, 60}, {40, 140, 60}},
       "1-2 2-3 3-4 4-1 5-6 6-7 7-8 8-5 1-5 2-6 3-7 4-8"},
  };
  // The figure over a ground of colour 9 in colour 4: drawn with copy, then with XOR it is
  // 0 wherever it was, as if drawn there in colour 0.
  const std::string ground = "colour 9\npolygon 0 0 639 0 639 329 0 329\n";
  struct Removal {
    const char* name;
    std::string record;  // after the figure record
    bool animate;
    bool morphed;  // the figure moved by (300, 150) stands at the end
  };
  const Removal removals[] = {
      {"animated in 2 steps", "animate-figure 1 200 100 0  0 0 0.3  1 1 1  90 90 0  2\n", true, false},
      {"animated in 3 steps", "animate-figure 1 30 0 0  0 0 0  1.5 1.5 1  90 90 0  3\n", true, false},
      {"animated in 4 steps", "animate-figure 1 0 0 0  0 0 0  1 1 1  0 0 0  4\n", true, false},
      {"a redraw of the animation", "animate-figure 1 200 100 0  0 0 0.3  1 1 1  90 90 0  2\n", false, false},
      {"the source of a morph", "morph 3 1\n", true, true},
      {"the source of a morph redrawn", "morph 3 1\n", false, true},
  };
  for (const Wire& w : wires) {
    for (const Removal& r : removals) {
      SCOPED_TRACE(std::string(w.name) + ", " + r.name);
      const std::string settings = ground + w.lineStyle + "\n";
      const std::string moved = r.morphed ? FigureRecord(w, 300, 150) : "";
      const Pages p = Shown(settings + "colour 4\n" + FigureRecord(w) + r.record + moved, r.animate);
      const Pages expected = Shown(settings + "colour 0\n" + FigureRecord(w) + "colour 4\n" + moved);
      EXPECT_EQ(p.page0, expected.page0);
      // An animation copied page 0 without the figure to page 1; a redraw leaves page 1 alone;
      // a morph's page 1 keeps a step.
      if (!r.animate) {
        EXPECT_EQ(p.page1, expected.page1);
      } else if (!r.morphed) {
        EXPECT_EQ(p.page1, expected.page0);
      }
    }
  }
}

TEST_F(Figures, TheNumberChoosesTheFigureAndANumberOfNoFigureDoesNothing) {
  const std::string two = std::string(kFigure) + "colour 6\nfigure 100 200 0  200 200 0  edges 1-2\n";
  const Pages second = Shown(two + "animate-figure 2 0 0 0  0 0 0  1 1 1  0 0 0  2\n");
  EXPECT_TRUE(OnlyRow(second.page0, 100, 100, 200, 4));
  for (const char* index : {"0", "3", "-1", "32767"}) {
    RunAnimated(two + "animate-figure " + index + " 0 40 0  0 0 0  1 1 1  0 0 0  2\nfill-pattern 7\n", true, [&] {
      EXPECT_EQ(FillPatternIndex, 7) << index;
      EXPECT_EQ(FigureList->Count(), 2) << index;
      const Screen s = Page(ega::kPage0);
      EXPECT_EQ(s.At(150, 100), 4) << index;
      EXPECT_EQ(s.At(150, 200), 6) << index;
    });
  }
}

}  // namespace
