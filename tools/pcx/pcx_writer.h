#pragma once
// Writes PCX pictures (version 5, run-length encoded, lines padded to an even length) from an
// array of palette indices, in the three formats the picture kit reads.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/picture/colours.h"

namespace pcx {

using picture::Rgb;

enum class Format {
  kPlanes4,  // 4 planes of 1 bit, indices 0..15, the palette in the header
  kMono,     // 1 plane of 1 bit, indices 0..1, the palette in the header
  kByte,     // 1 plane of 8 bits, indices 0..255, a 256-colour palette at the end
};

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // palette indices, row by row
  std::vector<Rgb> palette;     // entries beyond it are written black
  uint16_t xmin = 0, ymin = 0;  // the picture's place, as the header records it
};

// The 16 colours of the EGA's standard palette, index for index.
std::vector<Rgb> StandardPalette();

// The file's bytes. Throws std::invalid_argument for a size outside 1..65535, a pixel array of
// the wrong length, an index the format cannot hold or a palette larger than it.
std::vector<uint8_t> EncodePcx(const Image& image, Format format);

// "planes4", "mono", "byte".
bool ParseFormat(std::string_view name, Format& format);

}  // namespace pcx
