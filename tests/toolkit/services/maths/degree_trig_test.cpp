/*
 * Checks the whole-degree trigonometry against the 91-entry cosine table it rests on. The suite
 * builds CosTable once, compares it with std::cos, then expects CosDeg and SinDeg to return
 * exactly a table entry, changed at most in sign. ArcSinDeg is tested by itself, with real
 * arguments and whole-degree results.
 */
#include "toolkit/services/maths/degree_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace toolkit;

class DegreeTrig : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BuildCosTable(); }

  static rtl::Real48 Negated(rtl::Real48 r) { return rtl::ToReal48(-rtl::ToDouble(r)); }
};

TEST_F(DegreeTrig, Table) {
  EXPECT_EQ(CosTable[0], rtl::ToReal48(1.0));
  // cos of the 6-byte approximation of pi/2: very near 0, not 0.
  EXPECT_GT(rtl::ToDouble(CosTable[90]), 0.0);
  EXPECT_LT(rtl::ToDouble(CosTable[90]), 1e-11);
  for (int i = 0; i <= 90; ++i)
    EXPECT_NEAR(rtl::ToDouble(CosTable[i]), std::cos(i * std::numbers::pi / 180), 1e-11) << i;
}

// Each case names the table entry and the sign its angle folds to. 200 is 180 + 20, so its cosine
// is entry 20 negated; -32768 is -91 * 360 - 8, so its cosine is entry 8 unchanged.
TEST_F(DegreeTrig, QuadrantsFromTheTable) {
  const struct {
    const char* what;
    rtl::Real48 (*function)(int16_t);
    int16_t degrees;
    int entry;
    bool negative;
  } cases[] = {
      {"cos", CosDeg, 0, 0, false},
      {"cos", CosDeg, 60, 60, false},
      {"cos", CosDeg, -60, 60, false},
      {"cos", CosDeg, 90, 90, true},
      {"cos", CosDeg, 450, 90, true},
      {"cos", CosDeg, 120, 60, true},
      {"cos", CosDeg, 200, 20, true},
      {"cos", CosDeg, 300, 60, false},
      {"cos", CosDeg, -32768, 8, false},
      {"sin", SinDeg, 30, 60, false},
      {"sin", SinDeg, -30, 60, true},
      {"sin", SinDeg, -390, 60, true},
      {"sin", SinDeg, 0, 90, false},
      {"sin", SinDeg, 90, 0, false},
      {"sin", SinDeg, 150, 60, false},
      {"sin", SinDeg, 200, 70, true},
      {"sin", SinDeg, 300, 30, true},
      {"sin", SinDeg, -200, 70, false},
  };
  for (const auto& c : cases) {
    const rtl::Real48 entry = CosTable[c.entry];
    EXPECT_EQ(c.function(c.degrees), c.negative ? Negated(entry) : entry) << c.what << "(" << c.degrees << ")";
  }
}

// Arguments outside -1..1 are no error: the result is 89 with the sign of the argument, however
// large that is.
TEST_F(DegreeTrig, ArcSine) {
  const struct {
    double x;
    int16_t degrees;
  } cases[] = {
      {0.5, 30},     {0.7071, 45}, {0.866, 60}, {0.9, 65},
      {0.0, 1},      {-0.0005, -1},  // the search never reaches 0
      {1.0, 88},     {-1.0, -88},    // the tolerance stops the search at 2 degrees
      {2.0, 89},     {1.001, 89},  {1e30, 89}, {-2.0, -89},
  };
  for (const auto& c : cases) EXPECT_EQ(ArcSinDeg(rtl::ToReal48(c.x)), c.degrees) << c.x;
}

}  // namespace
