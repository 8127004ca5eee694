#pragma once
// Colours: the 64 of the EGA (6-bit rgbRGB values in the palette registers) as RGB, and the
// nearest entry of a palette to a colour. A picture's palette entries are shown as the nearest of
// the 16 default EGA colours, from the file alone: a picture drawn in the EGA's own colours keeps
// its colour indices, one drawn with its colours in another order still looks as drawn, and the
// palette registers (a frame's background, SetBkColor) neither steer the choice nor are changed.

#include <array>
#include <cstdint>
#include <span>

#include "platform/ega/ega.h"

namespace picture {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The palette registers as a mode set leaves them.
inline constexpr const std::array<uint8_t, 16>& kDefaultEgaPalette = ega::kDefaultPalette;

// The colour of a 6-bit EGA colour, as the adapter shows it.
Rgb EgaColourRgb(uint8_t egaColour);

// The colours of the 16 colour indices under the default palette registers.
std::array<Rgb, 16> DefaultColours();

// The index of the entry nearest to c (squared distance in RGB); the first of equally near ones.
// The palette must not be empty.
int NearestColour(Rgb c, std::span<const Rgb> palette);

// The colour index a picture's palette entry c is shown in: the nearest of DefaultColours().
uint8_t DefaultColourIndex(Rgb c);

}  // namespace picture
