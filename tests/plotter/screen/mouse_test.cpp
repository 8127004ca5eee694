// The plotter screen under the mouse: clicks act where the button went down, a quick right click
// is the mouse layer's Backspace (which the screen ignores), and both buttons end the screen.

#include <gtest/gtest.h>

#include "platform/pc/machine.h"
#include "tests/support/plotter_fixture.h"

namespace plotter_test {
namespace {

using plotter::PlotterData;

constexpr uint8_t kLeft = 1, kRight = 2, kBoth = 3;
constexpr uint32_t kClickResolvedMs = 700;  // a press left alone becomes a click after 9 ticks

TEST_F(PlotterTest, ClicksPlacePointsAndMoveTheAxesWhereTheButtonWentDown) {
  RunUi([&] {
    PlotterData sheet;
    RunScreenOn(sheet, [&](InputPlan& p) {
      p.Click(200, 200, kRight).Pause(kClickResolvedMs);  // released in place: Backspace
      p.Press(250, 150, kRight).Release(260, 150).Pause(kClickResolvedMs);  // moved: a right click
      p.Press(300, 100, kLeft).Release(310, 100).Pause(kClickResolvedMs);
      p.Key(keys::kEsc);
    });
    EXPECT_EQ(sheet.AxisOriginX, 240);
    EXPECT_EQ(sheet.AxisOriginY, 140);
    EXPECT_EQ(sheet.PointCount, 1);
    EXPECT_EQ(sheet.PointX(1), rtl::ToReal48(50));
    EXPECT_EQ(sheet.PointY(1), rtl::ToReal48(50));
  });
}

TEST_F(PlotterTest, AClickThatEndsTheKeyPromptActsNoFurther) {
  RunUi([&] {
    PlotterData sheet;
    sheet.SetFormulaText(1, "X1");
    sheet.FormulaCount = 1;
    RunScreenOn(sheet, [&](InputPlan& p) {
      Repeat(p, keys::kLeft, 36);
      Repeat(p, keys::kDown, 28).Key(keys::kEnter);       // Run at (140, 310)
      p.Pause(400).Click(300, 150, kLeft).Pause(kClickResolvedMs);  // over the graph area
      p.Key(keys::kEsc);
    });
    EXPECT_EQ(sheet.PointCount, 0);
  });
}

TEST_F(PlotterTest, BothButtonsEndTheScreen) {
  pc::Time ended = 0, escDue = 0;
  RunUi([&] {
    PlotterData sheet;
    RunScreenOn(sheet, [&](InputPlan& p) {
      p.Press(300, 200, kBoth).Pause(kClickResolvedMs).Release(300, 200);
      p.Pause(2000).Then([&] { escDue = pc::M().Now(); }).Key(keys::kEsc);
    });
    ended = pc::M().Now();
  });
  EXPECT_EQ(escDue, 0u);  // the screen had ended before
  EXPECT_NE(ended, 0u);
}

}  // namespace
}  // namespace plotter_test
