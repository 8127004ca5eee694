#include "player/drawing/frame_geometry.h"

#include <algorithm>

#include "platform/graph/graph.h"

namespace player {

namespace {

// The difference and its absolute value wrap at 16 bits, as the sum does.
void Normalise(int16_t& a, int16_t& b) {
  const int16_t low = std::min(a, b);
  const int16_t difference = int16_t(a - b);
  b = int16_t(low + int16_t(difference < 0 ? -difference : difference));
  a = low;
}

}  // namespace

bool PointInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t px, int16_t py) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return x1 <= px && px <= x2 && y1 <= py && py <= y2;
}

void NormaliseRect(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
  Normalise(x1, x2);
  Normalise(y1, y2);
}

bool OnScreen(int16_t x, int16_t y) { return PointInRect(0, 0, graph::kMaxX, graph::kMaxY, x, y); }

}  // namespace player
