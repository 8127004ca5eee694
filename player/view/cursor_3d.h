#pragma once
// The software mouse arrow at a point of the oblique 3-D view.

#include <cstdint>

namespace player {

// The arrow drawn or erased with its tip at (x, y) moved by the oblique offset of depth z.
void DrawSoftCursor3D(int16_t x, int16_t y, int16_t z);
void EraseSoftCursor3D(int16_t x, int16_t y, int16_t z);

}  // namespace player
