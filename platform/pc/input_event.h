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
  // The key as the BIOS buffer stores it, with the modifiers already applied by the monitor
  // (Ctrl+letter is its control code, Alt+letter character 0, Shift+grey arrow character 0 and
  // the arrow's scan code). Ctrl-Break is scan 46h with character 0 while Ctrl is held.
  uint8_t scan;      // BIOS scan code
  uint8_t character; // CP866 character, 0 for none
  // For a modifier key, its bit of the shift flags at 0040:0017: 01h right Shift, 02h left Shift,
  // 04h Ctrl, 08h Alt are held while the key is down; 10h Scroll Lock, 20h Num Lock, 40h Caps
  // Lock toggle at each key-down. 0 for every other key. A modifier key puts nothing into the
  // keyboard buffer.
  uint8_t modifier;
  int16_t x, y;      // pointer, screen pixels
  uint8_t buttons;   // pointer buttons: bit 0 left, bit 1 right
};

}  // namespace pc
