#pragma once
// The driver state as functions 16h and 17h save and restore it in a program's buffer: a
// signature, then the driver's settings and counters as little-endian words. The host pointer
// and the buttons held are the hardware's, not part of it; nor is the pointer's background.

#include <cstdint>

#include "platform/pc/state/mouse_state.h"

namespace mouse {

uint16_t SavedStateSize();
void SaveState(const pc::MouseDriverState& s, uint8_t* out);  // SavedStateSize() bytes
// False, and nothing changed, when the buffer does not hold a saved state.
bool RestoreState(const uint8_t* in, pc::MouseDriverState& s);

}  // namespace mouse
