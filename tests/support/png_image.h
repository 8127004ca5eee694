#pragma once
// Screenshots as the tests read them: 8-bit RGB.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct Rgb {
  uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // row by row
  Rgb At(int x, int y) const {
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Throws std::runtime_error when the file is not a readable PNG.
Image ReadPng(const std::string& path);

// The RGB of an EGA colour index under the default palette.
Rgb DefaultEgaColour(int index);

// Whether the image shows the text (CP866) in the built-in 8 x 8 font from (x, y), in the EGA
// colour under the default palette: each glyph's set pixels in it, the others not.
bool ShowsText(const Image& image, int x, int y, std::string_view text, int colour);

}  // namespace testsupport
