#pragma once
// Rectangles and points of frame drawing, in 16-bit screen coordinates.

#include <cstdint>

namespace player {

// The corners are ordered first; true when x1 <= px <= x2 and y1 <= py <= y2.
bool PointInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t px, int16_t py);
// x1 := the smaller, x2 := the smaller + |x1 - x2|, likewise for y, in 16-bit arithmetic.
void NormaliseRect(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);
// Inside (0, 0)-(639, 349), the bounds included.
bool OnScreen(int16_t x, int16_t y);

}  // namespace player
