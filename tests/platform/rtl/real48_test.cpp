#include "platform/rtl/real48.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/pc/terminate.h"

namespace {

using rtl::Real48;

// The same conversions another way, through the C library's frexp, ldexp and nearbyint.
namespace by_library {

Real48 Encode(double d) {
  Real48 out{};
  if (std::isnan(d)) return out;
  if (std::isinf(d)) return Encode(std::signbit(d) ? -rtl::Real48Max() : rtl::Real48Max());
  if (d == 0.0) return out;
  int exp2 = 0;
  const double m = std::frexp(std::fabs(d), &exp2);
  double mantissa = std::nearbyint(std::ldexp(m, 40));
  int exponent = exp2 - 1 + 129;
  if (mantissa >= std::ldexp(1.0, 40)) {
    mantissa = std::ldexp(mantissa, -1);
    ++exponent;
  }
  if (exponent > 255) return Encode(std::signbit(d) ? -rtl::Real48Max() : rtl::Real48Max());
  if (exponent < 1) return out;
  uint64_t fraction = uint64_t(mantissa) & ((uint64_t(1) << 39) - 1);
  out.bytes[0] = uint8_t(exponent);
  for (int i = 1; i <= 5; ++i, fraction >>= 8) out.bytes[i] = uint8_t(fraction);
  if (std::signbit(d)) out.bytes[5] |= 0x80;
  return out;
}

double Decode(Real48 r) {
  if (r.bytes[0] == 0) return 0.0;
  uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | r.bytes[i];
  const bool negative = fraction >> 39;
  fraction &= (uint64_t(1) << 39) - 1;
  const double value = std::ldexp(double((uint64_t(1) << 39) | fraction), int(r.bytes[0]) - 129 - 39);
  return negative ? -value : value;
}

}  // namespace by_library

// Doubles of every kind: any bit pattern (not-a-number, infinities, subnormals, beyond the range),
// and values in and around the range whose dropped bits lie at, just off or all around the
// rounding point, where the exponent may carry or fall out of the range.
TEST(Real48, ConvertsAsTheLibraryDoes) {
  std::mt19937_64 random(20240611);
  const uint64_t droppedPatterns[] = {0x0000, 0x0001, 0x0FFF, 0x1000, 0x1001, 0x1FFF};
  for (int i = 0; i < 1 << 20; ++i) {
    const uint64_t any = random();
    const int field = 880 + int(random() % 290);  // exponents 880..1169 around 895..1149
    const uint64_t near = (any & 0x800FFFFFFFFFE000ull) | uint64_t(field) << 52 | droppedPatterns[i % 6];
    const uint64_t carrying = near | 0x000FFFFFFFFFE000ull;
    for (const uint64_t bits : {any, near, carrying}) {
      const double d = std::bit_cast<double>(bits);
      const Real48 r = by_library::Encode(d);
      ASSERT_EQ(rtl::ToReal48Saturating(d), r) << std::hex << bits;
      ASSERT_EQ(std::bit_cast<uint64_t>(rtl::RoundedToReal48(d)), std::bit_cast<uint64_t>(by_library::Decode(r)))
          << std::hex << bits;
    }
  }
}

TEST(Real48, DecodesAsTheLibraryDoes) {
  std::mt19937_64 random(20240612);
  for (int i = 0; i < 1 << 20; ++i) {
    const uint64_t bits = random();
    Real48 r;
    for (int k = 0; k < 6; ++k) r.bytes[size_t(k)] = uint8_t(bits >> (8 * k));
    if (i % 64 == 0) r.bytes[0] = uint8_t(i / 64 % 3);  // the smallest exponents and 0 with any fraction
    const double d = rtl::ToDouble(r);
    ASSERT_EQ(std::bit_cast<uint64_t>(d), std::bit_cast<uint64_t>(by_library::Decode(r))) << std::hex << bits;
  }
}

TEST(Real48, KnownEncodings) {
  struct Case {
    double value;
    Real48 bytes;
  };
  const Case cases[] = {
      {0.0, {{0, 0, 0, 0, 0, 0}}},
      {1.0, {{0x81, 0, 0, 0, 0, 0}}},
      {-1.0, {{0x81, 0, 0, 0, 0, 0x80}}},
      {2.0, {{0x82, 0, 0, 0, 0, 0}}},
      {0.5, {{0x80, 0, 0, 0, 0, 0}}},
      {1.5, {{0x81, 0, 0, 0, 0, 0x40}}},
      {10.0, {{0x84, 0, 0, 0, 0, 0x20}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rtl::ToReal48(c.value), c.bytes) << c.value;
    EXPECT_EQ(rtl::ToDouble(c.bytes), c.value) << c.value;
  }
}

TEST(Real48, RoundTripsWithinItsPrecision) {
  const double values[] = {0.0, 1.0, -1.0, 0.3, 1e10, 1e-10, -12345.678, rtl::Real48Max(),
                           rtl::Real48MinPositive(), -rtl::Real48Max()};
  for (double v : values) {
    const double back = rtl::ToDouble(rtl::ToReal48(v));
    EXPECT_NEAR(back, v, std::fabs(v) * std::ldexp(1.0, -39)) << v;
    // A value that came from a Real48 goes back to the same bytes.
    EXPECT_EQ(rtl::ToReal48(back), rtl::ToReal48(v)) << v;
  }
  EXPECT_EQ(rtl::ToDouble(rtl::ToReal48(rtl::Real48Max())), rtl::Real48Max());
  EXPECT_EQ(rtl::ToDouble(rtl::ToReal48(rtl::Real48MinPositive())), rtl::Real48MinPositive());
}

TEST(Real48, RoundsToNearestTiesToEven) {
  const double ulp = std::ldexp(1.0, -39);  // one unit of the fraction at exponent 0
  // Halfway between 1 and 1 + ulp goes to the even one (1); halfway above 1 + ulp goes up.
  EXPECT_EQ(rtl::ToDouble(rtl::ToReal48(1.0 + ulp / 2)), 1.0);
  EXPECT_EQ(rtl::ToDouble(rtl::ToReal48(1.0 + 3 * ulp / 2)), 1.0 + 2 * ulp);
  EXPECT_EQ(rtl::ToDouble(rtl::ToReal48(1.0 + ulp * 0.75)), 1.0 + ulp);
  // Rounding up can carry into the exponent.
  EXPECT_EQ(rtl::ToDouble(rtl::ToReal48(2.0 - ulp / 4)), 2.0);
}

TEST(Real48, BeyondTheRange) {
  EXPECT_THROW(rtl::ToReal48(1e39), pc::ProgramTerminate);
  EXPECT_THROW(rtl::ToReal48(NAN), pc::ProgramTerminate);
  try {
    rtl::ToReal48(INFINITY);
  } catch (const pc::ProgramTerminate& t) {
    EXPECT_EQ(t.code, 205);
    EXPECT_TRUE(t.runtimeError);
  }
  EXPECT_EQ(rtl::ToDouble(rtl::ToReal48Saturating(1e39)), rtl::Real48Max());
  EXPECT_EQ(rtl::ToDouble(rtl::ToReal48Saturating(-INFINITY)), -rtl::Real48Max());
  EXPECT_EQ(rtl::ToDouble(rtl::ToReal48Saturating(NAN)), 0.0);
  EXPECT_EQ(rtl::ToDouble(rtl::ToReal48(1e-40)), 0.0);  // underflow
}

// Halves, values next to them and whole numbers around the 32-bit limits.
TEST(Real48, RoundsAsTheLibraryDoes) {
  std::mt19937_64 random(20240613);
  for (int i = 0; i < 1 << 20; ++i) {
    const double whole = double(int64_t(random() % 6'000'000'001) - 3'000'000'000);
    const double half = whole + (i % 2 ? 0.5 : -0.5);
    for (const double d : {half, std::nextafter(half, 0.0), std::nextafter(half, INFINITY), whole,
                           std::ldexp(double(random() >> 11), -int(random() % 64))}) {
      const double v = std::round(d);
      const int32_t saturated = v >= 2147483647.0 ? INT32_MAX : v <= -2147483648.0 ? INT32_MIN : int32_t(v);
      ASSERT_EQ(rtl::RoundSaturating(d), saturated) << d;
    }
  }
}

TEST(Real48, RoundAndTrunc) {
  EXPECT_EQ(rtl::Round(2.5), 3);
  EXPECT_EQ(rtl::Round(-2.5), -3);
  EXPECT_EQ(rtl::Round(2.4999), 2);
  EXPECT_EQ(rtl::Trunc(-2.9), -2);
  EXPECT_THROW(rtl::Round(3e9), pc::ProgramTerminate);
  EXPECT_THROW(rtl::Trunc(-3e9), pc::ProgramTerminate);
  EXPECT_EQ(rtl::RoundSaturating(3e9), 2147483647);
  EXPECT_EQ(rtl::TruncSaturating(-3e9), -2147483647 - 1);
  EXPECT_EQ(rtl::RoundSaturating(NAN), 0);
}

}  // namespace
