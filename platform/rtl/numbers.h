#pragma once
// Numbers to text and back, as the language's Str and Val write and read them.
//
// Val skips leading blanks and then takes the whole rest of the text as one number. It returns 0
// on success, else the 1-based position of the first character that does not fit (the length
// plus one when the text ends where more was needed); the variable is then left unchanged.
//
// Integers: an optional sign, then decimal digits or '$' and hexadecimal digits (either case).
// A decimal value beyond the type's range fails at the digit that leaves it; a hexadecimal one
// is a bit pattern of the type's width ("$FFFF" is -1 in 16 bits) and fails at the digit that
// needs more bits.
//
// Reals: an optional sign, digits, an optional fraction ('.' and at least one digit) and an
// optional exponent ('E' or 'e', an optional sign, digits). A value beyond the range of the 6-byte
// real fails at the position just past the text; one below its smallest value reads as 0.
//
// Str writes a real as a 6-byte real holds it, with at most 12 significant digits (the real's
// precision; further digits are zeros), rounding halves away from zero:
// - Str(x): scientific in 17 characters, " 1.2345678900E+01" (a blank or '-', one digit, ten
//   decimals, an exponent of a sign and two digits);
// - Str(x, w): scientific with w - 7 decimals (1 to 10), right-aligned in w;
// - Str(x, w, d) with d >= 0: fixed with d decimals, right-aligned in w.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/real48.h"

namespace rtl {

int Val(std::string_view s, int32_t& value);
int Val(std::string_view s, int16_t& value);
int Val(std::string_view s, double& value);
int Val(std::string_view s, Real48& value);

// Right-aligned in width characters (no padding when the number is longer); at most 255.
std::string Str(int32_t value, int width = 0);

constexpr int kScientific = -1;
constexpr int kRealWidth = 17;
std::string Str(double value, int width = kRealWidth, int decimals = kScientific);

}  // namespace rtl
