/*
 * Maps arbitrary RGB colours to the 16 default EGA indices, by unpacking the adapter's colours and
 * searching them for the smallest distance.
 */
#include "platform/picture/colours.h"

#include "platform/ega/ega.h"

namespace picture {

Rgb EgaColourRgb(uint8_t egaColour) {
  const uint32_t rgb = ega::EgaColourRgb(egaColour);
  return Rgb{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
}

std::array<Rgb, 16> DefaultColours() {
  std::array<Rgb, 16> colours;
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = EgaColourRgb(kDefaultEgaPalette[i]);
  return colours;
}

int NearestColour(Rgb c, std::span<const Rgb> palette) {
  int best = 0;
  int bestDistance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    // The bytes widen to int, so differences may be negative; the largest sum, 3 * 255 * 255 =
    // 195075, fits easily.
    const int dr = c.r - palette[i].r, dg = c.g - palette[i].g, db = c.b - palette[i].b;
    const int distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = int(i);
      bestDistance = distance;
    }
  }
  return best;
}

uint8_t DefaultColourIndex(Rgb c) {
  // Built once, at the first call.
  static const std::array<Rgb, 16> defaults = DefaultColours();
  return uint8_t(NearestColour(c, defaults));
}

}  // namespace picture
