// The plotter screen's geometry: which button a click in the button row hits, and the
// conversions between screen points and world values, which saturate where a sheet's values
// would overflow them.

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "plotter/screen/plotter_geometry.h"
#include "tests/support/program_fixture.h"

namespace plotter_test {
namespace {

using plotter::PlotterData;

TEST(PlotterButtons, AClickInTheButtonRowHitsTheButtonByTheFractionOfItsPlace) {
  const struct {
    int x;
    std::optional<int> button;
  } cases[] = {
      {0, 0},   {5, 0},   {19, 0},  {20, 0},  {100, 0}, {110, 0},   {111, std::nullopt},
      {115, std::nullopt},          {119, std::nullopt}, {120, 1}, {300, 2},
      {520, 5}, {600, 5}, {615, std::nullopt},           {620, 6}, {627, 6},
  };
  for (const auto& c : cases) EXPECT_EQ(plotter::ButtonAt(c.x), c.button) << "x " << c.x;
}

// A sheet lives on the run time's heap, so these run inside a program.
class PlotterGeometry : public rtl_test::ProgramTest {};

TEST_F(PlotterGeometry, TheDefaultSheetHasOneWorldUnitAPixelFromTheLowerLeftCorner) {
  Run([] {
    PlotterData sheet;
    EXPECT_EQ(rtl::ToDouble(plotter::WorldX(sheet, 10)), 0);
    EXPECT_EQ(rtl::ToDouble(plotter::WorldY(sheet, 290)), 0);
    EXPECT_EQ(rtl::ToDouble(plotter::WorldX(sheet, 627)), 617);
    EXPECT_EQ(rtl::ToDouble(plotter::WorldY(sheet, 15)), 275);
    EXPECT_EQ(plotter::ScreenX(sheet, rtl::ToReal48(617)), 627);
    EXPECT_EQ(plotter::ScreenY(sheet, rtl::ToReal48(275)), 15);
    EXPECT_EQ(plotter::ScreenY(sheet, rtl::ToReal48(-2.5)), 293);  // Round(292.5), away from 0
  });
}

TEST_F(PlotterGeometry, ScalesAndTheOriginMoveAndStretchTheGraph) {
  Run([] {
    PlotterData sheet;
    sheet.AxisOriginX = 110;
    sheet.AxisOriginY = 70;
    sheet.MaxX = rtl::ToReal48(10);
    sheet.MaxY = rtl::ToReal48(-5);  // a negative scale turns the axis over
    EXPECT_EQ(plotter::WorldX(sheet, 210), rtl::ToReal48(900.0 / 617));
    EXPECT_EQ(plotter::WorldY(sheet, 169), rtl::ToReal48(-255.0 / 275));
    EXPECT_EQ(plotter::ScreenX(sheet, plotter::WorldX(sheet, 210)), 210);
    EXPECT_EQ(plotter::ScreenY(sheet, plotter::WorldY(sheet, 169)), 169);
    EXPECT_EQ(plotter::ScreenX(sheet, rtl::ToReal48(0)), 120);
    EXPECT_EQ(plotter::ScreenY(sheet, rtl::ToReal48(0)), 220);
  });
}

TEST_F(PlotterGeometry, ConversionsSaturateInsteadOfOverflowing) {
  Run([] {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    const rtl::Real48 largest = rtl::ToReal48(rtl::Real48Max()), tiny = rtl::ToReal48(rtl::Real48MinPositive());
    PlotterData sheet;
    sheet.MaxX = tiny;
    sheet.MaxY = tiny;
    EXPECT_EQ(plotter::ScreenX(sheet, rtl::ToReal48(1)), kMax);
    EXPECT_EQ(plotter::ScreenX(sheet, rtl::ToReal48(-1e30)), kMin);
    EXPECT_EQ(plotter::ScreenY(sheet, rtl::ToReal48(1e30)), kMin);
    sheet.MaxX = largest;
    sheet.MaxY = largest;
    // 617 x MaxX saturates at the largest value; divided by 617 it lies below it.
    EXPECT_EQ(plotter::WorldX(sheet, 627), rtl::ToReal48(rtl::Real48Max() / 617));
    EXPECT_EQ(plotter::WorldY(sheet, 349), rtl::ToReal48(-rtl::Real48Max() / 275));
    EXPECT_EQ(plotter::ScreenX(sheet, largest), 11);  // saturated / MaxX is 1
  });
}

TEST(PlotterAreas, PointsAreDrawnOnlyWithinTheAxesExtent) {
  EXPECT_TRUE(plotter::InPlotArea(10, 15));
  EXPECT_TRUE(plotter::InPlotArea(630, 290));
  EXPECT_FALSE(plotter::InPlotArea(9, 100));
  EXPECT_FALSE(plotter::InPlotArea(631, 100));
  EXPECT_FALSE(plotter::InPlotArea(100, 14));
  EXPECT_FALSE(plotter::InPlotArea(100, 291));
  EXPECT_FALSE(plotter::InPlotArea(std::numeric_limits<int32_t>::max(), 100));
  EXPECT_TRUE(plotter::InGraphArea(10, 15));
  EXPECT_FALSE(plotter::InGraphArea(9, 15));
  EXPECT_FALSE(plotter::InGraphArea(10, 14));
  EXPECT_FALSE(plotter::InGraphArea(10, 291));
}

}  // namespace
}  // namespace plotter_test
