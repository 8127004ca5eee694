#pragma once
// The visible picture of the machine as the monitors show it: 640x350, one pixel per EGA pixel.
// Graphics mode shows the page at the CRTC start address; text mode (BIOS mode 3) draws the
// 80x25 text buffer with the 8x14 glyphs. Both give attribute-controller indices (0..15), which
// the palette turns into EGA colours.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/pc/shared_block.h"

namespace host {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr size_t kScreenPixels = size_t(kScreenWidth) * kScreenHeight;

// Which half of the text mode's blink cycles to draw. Screenshots use the "on" halves: the
// cursor shows, and characters with the blink bit show.
struct BlinkPhase {
  bool cursorOn = true;
  bool charactersOn = true;
};

// The BIOS mode byte at 0040:0049 says 80x25 colour text.
bool InTextMode(const pc::SharedBlock& s);

// The visible picture as 0xFFRRGGBB pixels, kScreenPixels of them, rows top down: graphics mode
// shows the page at the CRTC start address, text mode the text screen.
void RenderArgb(const pc::SharedBlock& s, BlinkPhase phase, uint32_t* out);
// Text mode: the page at the BIOS page offset (0040:004E) of the text buffer; the attribute's low
// nibble is the foreground, bits 4..6 the background and bit 7 blinks the character; the cursor
// (position at 0040:0050 for the active page 0040:0062, lines cursorStart..cursorEnd of the
// BIOS state, none when bit 5 of the start is set or the start comes after the end) is drawn in
// the cell's foreground.
void RenderTextScreen(const pc::SharedBlock& s, BlinkPhase phase, uint8_t* out);

// The 16 attribute indices through the palette as 0xFFRRGGBB.
std::array<uint32_t, 16> PaletteArgb(const pc::EgaState& ega);
void IndicesToArgb(const uint8_t* indices, const std::array<uint32_t, 16>& table, uint32_t* out,
                   size_t count);

}  // namespace host
