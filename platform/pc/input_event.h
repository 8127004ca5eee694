#pragma once
// One input event from the host, as the monitors queue it for the machine.

#include <cstdint>

#include "platform/pc/time.h"

namespace pc {

enum class InputKind : uint8_t {
  KeyDown,
  KeyUp,
  Pointer,  // the pointer moved or a button changed
};

struct InputEvent {
  Time due;
  InputKind kind;
  uint8_t scan;      // BIOS scan code
  uint8_t character; // CP866 character, 0 for none
  uint8_t modifier;  // shift-flag bit of 0040:0017 this key drives (Shift, Ctrl, Alt), else 0
  int16_t x, y;      // pointer, screen pixels
  uint8_t buttons;   // pointer buttons: bit 0 left, bit 1 right
};

}  // namespace pc
