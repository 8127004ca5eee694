#pragma once
// Numbers between the variable files and the script variables. The files carry 6-byte reals; a
// variable receives the value converted to its own kind and width, so nothing is ever written
// beyond it. An array exchanges its first element (the one at its address).

#include <cstdint>
#include <optional>

#include "exercises/runtime/state_block.h"
#include "platform/rtl/real48.h"

namespace exercise {

// Stores the value into the variable at `at`: a real as it is; an int16 rounded (halves away
// from zero) when it lies in -32768..32767; a boolean when it rounds to 0 or 1; a character when
// it rounds to 0..255. False, and nothing stored, when the value does not fit or the variable is
// a string.
bool StoreNumber(uint8_t* at, ScalarKind kind, rtl::Real48 value);

// The variable's value as a number; nothing for a string.
std::optional<double> ReadNumber(const uint8_t* at, ScalarKind kind);

}  // namespace exercise
