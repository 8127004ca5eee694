// Glyph tables for the tests while the BIOS library is not part of the build: every row of every
// glyph differs, so a test sees which glyph and row was drawn.
#include <array>

#include "platform/bios/glyphs.h"

namespace bios {
namespace {

template <int Rows>
std::array<std::array<uint8_t, Rows>, 256> MakeTable() {
  std::array<std::array<uint8_t, Rows>, 256> table{};
  for (int c = 0; c < 256; ++c)
    for (int r = 0; r < Rows; ++r) table[c][r] = uint8_t(c * 7 + r * 29 + 1);
  return table;
}

const auto kTable8 = MakeTable<8>();
const auto kTable14 = MakeTable<14>();

}  // namespace

const uint8_t* Glyph8x8(uint8_t c) { return kTable8[c].data(); }
const uint8_t* Glyph8x14(uint8_t c) { return kTable14[c].data(); }

}  // namespace bios
