/*
 * Checks the conversions between numbers and text in both directions. Val returns 0 on success or
 * a position counted from 1 on failure, and a failure leaves the variable as it was; the tests
 * preset it to a marker value to see that. Str pads on the left to a minimum width and never cuts
 * a number that is longer. Reals pass through the 48-bit format, which limits their range and
 * their digits.
 */
#include "platform/rtl/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ValInteger, AcceptedForms) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Hexadecimal may fill all 32 bits and is then taken as two's complement, so $FFFFFFFF is -1,
  // while decimal must stay within the signed range.
  const Case cases[] = {
      {"0", 0},
      {"123", 123},
      {"  +42", 42},
      {"-17", -17},
      {"$1F", 31},
      {"$ff", 255},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"0000000000012", 12},
  };
  for (const auto& c : cases) {
    int32_t v = 99;
    EXPECT_EQ(rtl::Val(c.text, v), 0) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST(ValInteger, ErrorPositionsLeaveTheVariable) {
  struct Case {
    const char* text;
    int code;
  };
  // The code is the position of the character that cannot be accepted: 3 for the a in 12a, and one
  // past the end when the text stops too early, as 4 for three spaces. On overflow it is the digit
  // that leaves the range, so 99999999999 fails at its tenth digit, not its eleventh.
  const Case cases[] = {
      {"", 1},          {"   ", 4},         {"-", 2},          {"+x", 2},        {"12a", 3},
      {"12 ", 3},       {"1.5", 2},        {"$", 2},          {"$1G", 3},       {"x1", 1},
      {"2147483648", 10}, {"-2147483649", 11}, {"$100000000", 10}, {"99999999999", 10}, {"- 1", 2},
  };
  for (const auto& c : cases) {
    int32_t v = 99;
    EXPECT_EQ(rtl::Val(c.text, v), c.code) << c.text;
    EXPECT_EQ(v, 99) << c.text;
  }
}

TEST(ValInteger, SixteenBitRange) {
  int16_t v = 0;
  EXPECT_EQ(rtl::Val("32767", v), 0);
  EXPECT_EQ(v, 32767);
  EXPECT_EQ(rtl::Val("-32768", v), 0);
  EXPECT_EQ(v, -32768);
  EXPECT_EQ(rtl::Val("$FFFF", v), 0);
  EXPECT_EQ(v, -1);
  // A new marker value: both refused texts below must leave it at 5.
  v = 5;
  EXPECT_EQ(rtl::Val("32768", v), 5);
  EXPECT_EQ(rtl::Val("$10000", v), 6);
  EXPECT_EQ(v, 5);
}

TEST(StrInteger, WidthRightAligns) {
  EXPECT_EQ(rtl::Str(42), "42");
  EXPECT_EQ(rtl::Str(-42, 6), "   -42");
  EXPECT_EQ(rtl::Str(123456, 3), "123456");
  // The width is capped at 255.
  EXPECT_EQ(rtl::Str(7, 1000).size(), 255u);
}

TEST(IntegerRoundTrip, StrThenVal) {
  for (int32_t v : {0, 1, -1, 32767, -32768, 65535, 2147483647, -2147483647 - 1}) {
    int32_t back = 0;
    EXPECT_EQ(rtl::Val(rtl::Str(v, 12), back), 0) << v;
    EXPECT_EQ(back, v);
  }
}

TEST(StrReal, DefaultScientificForm) {
  struct Case {
    double value;
    const char* text;
  };
  // The first column is a minus or a space, followed by one digit and ten decimals. 9.99999999999
  // has one digit too many for that, so rounding carries and raises the exponent.
  const Case cases[] = {
      {1.0, " 1.0000000000E+00"},
      {0.0, " 0.0000000000E+00"},
      {-1.0, "-1.0000000000E+00"},
      {12.345678900, " 1.2345678900E+01"},
      {0.3, " 3.0000000000E-01"},
      {1e10, " 1.0000000000E+10"},
      {-1e-10, "-1.0000000000E-10"},
      {9.99999999999, " 1.0000000000E+01"},  // rounds up into the next power of ten
      {123456789012.0, " 1.2345678901E+11"},
      {rtl::Real48Max(), " 1.7014118346E+38"},
      {rtl::Real48MinPositive(), " 2.9387358771E-39"},
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::Str(c.value), c.text) << c.value;
}

TEST(StrReal, ScientificWidths) {
  // The width decides the decimals: sign, digit, point and four exponent characters take 7 of the
  // 10, leaving 3. Beyond ten decimals the extra width becomes leading spaces, as in the width of
  // 20 below.
  EXPECT_EQ(rtl::Str(1.5, 10), " 1.500E+00");
  EXPECT_EQ(rtl::Str(1.5, 8), " 1.5E+00");
  EXPECT_EQ(rtl::Str(1.5, 0), " 1.5E+00");   // at least one decimal
  EXPECT_EQ(rtl::Str(-2.25, 9), "-2.25E+00");
  EXPECT_EQ(rtl::Str(1.0, 20), "    1.0000000000E+00");
  EXPECT_EQ(rtl::Str(0.96, 8), " 9.6E-01");
  EXPECT_EQ(rtl::Str(9.96, 8), " 1.0E+01");
}

TEST(StrReal, FixedForms) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  // Halves round away from zero, not to the even digit, so 2.5 gives 3. A negative value that
  // rounds to zero loses its sign, as -0.001 does.
  const Case cases[] = {
      {3.14159, 0, 2, "3.14"},
      {3.14159, 8, 3, "   3.142"},
      {2.5, 0, 0, "3"},
      {-2.5, 0, 0, "-3"},
      {0.125, 0, 2, "0.13"},   // an exact half rounds away from zero
      {-0.125, 0, 2, "-0.13"},
      {0.3, 1, 5, "0.30000"},
      {0.3, 0, 15, "0.300000000000000"},  // beyond the real's twelve digits: zeros
      {-0.001, 0, 2, "0.00"},
      {99.996, 6, 2, "100.00"},
      {1e10, 3, 0, "10000000000"},
      {1234.5, 3, 0, "1235"},
      {0.0, 5, 1, "  0.0"},
      {0.0004, 0, 3, "0.000"},
      {0.0625, 0, 3, "0.063"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rtl::Str(c.value, c.width, c.decimals), c.text) << c.value << ":" << c.width << ":" << c.decimals;
}

TEST(ValReal, AcceptedFormsAndErrors) {
  double v = 0;
  EXPECT_EQ(rtl::Val("   -12.5E+1", v), 0);
  EXPECT_EQ(v, -125.0);
  EXPECT_EQ(rtl::Val("7", v), 0);
  EXPECT_EQ(v, 7.0);
  EXPECT_EQ(rtl::Val("1e-3", v), 0);
  EXPECT_EQ(v, rtl::ToDouble(rtl::ToReal48(0.001)));  // as a real holds it
  EXPECT_EQ(rtl::Val("+0.5", v), 0);
  EXPECT_EQ(v, 0.5);
  // Too small is not an error: the result is zero, whereas too large is refused in the cases
  // below.
  EXPECT_EQ(rtl::Val("1E-60", v), 0);  // below the smallest real
  EXPECT_EQ(v, 0.0);

  struct Case {
    const char* text;
    int code;
  };
  // A point needs a digit on both sides and an E needs digits after it. A value out of range is
  // reported one past the end, unlike with integers: 1E39 has four characters and gives 5.
  const Case errors[] = {
      {"", 1}, {"  ", 3}, {".5", 1}, {"-.5", 2}, {"1.", 3}, {"1.E5", 3}, {"1.2x", 4}, {"1E", 3},
      {"1E+", 4}, {"abc", 1}, {"1.5 ", 4}, {"1E39", 5}, {"-2E38", 6}, {"1E999999", 9}, {"$10", 1},
  };
  for (const auto& c : errors) {
    double w = 42;
    EXPECT_EQ(rtl::Val(c.text, w), c.code) << c.text;
    EXPECT_EQ(w, 42.0) << c.text;
  }
}

TEST(RealRoundTrip, ValReadsWhatStrWrites) {
  const double values[] = {0.0,   1.0,     -1.0,  0.3,    1e10,   1e-10,   -123.456, 2.0 / 3.0,
                           1e-38, 1.7e38,  12345678.9, 0.5, -99.995, 42.0, 6.02e23};
  for (double x : values) {
    // Pairs of width and decimals, with kScientific in place of the decimals choosing the exponent
    // form.
    const int forms[][2] = {{rtl::kRealWidth, rtl::kScientific}, {10, rtl::kScientific}, {0, 2}, {12, 5}, {0, 0}};
    for (const auto& f : forms) {
      const std::string text = rtl::Str(x, f[0], f[1]);
      double back = 0;
      ASSERT_EQ(rtl::Val(text, back), 0) << text;
      // Compares text with text, since a form such as two decimals drops digits and the number
      // itself need not come back.
      EXPECT_EQ(rtl::Str(back, f[0], f[1]), text) << x;
      if (f[1] == rtl::kScientific && f[0] == rtl::kRealWidth) {
        // Only the full-width form keeps enough digits to compare values. Its ten decimals put the
        // rounding error within 5e-11 of the value, inside the tolerance; for 0.0 the tolerance is
        // zero and the match must be exact.
        EXPECT_NEAR(back, rtl::ToDouble(rtl::ToReal48(x)), std::fabs(x) * 1e-10) << text;
      }
    }
  }
}

}  // namespace
