/*
 * Turns an array of palette indices into the bytes of a PCX file, built up in one vector.
 * EncodePcx checks the image against the format's layout, fills a 128-byte header, then appends
 * each row plane by plane: PlaneLine packs the bytes and EncodeLine compresses them. A 16-colour
 * palette goes into the header, a 256-colour one after the last row.
 */
#include "tools/pcx/pcx_writer.h"

#include <algorithm>
#include <stdexcept>

namespace pcx {
namespace {

// maxIndex bounds both the pixels and the palette size; paletteEntries decides where the palette
// is stored.
struct Layout {
  int planes, bits, maxIndex, paletteEntries;
};

Layout LayoutOf(Format format) {
  switch (format) {
    case Format::kPlanes4: return {4, 1, 15, 16};
    case Format::kMono: return {1, 1, 1, 16};
    case Format::kByte: return {1, 8, 255, 256};
  }
  throw std::invalid_argument("unknown PCX format");
}

// Low byte first. The vector must already reach at + 1, since nothing here grows it.
void PutWord(std::vector<uint8_t>& out, size_t at, uint16_t value) {
  out[at] = uint8_t(value);
  out[at + 1] = uint8_t(value >> 8);
}

// A short palette leaves the remaining entries at the zeros the caller put there.
void PutPalette(std::vector<uint8_t>& out, size_t at, const std::vector<Rgb>& palette, size_t entries) {
  for (size_t i = 0; i < std::min(entries, palette.size()); ++i) {
    out[at + 3 * i] = palette[i].r;
    out[at + 3 * i + 1] = palette[i].g;
    out[at + 3 * i + 2] = palette[i].b;
  }
}

// One plane's line: runs of up to 63 equal bytes; a single byte below C0h stands for itself.
void EncodeLine(const std::vector<uint8_t>& line, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < line.size();) {
    size_t run = 1;
    while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
    // The count shares its byte with two set top bits, which is why runs stop at 63. A lone C5h
    // would read as a count of 5, so it goes out as C1h C5h; five 00h bytes become C5h 00h.
    if (run > 1 || line[i] >= 0xC0) out.push_back(uint8_t(0xC0 | run));
    out.push_back(line[i]);
    i += run;
  }
}

// The bytes of plane p of row y.
std::vector<uint8_t> PlaneLine(const Image& image, const Layout& layout, int y, int p, size_t bytesPerLine) {
  std::vector<uint8_t> line(bytesPerLine, 0);
  const uint8_t* row = image.pixels.data() + size_t(y) * size_t(image.width);
  for (int x = 0; x < image.width; ++x) {
    if (layout.bits == 8) {
      line[size_t(x)] = row[x];
    } else if ((row[x] >> p) & 1) {
      // The leftmost pixel takes the top bit: x = 10 sets 20h in byte 1.
      line[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
    }
  }
  return line;
}

}  // namespace

std::vector<Rgb> StandardPalette() {
  std::vector<Rgb> palette;
  for (uint8_t c : picture::kDefaultEgaPalette) palette.push_back(picture::EgaColourRgb(c));
  return palette;
}

bool ParseFormat(std::string_view name, Format& format) {
  if (name == "planes4") format = Format::kPlanes4;
  else if (name == "mono") format = Format::kMono;
  else if (name == "byte") format = Format::kByte;
  else return false;
  return true;
}

std::vector<uint8_t> EncodePcx(const Image& image, Format format) {
  const Layout layout = LayoutOf(format);
  if (image.width < 1 || image.width > 0xFFFF || image.height < 1 || image.height > 0xFFFF)
    throw std::invalid_argument("picture size out of range");
  if (image.pixels.size() != size_t(image.width) * size_t(image.height))
    throw std::invalid_argument("pixel array does not match the size");
  // PlaneLine would silently drop the high bits of such an index: 2 in a mono picture would come
  // out as 0.
  if (std::any_of(image.pixels.begin(), image.pixels.end(), [&](uint8_t p) { return p > layout.maxIndex; }))
    throw std::invalid_argument("pixel index beyond the format's colours");
  if (image.palette.size() > size_t(layout.maxIndex) + 1) throw std::invalid_argument("palette too large for the format");

  // Rounds up to whole bytes, then to an even count: 17 pixels of 1 bit need 3 bytes and get 4.
  size_t bytesPerLine = (size_t(image.width) * size_t(layout.bits) + 7) / 8;
  bytesPerLine += bytesPerLine % 2;
  std::vector<uint8_t> out(128, 0);
  out[0] = 0x0A;
  out[1] = 5;
  out[2] = 1;
  out[3] = uint8_t(layout.bits);
  PutWord(out, 4, image.xmin);
  PutWord(out, 6, image.ymin);
  // The far corner is inclusive: xmin 10 and width 20 give 29.
  PutWord(out, 8, uint16_t(image.xmin + image.width - 1));
  PutWord(out, 10, uint16_t(image.ymin + image.height - 1));
  PutWord(out, 12, 640);
  PutWord(out, 14, 350);
  if (layout.paletteEntries == 16) PutPalette(out, 16, image.palette, 16);
  out[65] = uint8_t(layout.planes);
  PutWord(out, 66, uint16_t(bytesPerLine));
  PutWord(out, 68, 1);  // colour
  // Each plane's line is encoded separately, so no run crosses into the next one.
  for (int y = 0; y < image.height; ++y)
    for (int p = 0; p < layout.planes; ++p) EncodeLine(PlaneLine(image, layout, y, p, bytesPerLine), out);
  if (layout.paletteEntries == 256) {
    out.push_back(0x0C);
    // Taken after the marker byte, so the palette starts right behind it.
    const size_t at = out.size();
    out.resize(at + 768, 0);
    PutPalette(out, at, image.palette, 256);
  }
  return out;
}

}  // namespace pcx
