// Figure animation records: a registered figure moved, turned and scaled on the two pages, or
// removed on a redraw, and the figure record after it taking its place.

#include <gtest/gtest.h>

#include <string>

#include "platform/graph/graph.h"
#include "player/drawing_state.h"
#include "player/figure_register.h"
#include "player/show_state.h"
#include "tests/player_elements/elements_fixture.h"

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
