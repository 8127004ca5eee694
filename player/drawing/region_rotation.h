#pragma once
// A screen rectangle turned about a point.

#include <cstdint>

#include "platform/rtl/real48.h"

namespace player {

// Turns the rectangle (x1, y1)-(x2, y2) about (cx, cy) by the angle in degrees, all in whole-screen
// coordinates, inside the frame viewport: the source is cleared to colour 0 and each of its
// pixels is plotted at its turned place, in 8.8 fixed point with the y distances stretched for
// the EGA pixel's shape. The source pixels are read from the captured image. A rectangle whose
// image buffer cannot be reserved stays as it is (the error box says so).
void RotateRegion(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t cx, int16_t cy, rtl::Real48 degrees);

}  // namespace player
