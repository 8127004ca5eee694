/*
 * Converts between double and the 6-byte real by splitting and rebuilding exponent and fraction,
 * and turns doubles into 32-bit integers. Encode does the packing and only reports a misfit; its
 * callers choose between a run-time error and a substitute value. The integer conversions divide
 * the same way, into raising and clamping forms.
 */
#include "platform/rtl/real48.h"

#include <cmath>
#include <limits>

#include "platform/rtl/run_error.h"

namespace rtl {
namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;

enum class Fit { Ok, Overflow, NotANumber };

// Until the last step out is all zero bytes, the value 0, so it is usable after every early
// return. 1.0 splits into 0.5 * 2^1 and gets exponent byte 129 with a zero fraction.
Fit Encode(double d, Real48& out) {
  out = Real48{};
  if (std::isnan(d)) return Fit::NotANumber;
  if (std::isinf(d)) return Fit::Overflow;
  if (d == 0.0) return Fit::Ok;
  const bool negative = std::signbit(d);
  int exp2 = 0;
  // |d| = m * 2^exp2 with 0.5 <= m < 1, so the Real48 exponent is exp2 - 1 + bias.
  const double m = std::frexp(std::fabs(d), &exp2);
  // 40 significant bits: the implicit one and 39 fraction bits; the rest rounds to even.
  const double scaled = std::ldexp(m, kFractionBits + 1);
  double mantissa = std::nearbyint(scaled);  // the default rounding mode rounds ties to even
  int exponent = exp2 - 1 + kBias;
  // Rounding can carry up to 2^40, one bit too many; halving it and raising the exponent keeps the
  // value. This precedes the range checks because the carry can turn exponent 255 into 256.
  if (mantissa >= std::ldexp(1.0, kFractionBits + 1)) {
    mantissa = std::ldexp(mantissa, -1);
    ++exponent;
  }
  if (exponent > 255) return Fit::Overflow;
  if (exponent < 1) return Fit::Ok;  // below the smallest value: 0
  // The mask drops the implicit bit; the 39 bits left keep the top bit of byte 5 free for the
  // sign.
  uint64_t fraction = uint64_t(mantissa) & ((uint64_t(1) << kFractionBits) - 1);
  out.bytes[0] = uint8_t(exponent);
  for (int i = 1; i <= 5; ++i) {
    out.bytes[i] = uint8_t(fraction & 0xFF);
    fraction >>= 8;
  }
  if (negative) out.bytes[5] |= 0x80;
  return Fit::Ok;
}

}  // namespace

double ToDouble(Real48 r) {
  if (r.bytes[0] == 0) return 0.0;
  uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | r.bytes[i];
  const bool negative = fraction & (uint64_t(1) << kFractionBits);
  fraction &= (uint64_t(1) << kFractionBits) - 1;
  const double mantissa = double((uint64_t(1) << kFractionBits) | fraction);
  // The mantissa is an integer with its leading bit at 2^39, so the scale also takes off 39:
  // exponent byte 129 and fraction 0 give 2^39 * 2^-39 = 1.
  const double value = std::ldexp(mantissa, int(r.bytes[0]) - kBias - kFractionBits);
  return negative ? -value : value;
}

Real48 ToReal48(double d) {
  Real48 r;
  if (Encode(d, r) != Fit::Ok) RunError(205);
  return r;
}

Real48 ToReal48Saturating(double d) {
  Real48 r;
  switch (Encode(d, r)) {
    case Fit::Ok:
      return r;
    case Fit::NotANumber:
      return Real48{};
    case Fit::Overflow:
      break;
  }
  // The largest value encodes exactly, without a carry, so this second call cannot overflow.
  Encode(std::signbit(d) ? -Real48Max() : Real48Max(), r);
  return r;
}

// All 40 mantissa bits set under exponent byte 255: (2^40 - 1) * 2^87.
double Real48Max() { return std::ldexp(std::ldexp(1.0, kFractionBits + 1) - 1.0, 255 - kBias - kFractionBits); }

double Real48MinPositive() { return std::ldexp(1.0, 1 - kBias); }

namespace {

bool FitsInt32(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

double RoundHalfAway(double d) { return std::round(d); }

int32_t Saturate(double v) {
  // Both comparisons below are false for not a number, which would then reach a cast with no
  // defined result.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

}  // namespace

int32_t Round(double d) {
  const double v = RoundHalfAway(d);
  // Checked after rounding: 2147483647.4 still fits, 2147483647.5 becomes 2147483648 and is error
  // 207.
  if (!FitsInt32(v)) RunError(207);
  return int32_t(v);
}

int32_t Trunc(double d) {
  const double v = std::trunc(d);
  if (!FitsInt32(v)) RunError(207);
  return int32_t(v);
}

int32_t RoundSaturating(double d) { return Saturate(RoundHalfAway(d)); }

int32_t TruncSaturating(double d) { return Saturate(std::trunc(d)); }

}  // namespace rtl
