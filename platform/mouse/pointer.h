#pragma once
// The driver's own pointer: a 16x16 arrow put into EGA video memory with a screen mask (AND) and a
// cursor mask (XOR) on the page the program chose, or an inverted cell in text mode. The
// background under it is saved and put back byte for byte; the EGA registers are not touched.

#include <array>
#include <cstdint>

#include "platform/pc/machine.h"

namespace mouse {

// Row by row, bit 15 the leftmost pixel. The tip (hot spot) is the top-left pixel.
struct ArrowMasks {
  std::array<uint16_t, 16> screen;  // 0 where the arrow stands: the pixel is cleared
  std::array<uint16_t, 16> cursor;  // 1 where the arrow is white: the cleared pixel turns 15
};
const ArrowMasks& Arrow();

// Text mode: the cell under the pointer keeps its character; its attribute becomes this.
constexpr uint8_t InvertedAttribute(uint8_t attribute) { return uint8_t((attribute & 0x77) ^ 0x77); }

// Brings the screen in line with the driver state: the pointer is drawn at the driver position
// on the driver page while the hide counter is 0, and taken away otherwise.
void UpdatePointer(pc::Machine& m);

}  // namespace mouse
