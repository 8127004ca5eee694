#pragma once
// The pictures of the plotter screen on page 0: its frame of buttons and header, the axes and
// the points. Texts go through the stroked-font renderer: the button labels in font 5 of its
// font table, the point numbers in font 2, everything else in the built-in font (font 0), all at
// scale 1.0.

#include <cstdint>
#include <string>
#include <string_view>

#include "plotter/sheet/plotter_data.h"

namespace plotter {

inline constexpr uint16_t kBuiltInFont = 0, kNumberFont = 2, kLabelFont = 5;

// 1: Save works. 0: its label is drawn in colour 1 and the button does nothing.
extern uint8_t PlotterSaveEnabled;

// Font index of the renderer's font table at scale 1.0, horizontal.
void UsePlotterFont(uint16_t index);
// The built-in font, justified left/top, in the colour.
void UseBuiltInText(uint16_t colour);

// MaxX or MaxY as the header shows it: no decimals, right-aligned in at least 3 characters.
std::string HeaderText(rtl::Real48 value);

// Border, buttons, labels, header and axes.
void DrawPlotterScreen(const PlotterData& sheet, std::string_view maxXText, std::string_view maxYText);
// "Max X: " and "Max Y: " with their texts at (10, 2) and (138, 2), in colour 13.
void DrawHeader(std::string_view maxXText, std::string_view maxYText);
// The two axes with their arrow heads, XOR in colour 11: a second call removes them.
void DrawAxes(const PlotterData& sheet);
// A point's box at (x, y) with its number left of it.
void DrawPoint(int x, int y, int number);
// Every entered point at its place, except those whose place lies beyond the axes' extent.
void PlotPoints(const PlotterData& sheet);
// XOR lines in colour 2 over every row of the rectangle: a second call removes them.
void ToggleButtonHighlight(int x1, int y1, int x2, int y2);

}  // namespace plotter
