#pragma once
// Colours: the 64 of the EGA (6-bit rgbRGB values in the palette registers) as RGB, and the
// nearest entry of a palette to a colour, by which pictures with palettes of their own are shown
// in the 16 colours in force.

#include <array>
#include <cstdint>
#include <span>

namespace picture {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The palette registers as a mode set leaves them: the 16 standard colours.
// (The EGA's own table of them is inside the adapter module.)
inline constexpr std::array<uint8_t, 16> kDefaultEgaPalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                               0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// The colour of a 6-bit EGA colour, as the adapter shows it.
Rgb EgaColourRgb(uint8_t egaColour);

// The colours of the 16 colour indices under these palette registers.
std::array<Rgb, 16> ColoursInForce(std::span<const uint8_t, 16> paletteRegisters);

// The index of the entry nearest to c (squared distance in RGB); the first of equally near ones.
// The palette must not be empty.
int NearestColour(Rgb c, std::span<const Rgb> palette);

}  // namespace picture
