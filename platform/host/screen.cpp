#include "platform/host/screen.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/bios/glyphs.h"

namespace host {
namespace {

static_assert(std::endian::native == std::endian::little, "pixel spreading assumes little endian");

constexpr int kBytesPerRow = kScreenWidth / 8;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kCellHeight = 14;
constexpr uint8_t kTextMode = 3;

// Byte k of Spread(b) is bit 7 - k of b: eight pixels of one plane, leftmost first.
constexpr std::array<uint64_t, 256> MakeSpread() {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b)
    for (int k = 0; k < 8; ++k)
      if (b & (0x80 >> k)) table[b] |= uint64_t(1) << (8 * k);
  return table;
}
constexpr std::array<uint64_t, 256> kSpread = MakeSpread();

uint16_t LowWord(const pc::SharedBlock& s, uint32_t at) { return uint16_t(s.low[at] | (s.low[at + 1] << 8)); }

}  // namespace

bool InTextMode(const pc::SharedBlock& s) { return s.low[0x449] == kTextMode; }

void RenderIndices(const pc::SharedBlock& s, BlinkPhase phase, uint8_t* out) {
  if (InTextMode(s))
    RenderTextScreen(s, phase, out);
  else
    RenderGraphicsPage(s.ega, out);
}

void RenderGraphicsPage(const pc::EgaState& ega, uint8_t* out) {
  const uint16_t start = uint16_t((ega.crtc[0x0C] << 8) | ega.crtc[0x0D]);
  for (size_t i = 0; i < kScreenPixels / 8; ++i) {
    const uint16_t at = uint16_t(start + i);
    const uint64_t eight = kSpread[ega.planes[0][at]] | kSpread[ega.planes[1][at]] << 1 |
                           kSpread[ega.planes[2][at]] << 2 | kSpread[ega.planes[3][at]] << 3;
    std::memcpy(out + i * 8, &eight, 8);
  }
}

void RenderTextScreen(const pc::SharedBlock& s, BlinkPhase phase, uint8_t* out) {
  const uint32_t pageStart = LowWord(s, 0x44E);
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const uint32_t at = (pageStart + uint32_t(row * kTextColumns + column) * 2) % pc::kTextSize;
      const uint8_t character = s.text[at];
      const uint8_t attribute = s.text[(at + 1) % pc::kTextSize];
      const uint8_t background = (attribute >> 4) & 7;
      const bool hidden = (attribute & 0x80) && !phase.charactersOn;
      const uint8_t foreground = hidden ? background : attribute & 0x0F;
      const uint8_t* glyph = bios::Glyph8x14(character);
      for (int line = 0; line < kCellHeight; ++line) {
        uint8_t* p = out + size_t(row * kCellHeight + line) * kScreenWidth + column * 8;
        for (int k = 0; k < 8; ++k) p[k] = (glyph[line] & (0x80 >> k)) ? foreground : background;
      }
    }
  }
  if (!phase.cursorOn) return;
  const uint8_t page = s.low[0x462] & 7;
  const int column = s.low[0x450 + 2 * page];
  const int row = s.low[0x451 + 2 * page];
  const int first = s.bios.cursorStart;
  const int last = std::min<int>(s.bios.cursorEnd, kCellHeight - 1);
  if (column >= kTextColumns || row >= kTextRows || (first & 0x20) || first > last) return;
  const uint32_t at = (pageStart + uint32_t(row * kTextColumns + column) * 2 + 1) % pc::kTextSize;
  const uint8_t colour = s.text[at] & 0x0F;
  for (int line = first; line <= last; ++line)
    std::memset(out + size_t(row * kCellHeight + line) * kScreenWidth + column * 8, colour, 8);
}

uint32_t EgaColourRgb(uint8_t colour) {
  auto channel = [colour](int strong, int weak) {
    return uint32_t(((colour >> strong) & 1) * 0xAA + ((colour >> weak) & 1) * 0x55);
  };
  return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

std::array<uint32_t, 16> PaletteArgb(const pc::EgaState& ega) {
  std::array<uint32_t, 16> table{};
  for (int i = 0; i < 16; ++i) table[i] = 0xFF000000u | EgaColourRgb(ega.palette[i] & 0x3F);
  return table;
}

void IndicesToArgb(const uint8_t* indices, const std::array<uint32_t, 16>& table, uint32_t* out,
                   size_t count) {
  for (size_t i = 0; i < count; ++i) out[i] = table[indices[i] & 0x0F];
}

}  // namespace host
