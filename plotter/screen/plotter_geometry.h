#pragma once
// Where things stand on the plotter screen (640x350, page 0) and the two coordinate systems of
// its graph. The y axis stands at screen x 10 + AxisOriginX and the x axis at screen y
// 290 - AxisOriginY; the world value MaxX lies 617 pixels right of the y axis and MaxY 275
// pixels above the x axis. Conversions run in 6-byte real steps that saturate, so no sheet value
// can overflow them.

#include <cstdint>
#include <optional>

#include "plotter/sheet/plotter_data.h"

namespace plotter {

// The axes span x 10..630 and y 10..290.
inline constexpr int kAxisLeft = 10, kAxisRight = 630, kAxisTop = 10, kAxisBottom = 290;
inline constexpr int kPixelsToMaxX = 617, kPixelsToMaxY = 275;

// The six buttons: bars (20 + 100i, 300)-(110 + 100i, 330).
inline constexpr int kButtonCount = 6;
inline constexpr int kButtonRowTop = 300, kButtonRowBottom = 330;
inline constexpr int ButtonLeft(int i) { return 20 + 100 * i; }
inline constexpr int ButtonRight(int i) { return 110 + 100 * i; }

// Clicks and cursor positions beyond these are taken at them.
inline constexpr int kLastCursorX = 627, kLastCursorY = 349;

// The world values of a screen point.
rtl::Real48 WorldX(const PlotterData& sheet, int32_t sx);
rtl::Real48 WorldY(const PlotterData& sheet, int32_t sy);
// The screen point of world values, rounded; beyond 32 bits it saturates.
int32_t ScreenX(const PlotterData& sheet, rtl::Real48 x);
int32_t ScreenY(const PlotterData& sheet, rtl::Real48 y);

// Where a click places a point and the cursor shows the cross-hair: x > 9, 14 < y < 291.
bool InGraphArea(int32_t x, int32_t y);
// Where points are drawn: a point whose screen position lies beyond the axes' extent
// (x 10..630, y 15..290) is not drawn.
bool InPlotArea(int32_t sx, int32_t sy);
// The button under x in the button row: 0 for anything left of the first one, above 5 right of
// the last; none in the gaps, where (x - 20) / 100 has a fraction above 0.9.
std::optional<int> ButtonAt(int x);

}  // namespace plotter
