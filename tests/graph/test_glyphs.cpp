// A stand-in for the character generator's glyph tables while they are not in the build: the
// full block DBh is all set, the blank 20h and 00h are empty, and every other code is a frame
// with the code's bits in its middle rows, so that each glyph differs from the others.

#include <array>
#include <cstddef>

#include "platform/bios/glyphs.h"

namespace {

using Glyph = std::array<uint8_t, 14>;

constexpr std::array<Glyph, 256> MakeGlyphs() {
  std::array<Glyph, 256> t{};
  for (int c = 0; c < 256; ++c) {
    Glyph& g = t[std::size_t(c)];
    if (c == 0x00 || c == 0x20) continue;
    for (int row = 0; row < 14; ++row) {
      if (c == 0xDB)
        g[std::size_t(row)] = 0xFF;
      else
        g[std::size_t(row)] = row == 0 || row == 7 ? 0x7E : uint8_t(0x42 | (row == 3 || row == 4 ? (c & 0x3C) : 0));
    }
  }
  return t;
}

constexpr std::array<Glyph, 256> kGlyphs = MakeGlyphs();

}  // namespace

namespace bios {

const uint8_t* Glyph8x8(uint8_t c) { return kGlyphs[c].data(); }
const uint8_t* Glyph8x14(uint8_t c) { return kGlyphs[c].data(); }

}  // namespace bios
