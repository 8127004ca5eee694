/*
 * Draws, erases and moves the plotter's pointer, choosing by place between the software arrow and
 * a cross-hair with coordinates. MovePlotterCursor drives the other two: it hides the cursor at
 * the stored place in the stored mode, updates both, then shows it again. The cross-hair is XORed,
 * so showing and hiding must come in pairs at the same place, with the pixels under the lines
 * unchanged in between.
 */
#include "plotter/screen/plotter_cursor.h"

#include <algorithm>
#include <string>

#include "platform/graph/graph.h"
#include "platform/rtl/numbers.h"
#include "plotter/screen/plotter_drawing.h"
#include "plotter/screen/plotter_geometry.h"
#include "toolkit/services/mouse/soft_cursor.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace plotter {
namespace {

constexpr uint8_t kArrowMode = 0, kCrossHairMode = 1;

void DrawCrossHair(int x, int y) {
  graph::SetColor(1);
  graph::SetWriteMode(graph::kXorMode);
  graph::Line(11, y, 629, y);
  graph::Line(x, 16, x, 289);
  graph::SetWriteMode(graph::kCopyMode);
}

std::string ReadOut(std::string_view name, rtl::Real48 value) {
  return std::string(name) + rtl::Str(rtl::ToDouble(value), 3, 2);
}

}  // namespace

void ShowPlotterCursor(const PlotterCursor& cursor, int x, int y) {
  if (cursor.mode == kArrowMode) {
    toolkit::DrawSoftCursor(int16_t(x), int16_t(y));
  } else if (cursor.mode == kCrossHairMode) {
    UseBuiltInText(11);
    toolkit::StrokeOutTextXY(490, 2, ReadOut("X:", WorldX(*cursor.sheet, x)));
    toolkit::StrokeOutTextXY(570, 2, ReadOut("Y:", WorldY(*cursor.sheet, y)));
    DrawCrossHair(x, y);
  }
}

void HidePlotterCursor(const PlotterCursor& cursor, int x, int y) {
  if (cursor.mode == kArrowMode) {
    toolkit::EraseSoftCursor(int16_t(x), int16_t(y));
  } else if (cursor.mode == kCrossHairMode) {
    // The read-out is wiped with a bar of colour 0, so whatever stood there before it does not
    // come back.
    graph::SetFillStyle(graph::kSolidFill, 0);
    graph::Bar(490, 2, 635, 9);
    DrawCrossHair(x, y);
  }
}

void MovePlotterCursor(PlotterCursor& cursor, int x, int y) {
  x = std::min(x, kLastCursorX);
  y = std::min(y, kLastCursorY);
  if (x == cursor.shownX && y == cursor.shownY) return;
  HidePlotterCursor(cursor, cursor.shownX, cursor.shownY);
  // The mode changes after the hide, which needs the old one to know what to erase: from (5, 100)
  // to (10, 100) the arrow goes and the cross-hair comes.
  cursor.mode = x >= 10 && y >= 15 && y <= 290 ? kCrossHairMode : kArrowMode;
  cursor.shownX = int16_t(x);
  cursor.shownY = int16_t(y);
  ShowPlotterCursor(cursor, x, y);
}

}  // namespace plotter
