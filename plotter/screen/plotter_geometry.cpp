/*
 * Converts between screen pixels and the sheet's world values, and tells which area or button a
 * position hits. Both directions take origin and scale from the sheet, so a change to one formula
 * needs the matching change in its inverse.
 */
#include "plotter/screen/plotter_geometry.h"

#include <cmath>

#include "toolkit/services/maths/real48_steps.h"

namespace plotter {
namespace {

using toolkit::AsReal48;
using rtl::ToDouble;

}  // namespace

rtl::Real48 WorldX(const PlotterData& sheet, int32_t sx) {
  const double offset = double(sx - kAxisLeft - sheet.AxisOriginX);
  // With MaxX 10 and AxisOriginX 0, sx = 627 gives the offset 617 and so the value 10.
  return rtl::ToReal48Saturating(AsReal48(offset * ToDouble(sheet.MaxX)) / kPixelsToMaxX);
}

rtl::Real48 WorldY(const PlotterData& sheet, int32_t sy) {
  const double offset = double(kAxisBottom - sy - sheet.AxisOriginY);
  return rtl::ToReal48Saturating(AsReal48(offset * ToDouble(sheet.MaxY)) / kPixelsToMaxY);
}

int32_t ScreenX(const PlotterData& sheet, rtl::Real48 x) {
  const double scaled = AsReal48(AsReal48(ToDouble(x) * kPixelsToMaxX) / ToDouble(sheet.MaxX));
  return rtl::RoundSaturating(AsReal48(AsReal48(scaled + sheet.AxisOriginX) + kAxisLeft));
}

int32_t ScreenY(const PlotterData& sheet, rtl::Real48 y) {
  const double scaled = AsReal48(AsReal48(ToDouble(y) * kPixelsToMaxY) / ToDouble(sheet.MaxY));
  // Negated because screen y grows downwards: y = MaxY with origin 0 gives 275 - 290 = -15, so row
  // 15.
  return rtl::RoundSaturating(-AsReal48(AsReal48(scaled + sheet.AxisOriginY) - kAxisBottom));
}

bool InGraphArea(int32_t x, int32_t y) { return x > 9 && y > 14 && y < 291; }

bool InPlotArea(int32_t sx, int32_t sy) {
  return sx >= kAxisLeft && sx <= kAxisRight && sy >= 15 && sy <= kAxisBottom;
}

std::optional<int> ButtonAt(int x) {
  const double q = AsReal48(double(x - ButtonLeft(0)) / 100);
  // At x = 110 the fraction is 0.9 and button 0 still counts; 111 falls in the gap. At x = 5 it is
  // negative and truncates to button 0.
  if (q - std::trunc(q) > AsReal48(0.9)) return std::nullopt;
  return int(std::trunc(q));
}

}  // namespace plotter
