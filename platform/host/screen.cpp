/*
 * Draws the machine's visible screen from the shared block. RenderArgb has the EGA code draw a
 * graphics page directly; in text mode RenderTextScreen first fills a buffer with one palette
 * index per pixel, which PaletteArgb and IndicesToArgb then turn into colours. Output buffers
 * belong to the caller and must hold kScreenPixels entries.
 */
#include "platform/host/screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/bios/glyphs.h"
#include "platform/ega/ega.h"

namespace host {
namespace {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kCellHeight = 14;
constexpr uint8_t kTextMode = 3;

uint16_t LowWord(const pc::SharedBlock& s, uint32_t at) { return uint16_t(s.low[at] | (s.low[at + 1] << 8)); }

}  // namespace

bool InTextMode(const pc::SharedBlock& s) { return s.low[0x449] == kTextMode; }

void RenderArgb(const pc::SharedBlock& s, BlinkPhase phase, uint32_t* out) {
  if (!InTextMode(s)) {
    ega::RenderPageArgb(s.ega, ega::VisiblePageOffset(s.ega), out);
    return;
  }
  std::vector<uint8_t> indices(kScreenPixels);
  RenderTextScreen(s, phase, indices.data());
  IndicesToArgb(indices.data(), PaletteArgb(s.ega), out, kScreenPixels);
}

void RenderTextScreen(const pc::SharedBlock& s, BlinkPhase phase, uint8_t* out) {
  const uint32_t pageStart = LowWord(s, 0x44E);
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      // Two bytes per cell, character then attribute: row 1, column 2 lies (80 + 2) * 2 = 164
      // bytes into the page. The modulo wraps a page that runs past the end of the text buffer.
      const uint32_t at = (pageStart + uint32_t(row * kTextColumns + column) * 2) % pc::kTextSize;
      const uint8_t character = s.text[at];
      const uint8_t attribute = s.text[(at + 1) % pc::kTextSize];
      // Attribute 0x1E gives background 1 and foreground 14; bit 7 is masked off because it means
      // blinking here.
      const uint8_t background = (attribute >> 4) & 7;
      const bool hidden = (attribute & 0x80) && !phase.charactersOn;
      const uint8_t foreground = hidden ? background : attribute & 0x0F;
      const uint8_t* glyph = bios::Glyph8x14(character);
      for (int line = 0; line < kCellHeight; ++line) {
        uint8_t* p = out + size_t(row * kCellHeight + line) * kScreenWidth + column * 8;
        // The glyph's highest bit is the leftmost pixel.
        for (int k = 0; k < 8; ++k) p[k] = (glyph[line] & (0x80 >> k)) ? foreground : background;
      }
    }
  }
  if (!phase.cursorOn) return;
  const uint8_t page = s.low[0x462] & 7;
  // Each page has a byte pair, column first and row second.
  const int column = s.low[0x450 + 2 * page];
  const int row = s.low[0x451 + 2 * page];
  const int first = s.bios.cursorStart;
  const int last = std::min<int>(s.bios.cursorEnd, kCellHeight - 1);
  // A cursor parked outside the 80x25 cells must be skipped, or the fill below would write outside
  // its cell area.
  if (column >= kTextColumns || row >= kTextRows || (first & 0x20) || first > last) return;
  const uint32_t at = (pageStart + uint32_t(row * kTextColumns + column) * 2 + 1) % pc::kTextSize;
  const uint8_t colour = s.text[at] & 0x0F;
  for (int line = first; line <= last; ++line)
    std::memset(out + size_t(row * kCellHeight + line) * kScreenWidth + column * 8, colour, 8);
}

std::array<uint32_t, 16> PaletteArgb(const pc::EgaState& ega) {
  std::array<uint32_t, 16> table{};
  // Only the low six bits of a palette entry select a colour; the top byte makes the pixel opaque.
  for (int i = 0; i < 16; ++i) table[i] = 0xFF000000u | ega::EgaColourRgb(ega.palette[i] & 0x3F);
  return table;
}

void IndicesToArgb(const uint8_t* indices, const std::array<uint32_t, 16>& table, uint32_t* out,
                   size_t count) {
  for (size_t i = 0; i < count; ++i) out[i] = table[indices[i] & 0x0F];
}

}  // namespace host
