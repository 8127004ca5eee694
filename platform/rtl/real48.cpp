#include "platform/rtl/real48.h"

#include <bit>
#include <cmath>
#include <limits>

#include "platform/rtl/run_error.h"

namespace rtl {
namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
// A double: sign, 11 exponent bits biased by 1023, 52 fraction bits.
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleBias = 1023;
constexpr int kDroppedBits = kDoubleFractionBits - kFractionBits;
constexpr uint64_t kFractionMask = (uint64_t(1) << kFractionBits) - 1;
constexpr uint64_t kSignBit = uint64_t(1) << 63;
constexpr uint64_t kInfinityBits = uint64_t(0x7FF) << kDoubleFractionBits;

enum class Fit { Ok, Overflow, NotANumber };

// The bits of a double's magnitude (a number, not NaN) with its 53-bit significand rounded to the
// real's 40 (ties to even): a carry out of the fraction moves the exponent on, as it should.
uint64_t RoundedMagnitude(uint64_t magnitude) {
  const uint64_t dropped = (uint64_t(1) << kDroppedBits) - 1;
  return (magnitude + (dropped >> 1) + ((magnitude >> kDroppedBits) & 1)) & ~dropped;
}

// The real's exponent byte for rounded magnitude bits; below 1 the real is 0, above 255 it
// overflows.
int Real48Exponent(uint64_t rounded) { return int(rounded >> kDoubleFractionBits) - kDoubleBias + kBias; }

Fit Encode(double d, Real48& out) {
  out = Real48{};
  const uint64_t bits = std::bit_cast<uint64_t>(d);
  const uint64_t magnitude = bits & ~kSignBit;
  if (magnitude >= kInfinityBits) return magnitude > kInfinityBits ? Fit::NotANumber : Fit::Overflow;
  const uint64_t rounded = RoundedMagnitude(magnitude);
  const int exponent = Real48Exponent(rounded);
  if (exponent > 255) return Fit::Overflow;
  if (exponent < 1) return Fit::Ok;  // zero, or below the smallest value: 0
  uint64_t fraction = (rounded >> kDroppedBits) & kFractionMask;
  out.bytes[0] = uint8_t(exponent);
  for (int i = 1; i <= 5; ++i) {
    out.bytes[i] = uint8_t(fraction & 0xFF);
    fraction >>= 8;
  }
  if (bits & kSignBit) out.bytes[5] |= 0x80;
  return Fit::Ok;
}

}  // namespace

double ToDouble(Real48 r) {
  if (r.bytes[0] == 0) return 0.0;
  uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | r.bytes[i];
  const uint64_t sign = fraction >> kFractionBits;
  const uint64_t field = uint64_t(r.bytes[0] - kBias + kDoubleBias);
  return std::bit_cast<double>(sign << 63 | field << kDoubleFractionBits | (fraction & kFractionMask) << kDroppedBits);
}

double RoundedToReal48(double d) {
  const uint64_t bits = std::bit_cast<uint64_t>(d);
  const uint64_t sign = bits & kSignBit, magnitude = bits & ~kSignBit;
  if (magnitude > kInfinityBits) return 0.0;  // not a number
  const uint64_t rounded = RoundedMagnitude(magnitude);
  const int exponent = Real48Exponent(rounded);
  if (exponent < 1) return 0.0;
  if (exponent > 255) return std::bit_cast<double>(sign | std::bit_cast<uint64_t>(Real48Max()));
  return std::bit_cast<double>(sign | rounded);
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

// Halves away from zero. Within the 32-bit range by the integer conversion, whose remainder is
// exact there; beyond it by the library.
double RoundHalfAway(double d) {
  if (!(std::fabs(d) < 2147483648.0)) return std::round(d);
  const double truncated = double(int64_t(d));
  const double rest = d - truncated;
  if (rest >= 0.5) return truncated + 1;
  if (rest <= -0.5) return truncated - 1;
  return truncated;
}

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
