#pragma once
// The check of the colouring exercise: the colours on the screen at the fixed test points of the
// drawing shown.

#include <cstdint>
#include <span>

#include "exercises/colouring/colouring_variables.h"
#include "exercises/frame/script_position.h"

namespace exercise::colouring {

enum class Drawing : uint8_t { kMushroom, kButterfly1, kButterfly2 };

struct TestPoint {
  int16_t x = 0, y = 0;
  int16_t colour = 0;  // the colour expected there
};

// "g.pcx" (ZNAME = "g", exactly); otherwise b1.pcx (ZVAR = "1") or b2.pcx (any other ZVAR).
Drawing ShownDrawing(const ColouringVariables& v);

// The test points of a drawing, CX1 first.
std::span<const TestPoint> TestPoints(Drawing drawing);

// Q := true; every test point's colour read with GetPixel into CX1.. before any comparison;
// Q := every one is the colour expected. Writes the script position of its statement.
bool CheckColours(ColouringVariables& v);

}  // namespace exercise::colouring
