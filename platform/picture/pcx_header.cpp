/*
 * Unpacks the raw header into a PcxHeader and answers questions about it. Parsing copies fields
 * without judging them, so callers test IsPcxHeader, LayoutOf and LinesHoldWidth before relying on
 * the values.
 */
#include "platform/picture/pcx_header.h"

#include <cstring>

namespace picture {
namespace {

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

PcxHeader ParsePcxHeader(const uint8_t* raw) {
  PcxHeader h{};
  h.manufacturer = raw[0];
  h.version = raw[1];
  h.encoding = raw[2];
  h.bitsPerPixel = raw[3];
  h.xmin = Word(raw + 4);
  h.ymin = Word(raw + 6);
  h.xmax = Word(raw + 8);
  h.ymax = Word(raw + 10);
  h.hdpi = Word(raw + 12);
  h.vdpi = Word(raw + 14);
  std::memcpy(h.palette, raw + 16, sizeof h.palette);
  h.reserved = raw[64];
  h.planes = raw[65];
  h.bytesPerLine = Word(raw + 66);
  h.paletteInfo = Word(raw + 68);
  h.hscreen = Word(raw + 70);
  h.vscreen = Word(raw + 72);
  std::memcpy(h.filler, raw + 74, sizeof h.filler);
  return h;
}

bool IsPcxHeader(const PcxHeader& h) { return h.manufacturer == 0x0A && h.version == 5 && h.encoding == 1; }

// An xmin of 0 and xmax of 639 give 640. The difference wraps at 16 bits before 1 is added in 32,
// so xmin 1 and xmax 0 give 65536 and the width is never 0.
uint32_t PcxWidth(const PcxHeader& h) { return uint16_t(h.xmax - h.xmin) + 1u; }
uint32_t PcxHeight(const PcxHeader& h) { return uint16_t(h.ymax - h.ymin) + 1u; }

std::optional<PcxLayout> LayoutOf(const PcxHeader& h) {
  if (h.planes == 4 && h.bitsPerPixel == 1) return PcxLayout::kPlanes4;
  if (h.planes == 1 && h.bitsPerPixel == 1) return PcxLayout::kMono;
  if (h.planes == 1 && h.bitsPerPixel == 8) return PcxLayout::kByte;
  return std::nullopt;
}

bool LinesHoldWidth(const PcxHeader& h) {
  // Compared in bits, so no rounding is needed: 641 one-bit pixels do not fit in 80 bytes, which
  // hold 640.
  return uint64_t(h.bytesPerLine) * 8 >= uint64_t(PcxWidth(h)) * h.bitsPerPixel;
}

}  // namespace picture
