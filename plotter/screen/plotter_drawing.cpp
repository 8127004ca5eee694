/*
 * Paints the plotter screen on the active page: frame and buttons first, then header and axes,
 * while points and button highlights are added by separate calls. Colour, fill, font and write
 * mode are state shared with all other drawing, so the routines that switch to XOR return to copy
 * mode before they end. Axes and highlights act as toggles; points are painted over what is there.
 */
#include "plotter/screen/plotter_drawing.h"

#include <array>

#include "platform/graph/graph.h"
#include "platform/rtl/numbers.h"
#include "plotter/screen/plotter_geometry.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace plotter {
namespace {

constexpr std::array<std::string_view, kButtonCount> kButtonLabels = {"Clear", "Run",  "Expres.",
                                                                       "Save",  "Load", "Quit"};
constexpr int kSaveButton = 3;
constexpr int kLabelTop = 303;
constexpr int LabelX(int i) { return 68 + 100 * i; }

void UseLeftTop() { toolkit::SetStrokeJustify(graph::kLeftText, graph::kTopText); }

}  // namespace

uint8_t PlotterSaveEnabled = 1;

void UsePlotterFont(uint16_t index) {
  toolkit::SelectFont(index, graph::kHorizontal, 1);
  const rtl::Real48 one = rtl::ToReal48(1.0);
  toolkit::SetTextScale(one, one);
}

void UseBuiltInText(uint16_t colour) {
  UsePlotterFont(kBuiltInFont);
  UseLeftTop();
  graph::SetColor(colour);
}

std::string HeaderText(rtl::Real48 value) { return rtl::Str(rtl::ToDouble(value), 3, 0); }

void DrawPlotterScreen(const PlotterData& sheet, std::string_view maxXText, std::string_view maxYText) {
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
  graph::SetColor(7);
  graph::Rectangle(0, 0, graph::kMaxX, graph::kMaxY);
  graph::SetFillStyle(graph::kSolidFill, 9);
  for (int i = 0; i < kButtonCount; ++i) graph::Bar(ButtonLeft(i), kButtonRowTop, ButtonRight(i), kButtonRowBottom);
  UsePlotterFont(kLabelFont);
  toolkit::SetStrokeJustify(graph::kCentreText, graph::kTopText);
  for (int i = 0; i < kButtonCount; ++i) {
    // The colour is chosen when the screen is drawn, so a later change of PlotterSaveEnabled does
    // not recolour the label by itself.
    graph::SetColor(i == kSaveButton && PlotterSaveEnabled == 0 ? 1 : 11);
    toolkit::StrokeOutTextXY(int16_t(LabelX(i)), kLabelTop, kButtonLabels[size_t(i)]);
  }
  DrawHeader(maxXText, maxYText);
  // The graph area is not cleared here, so axes already standing at the same origin would be
  // erased by this XOR.
  DrawAxes(sheet);
}

void DrawHeader(std::string_view maxXText, std::string_view maxYText) {
  UseBuiltInText(13);
  toolkit::StrokeOutTextXY(10, 2, "Max X: " + std::string(maxXText));
  toolkit::StrokeOutTextXY(138, 2, "Max Y: " + std::string(maxYText));
}

void DrawAxes(const PlotterData& sheet) {
  // Screen y grows downwards, hence the subtraction: AxisOriginX 100 and AxisOriginY 50 make the
  // axes cross at (110, 240).
  const int ox = kAxisLeft + sheet.AxisOriginX, oy = kAxisBottom - sheet.AxisOriginY;
  graph::SetColor(11);
  graph::SetWriteMode(graph::kXorMode);
  graph::Line(ox, kAxisTop, ox, kAxisBottom);
  graph::Line(kAxisLeft, oy, kAxisRight, oy);
  graph::Line(ox, kAxisTop, ox - 3, kAxisTop + 10);
  graph::Line(ox, kAxisTop, ox + 3, kAxisTop + 10);
  graph::Line(kAxisRight, oy, kAxisRight - 17, oy - 3);
  graph::Line(kAxisRight, oy, kAxisRight - 17, oy + 3);
  graph::SetWriteMode(graph::kCopyMode);
}

void DrawPoint(int x, int y, int number) {
  graph::SetColor(12);
  graph::SetFillStyle(graph::kSolidFill, 14);
  UsePlotterFont(kNumberFont);
  UseLeftTop();
  const std::string text = rtl::Str(int32_t(number));
  // The number ends 2 pixels short of x: a text 16 pixels wide at x = 100 starts at 82.
  toolkit::StrokeOutTextXY(int16_t(x - toolkit::StrokeTextWidth(text) - 2), int16_t(y - 7), text);
  graph::Bar(x - 1, y - 1, x + 1, y + 1);
}

void PlotPoints(const PlotterData& sheet) {
  for (int i = 1; i <= sheet.PointCount; ++i) {
    const int32_t sx = ScreenX(sheet, sheet.PointX(i)), sy = ScreenY(sheet, sheet.PointY(i));
    // Testing the 32-bit position first keeps saturated values away from DrawPoint's 16-bit casts.
    // A skipped point still uses up its number, so the labels match the sheet's indexes.
    if (InPlotArea(sx, sy)) DrawPoint(sx, sy, i);
  }
}

void ToggleButtonHighlight(int x1, int y1, int x2, int y2) {
  graph::SetColor(2);
  graph::SetWriteMode(graph::kXorMode);
  // Each row is XORed once; crossing it twice would cancel the highlight.
  for (int y = y1; y <= y2; ++y) graph::Line(x1, y, x2, y);
  graph::SetWriteMode(graph::kCopyMode);
}

}  // namespace plotter
