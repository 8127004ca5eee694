#pragma once
// The 6-byte real of every file and most computations. Byte 0 is the exponent biased by 129
// (0 means the value 0); bytes 1..5 hold the 39-bit fraction, least significant byte first,
// with the leading 1 implicit; the top bit of byte 5 is the sign.

#include <array>
#include <cstdint>

namespace rtl {

struct Real48 {
  std::array<uint8_t, 6> bytes{};

  friend bool operator==(const Real48&, const Real48&) = default;
};
static_assert(sizeof(Real48) == 6);

// Exact: every Real48 is a double.
double ToDouble(Real48 r);

// Rounds to nearest, ties to even. A value beyond the range (or not a number) is run-time
// error 205; a value too small for the range becomes 0.
Real48 ToReal48(double d);

// As ToReal48, for callers that must go on: beyond the range gives the largest value of that
// sign, not a number gives 0.
Real48 ToReal48Saturating(double d);

// ToDouble(ToReal48Saturating(d)) in one step: d as the nearest Real48 holds it.
double RoundedToReal48(double d);

// Largest and smallest positive values a Real48 holds.
double Real48Max();
double Real48MinPositive();

// Round (halves away from zero) and Trunc to a 32-bit integer; beyond it is run-time error 207.
int32_t Round(double d);
int32_t Trunc(double d);
// The same, saturating at the 32-bit limits (not a number gives 0).
int32_t RoundSaturating(double d);
int32_t TruncSaturating(double d);

}  // namespace rtl
