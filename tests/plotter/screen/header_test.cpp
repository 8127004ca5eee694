// The header's scales: a click on "Max X" or "Max Y" edits the value until it is a number other
// than 0, with a bell for every text refused; a number beyond the 6-byte real's range is taken
// as its largest value. The header edits only while no point is entered.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/rtl/real48.h"
#include "tests/support/plotter_fixture.h"

namespace plotter_test {
namespace {

using plotter::PlotterData;

// From the start (320, 170) with step 5: "Max X" at (50, 5), then "Max Y" at (150, 5).
void ToMaxX(InputPlan& p) {
  Repeat(p, keys::kLeft, 54);
  Repeat(p, keys::kUp, 33);
}
void MaxXToMaxY(InputPlan& p) { Repeat(p, keys::kRight, 20); }

TEST_F(PlotterTest, TheHeaderTakesOnlyANumberOtherThanZero) {
  rtl::Real48 maxXWhileEditing;
  testing::internal::CaptureStdout();
  RunUi([&] {
    PlotterData sheet;
    RunScreenOn(sheet, [&](InputPlan& p) {
      ToMaxX(p);
      p.Key(keys::kEnter);
      p.Type("0").Key(keys::kEnter);                      // 0: refused
      p.Key(keys::kEsc).Key(keys::kEsc);                  // emptied, then left empty: refused
      p.Type("1x").Key(keys::kEnter);                     // no number: refused
      p.Pause(200).Then([&] { maxXWhileEditing = sheet.MaxX; });
      p.Type("9e99").Key(keys::kEnter);                   // beyond the range: the largest value
      MaxXToMaxY(p);
      p.Key(keys::kEnter).Type("-2").Key(keys::kEnter);
      p.Key(keys::kEsc);
    });
    EXPECT_EQ(sheet.MaxX, rtl::ToReal48(rtl::Real48Max()));
    EXPECT_EQ(sheet.MaxY, rtl::ToReal48(-2));
  });
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(maxXWhileEditing, rtl::ToReal48(617));  // a new sheet's Max X
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 3);
}

TEST_F(PlotterTest, TheHeaderIsNotEditedOnceAPointIsEntered) {
  RunUi([&] {
    PlotterData sheet;
    RunScreenOn(sheet, [&](InputPlan& p) {
      p.Key(keys::kEnter);  // a point at the start
      ToMaxX(p);
      p.Key(keys::kEnter).Type("5").Key(keys::kEnter);  // the keys of the screen: nothing
      p.Key(keys::kEsc);
    });
    EXPECT_EQ(sheet.MaxX, rtl::ToReal48(617));  // a new sheet's
    EXPECT_EQ(sheet.PointCount, 1);
  });
}

}  // namespace
}  // namespace plotter_test
