#include "platform/rtl/real48.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/pc/terminate.h"

namespace {

using rtl::Real48;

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
