#pragma once
// The pictures of the dots exercise: numbered dots that the child joins with segments. c1.pcx
// (14 dots), c2.pcx (11 dots) and c3.pcx, the 19 dots the exercise takes for any other choice.
// The left strip, where the exercise lays out its segments, and the lines of its messages are
// left plain.

#include "tools/expics/canvas.h"

namespace expics {

inline constexpr uint8_t kDotColour = kRed;

Canvas DotsPicture(int contour);  // 1, 2 or 3

}  // namespace expics
