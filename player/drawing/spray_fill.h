#pragma once
// Sprayed areas: random pixels in a rectangle.

#include <cstdint>

namespace player {

// density per cent (0..255) of the w x h pixels from (x, y) on get a pixel: of a random colour
// when colourFlag is 0, else of the drawing colour. Density 100 with random colours is one bar
// (x, y)-(x + w, y + h) in the fill settings instead.
void SprayFill(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t density, int16_t colourFlag);

}  // namespace player
