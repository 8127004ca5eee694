// The current position, lines, rectangles and pixels.

#include <algorithm>

#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/graph/state.h"

namespace graph {
namespace {

// A line from the current position to (x, y), or to the position moved by (x, y), which becomes
// the current position.
void LineFromPosition(int x, int y, bool relative) {
  Drawing d;
  if (relative) {
    x += S().x;
    y += S().y;
  }
  LineSet(d, CurrentPen(), false).Add(AbsX(S().x), AbsY(S().y), AbsX(x), AbsY(y));
  S().x = x;
  S().y = y;
}

}  // namespace

void MoveTo(int x, int y) {
  Enter();
  S().x = x;
  S().y = y;
}

void MoveRel(int dx, int dy) {
  Enter();
  S().x += dx;
  S().y += dy;
}

void LineTo(int x, int y) { LineFromPosition(x, y, false); }

void LineRel(int dx, int dy) { LineFromPosition(dx, dy, true); }

int GetX() {
  Enter();
  return S().x;
}

int GetY() {
  Enter();
  return S().y;
}

void Line(int x1, int y1, int x2, int y2) {
  Drawing d;
  LineSet(d, CurrentPen(), false).Add(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2));
}

void Lines(std::span<const LineEnds> lines) {
  Drawing d;
  LineSet set(d, CurrentPen(), true);
  for (const LineEnds& l : lines) set.Add(AbsX(l.x1), AbsY(l.y1), AbsX(l.x2), AbsY(l.y2));
}

void Rectangle(int x1, int y1, int x2, int y2) {
  Drawing d;
  const int left = AbsX(x1), top = AbsY(y1), right = AbsX(x2), bottom = AbsY(y2);
  const Pen pen = CurrentPen();
  // Thick top and bottom sides reach one pixel beyond the corners: the frame's outer corners
  // are square.
  const int reach = pen.thick ? (left <= right ? 1 : -1) : 0;
  LineSet sides(d, pen, true);
  sides.Add(left - reach, top, right + reach, top);
  sides.Add(right, top, right, bottom);
  sides.Add(left - reach, bottom, right + reach, bottom);
  sides.Add(left, top, left, bottom);
}

void PutPixel(int x, int y, uint16_t colour) {
  Drawing d;
  x = AbsX(x);
  y = AbsY(y);
  if (d.Area().Holds(x, y)) d.Page().Set(x, y, uint8_t(colour & 15));
}

uint16_t GetPixel(int x, int y) {
  Enter();
  x = AbsX(x);
  y = AbsY(y);
  return Surface::OnScreen(x, y) ? Surface(Ega(), S().activePage).Get(x, y) : 0;
}

}  // namespace graph
