/*
 * Decodes PNG files to packed RGB through libpng's simplified interface, and finds text in a
 * picture by comparing it with the BIOS 8x8 glyphs in default EGA colours.
 */
#include "tests/support/png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/bios/glyphs.h"

namespace testsupport {

Image ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw std::runtime_error("cannot read " + path + ": " + image.message);
  // The format must be set before the size is computed and the read finished, as both depend on
  // it: RGB takes 3 bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  Image out;
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error("cannot decode " + path);
  }
  return out;
}

Rgb DefaultEgaColour(int index) {
  // The sixteen colours of the default palette: low intensity AAh, high 55h added, brown's green 55h.
  static const Rgb kColours[16] = {
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
  };
  // The index wraps to its low four bits, so 17 gives colour 1.
  return kColours[index & 15];
}

bool ShowsText(const Image& image, int x, int y, std::string_view text, int colour) {
  // Text that would cross an edge counts as not shown, which also keeps the pixel reads below
  // inside the image.
  if (x < 0 || y < 0 || x + 8 * int(text.size()) > image.width || y + 8 > image.height) return false;
  const Rgb shown = DefaultEgaColour(colour);
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = bios::Glyph8x8(uint8_t(text[i]));
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column) {
        const bool set = glyph[row] & (0x80 >> column);
        // Both ways must match: set glyph bits have the colour and clear bits do not, so a solid
        // block of that colour is not taken for text.
        if (set != (image.At(x + 8 * int(i) + column, y + row) == shown)) return false;
      }
  }
  return true;
}

}  // namespace testsupport
