#pragma once
// The BIOS's services inside the module: the handlers behind the vectors and their helpers.

#include <cstdint>

#include "platform/bios/bios.h"

namespace bios {

inline uint16_t LowWord(const pc::SharedBlock& s, uint32_t at) {
  return uint16_t(s.low[at] | s.low[at + 1] << 8);
}
inline void SetLowWord(pc::SharedBlock& s, uint32_t at, uint16_t value) {
  s.low[at] = uint8_t(value);
  s.low[at + 1] = uint8_t(value >> 8);
}
inline uint32_t LowDword(const pc::SharedBlock& s, uint32_t at) {
  return LowWord(s, at) | uint32_t(LowWord(s, at + 2)) << 16;
}
inline void SetLowDword(pc::SharedBlock& s, uint32_t at, uint32_t value) {
  SetLowWord(s, at, uint16_t(value));
  SetLowWord(s, at + 2, uint16_t(value >> 16));
}

void TimerInterrupt(pc::Machine& m);                 // INT 08h
void KeyboardInterrupt(pc::Machine& m);              // INT 09h
void KeyboardService(pc::Machine& m, pc::Regs& r);   // INT 16h
void VideoService(pc::Machine& m, pc::Regs& r);      // INT 10h

// INT 10h AH=00h: AL the mode, bit 7 set to keep video memory. Other modes than 3 and 10h are
// not set.
void SetMode(pc::Machine& m, uint8_t al);

// Character cells of the current mode: B800h text, or 8 x 14 glyphs in the planes in mode 10h,
// where the attribute is the colour (bit 7: XOR onto what is there).
struct Window {
  int top, left, bottom, right;  // cells, inclusive
};
void SetCursor(pc::Machine& m, uint8_t page, uint8_t column, uint8_t row);
// Writes count cells from the cursor of the page on, without moving the cursor; text mode keeps
// each cell's attribute unless withAttribute.
void WriteCells(pc::Machine& m, uint8_t page, uint8_t character, uint8_t attribute, uint16_t count,
                bool withAttribute);
// Lines 0 (or more than the window holds) clears the window; fill is the attribute or colour.
void Scroll(pc::Machine& m, uint8_t page, Window w, int lines, bool up, uint8_t fill);
void Teletype(pc::Machine& m, uint8_t character, uint8_t colour);

}  // namespace bios
