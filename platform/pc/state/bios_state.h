#pragma once
// What the BIOS keeps outside its data area at 0040:0000 (which lies in low memory).

#include <cstdint>

namespace pc {

struct BiosState {
  // The key event the keyboard controller holds for INT 09h.
  uint8_t keyScan;      // BIOS scan code
  uint8_t keyChar;      // CP866 character, 0 for none
  uint8_t keyRelease;   // 1: the key went up
  uint8_t keyModifier;  // for modifier keys: which shift bit of 0040:0017 it drives (0 = none)
  // The text cursor's first and last line in the 14-line cell, for the monitors; cursorStart
  // 20h: the cursor is hidden. Its cell is the active page's cursor position (0040:0050).
  uint8_t cursorStart, cursorEnd;
};

}  // namespace pc
