#pragma once
// The 128-byte head of a PCX file (little-endian words), and what the kit makes of it: the
// picture's size and which of the three layouts it reads holds the pixels.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace picture {

struct PcxHeader {
  uint8_t manufacturer;  // 0Ah
  uint8_t version;       // 5: palettes as RGB triples, 256-colour palette at the end
  uint8_t encoding;      // 1: run-length encoded
  uint8_t bitsPerPixel;  // of one plane
  uint16_t xmin, ymin, xmax, ymax;
  uint16_t hdpi, vdpi;
  uint8_t palette[48];  // 16 RGB triples
  uint8_t reserved;
  uint8_t planes;
  uint16_t bytesPerLine;  // of one plane's line
  uint16_t paletteInfo;
  uint16_t hscreen, vscreen;
  uint8_t filler[54];
};
static_assert(sizeof(PcxHeader) == 128 && offsetof(PcxHeader, planes) == 65 &&
              offsetof(PcxHeader, bytesPerLine) == 66);

constexpr size_t kPcxHeaderSize = 128;

PcxHeader ParsePcxHeader(const uint8_t* raw);

// A PCX file the kit knows: manufacturer 0Ah, version 5, run-length encoded.
bool IsPcxHeader(const PcxHeader& h);

// Width and height from the window Xmin..Xmax, Ymin..Ymax (16-bit differences, so 1..65536).
uint32_t PcxWidth(const PcxHeader& h);
uint32_t PcxHeight(const PcxHeader& h);

enum class PcxLayout {
  kPlanes4,  // 4 planes of 1 bit: 16 colours, palette in the header
  kMono,     // 1 plane of 1 bit: 2 colours, palette in the header
  kByte,     // 1 plane of 8 bits: 256 colours, palette at the end of the file
};

// The layout of the planes and bits of a picture; nothing for the ones the kit cannot decode.
std::optional<PcxLayout> LayoutOf(const PcxHeader& h);

// Each plane's line holds the picture's width.
bool LinesHoldWidth(const PcxHeader& h);

}  // namespace picture
