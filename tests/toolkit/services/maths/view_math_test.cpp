/*
 * Exercises the conversions between world and screen coordinates, the 8.8 fixed-point helpers and
 * the oblique depth offset. The conversions take scale and origin from the global ViewState, so a
 * case sets the view first and then converts. The oblique functions work on another shared record,
 * ObliqueProjection, which holds its cosine, sine and factor as multiples of 1/256. The expected
 * values pin down rounding, 16-bit wrapping and saturation exactly, because a result one unit off
 * would shift drawn points.
 */
#include "toolkit/services/maths/view_math.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace toolkit;

// Every test starts from the start-up view and restores it afterwards.
class ViewMath : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both steps are needed: the assignment resets scale and origin, and InitViewMath brings back
    // the oblique axis that some tests change.
    ViewState = ViewStateRecord{};
    InitViewMath();
  }
  void TearDown() override {
    ViewState = ViewStateRecord{};
    InitViewMath();
  }

  // The scale is narrowed to a 6-byte real here, and the rounding cases for 1/14 and 0.4 depend on
  // that.
  static void SetView(double scale, int16_t originX, int16_t originY) {
    ViewState.Scale = rtl::ToReal48(scale);
    ViewState.OriginX = originX;
    ViewState.OriginY = originY;
  }
};

struct Conversion {
  const char* what;
  std::function<int16_t(int16_t)> convert;
  double scale;
  int16_t originX;
  int16_t originY;
  int16_t in;
  int16_t out;
};

// Forward, x is (in - OriginX) * scale and y is (in + OriginY) * scale, rounded; a result beyond
// 32000 either way becomes kOffScreen. The origin step must be wider than 16 bits: -7233 - 32767
// is -40000, which would wrap to 25536 and pass as a visible point.
TEST_F(ViewMath, ForwardConversions) {
  const Conversion cases[] = {
      {"identity at the edge", WorldToScreenX, 1.0, 0, 0, 32000, 32000},
      {"identity at the negative edge", WorldToScreenX, 1.0, 0, 0, -32000, -32000},
      {"beyond the edge", WorldToScreenX, 1.0, 0, 0, 32001, kOffScreen},
      {"beyond the negative edge is +1000", WorldToScreenX, 1.0, 0, 0, -32001, kOffScreen},
      {"y beyond the edge", WorldToScreenY, 1.0, 0, 0, -32001, kOffScreen},
      {"length beyond the edge", WorldToScreenLength, 1.0, 0, 0, 32001, kOffScreen},
      {"half rounds away from zero", WorldToScreenX, 0.5, 0, 0, 3, 2},
      {"negative half rounds away from zero", WorldToScreenX, 0.5, 0, 0, -3, -2},
      {"origin subtracted from x", WorldToScreenX, 2.0, 10, 99, 15, 10},
      {"origin added to y", WorldToScreenY, 2.0, 99, 10, 15, 50},
      {"x difference in 32 bits", WorldToScreenX, 1.0, -32768, 0, 32767, kOffScreen},
      {"-40000 gives +1000", WorldToScreenX, 1.0, 32767, 0, -7233, kOffScreen},
      {"y sum in 32 bits", WorldToScreenY, 1.0, 0, 32767, 32767, kOffScreen},
      {"scaled back into range", WorldToScreenX, 0.25, -32768, 0, 32767, 16384},
      // 7 * (1/14) lies just below 0.5; the 6-byte product rounds to 0.5, which rounds up.
      {"product rounded as the real rounds it", WorldToScreenLength, 1.0 / 14, 0, 0, 7, 1},
      {"huge scale saturates off screen", WorldToScreenLength, rtl::Real48Max(), 0, 0, 2, kOffScreen},
      {"zero scale", WorldToScreenX, 0.0, 0, 0, 123, 0},
  };
  for (const auto& c : cases) {
    SetView(c.scale, c.originX, c.originY);
    EXPECT_EQ(c.convert(c.in), c.out) << c.what;
  }
}

// The origin is applied before rounding: y is 5 / 2 - 10 = -7.5, which gives -8, while rounding
// 2.5 first would give -7. There is no off-screen value in this direction; 30000 / 0.5 + 10000 =
// 70000 simply keeps its low 16 bits, 4464.
TEST_F(ViewMath, InverseConversions) {
  const Conversion cases[] = {
      {"origin added to x", ScreenToWorldX, 2.0, 10, 99, 5, 13},
      {"origin subtracted from y", ScreenToWorldY, 2.0, 99, 10, 5, -8},
      {"length rounds away from zero", ScreenToWorldLength, 2.0, 0, 0, -5, -3},
      {"no 32000 rule", ScreenToWorldLength, 0.5, 0, 0, 16001, 32002},
      {"low 16 bits", ScreenToWorldX, 0.5, 10000, 0, 30000, 70000 - 65536},
      // 1 / 0.4 lies just below 2.5; the 6-byte quotient rounds to 2.5, which rounds up.
      {"quotient rounded as the real rounds it", ScreenToWorldLength, 0.4, 0, 0, 1, 3},
      {"zero scale, zero screen value", ScreenToWorldLength, 0.0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SetView(c.scale, c.originX, c.originY);
    EXPECT_EQ(c.convert(c.in), c.out) << c.what;
  }
}

// Zero, tiny and huge scales meet the extreme origins and inputs here, so that division and
// rounding are pushed past their range. Only the absence of an exception is checked, not the
// values.
TEST_F(ViewMath, ScalesThatWouldStopTheProgramSaturate) {
  for (double scale : {0.0, rtl::Real48MinPositive(), rtl::Real48Max(), -rtl::Real48Max()}) {
    SetView(scale, -32768, 32767);
    for (auto convert : {WorldToScreenX, WorldToScreenY, WorldToScreenLength, ScreenToWorldX, ScreenToWorldY,
                         ScreenToWorldLength}) {
      EXPECT_NO_THROW(convert(32767)) << scale;
      EXPECT_NO_THROW(convert(-32768)) << scale;
    }
    EXPECT_NO_THROW(FixedScaleOf(ViewState.Scale)) << scale;
  }
}

// The fixed scale is scale * 256, rounded: 1.1 gives 281.6 and so 282, and 1/512 gives 0.5 and so
// 1. A scale of 200 exceeds int16_t and keeps its low 16 bits.
TEST_F(ViewMath, FixedScale) {
  const struct {
    double scale;
    int16_t fixed;
  } cases[] = {
      {1.0, 256}, {0.5, 128}, {1.0 / 512, 1}, {1.1, 282}, {200.0, 51200 - 65536},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedScaleOf(rtl::ToReal48(c.scale)), c.fixed) << c.scale;
}

// FixMul is the 32-bit product shifted right by 8: 100 * 77 = 7700 gives 30, and -1 * 1 gives -1,
// not 0.
TEST(FixedPoint, Products) {
  const struct {
    int16_t a, b, product;
  } cases[] = {
      {-1, 1, -1},  // rounds towards minus infinity
      {255, 1, 0},
      {256, 256, 256},
      {100, 77, 30},
      {-32768, 256, -32768},
      {32767, 32767, int16_t(0xFF00)},  // bits 8..23 of the product
  };
  for (const auto& c : cases) EXPECT_EQ(FixMul(c.a, c.b), c.product) << c.a << " * " << c.b;
}

// FixDiv is a * 256 / b. A zero divisor or a quotient too big for 16 bits gives 32767 with the
// sign of a, and 0 / 0 counts as positive.
TEST(FixedPoint, Quotients) {
  const struct {
    int16_t a, b, quotient;
  } cases[] = {
      {-100, 25, -1024},
      {768, 512, 384},
      {255, 1, int16_t(65280)},  // a quotient up to 65535 keeps its 16 bits
      {-32768, 256, -32768},
      {100, -1, 0},  // the divisor is taken as unsigned: 65535
      {1, 0, 32767},
      {-1, 0, -32767},
      {0, 0, 32767},
      {256, 1, 32767},  // 65536 does not fit the quotient
      {-256, 1, -32767},
  };
  for (const auto& c : cases) EXPECT_EQ(FixDiv(c.a, c.b), c.quotient) << c.a << " / " << c.b;
}

TEST_F(ViewMath, StartUpObliqueAxis) {
  EXPECT_EQ(ObliqueProjection.ObliqueCos, 222);
  EXPECT_EQ(ObliqueProjection.ObliqueSin, 128);
  EXPECT_EQ(ObliqueProjection.ObliqueFactor, 77);
}

// Depth is scaled by the factor first and then by cosine and sine, each step rounding down. At
// start-up z = 100 gives 30, then 30 * 222 / 256 = 26 to the right and 15 up. z = -100 gives -31,
// hence 27 and 16, so the two directions are not mirror images.
TEST_F(ViewMath, ObliqueOffsets) {
  const struct {
    const char* what;
    double angle;
    int16_t x, y, z;
    int16_t movedX, movedY;
  } cases[] = {
      {"start-up axis", 30.0, 200, 100, 100, 226, 85},
      {"negative depth", 30.0, 200, 100, -100, 200 - 27, 100 + 16},
      {"straight up at 90 degrees", 90.0, 200, 100, 100, 200, 70},
      {"to the right at 0 degrees", 0.0, 200, 100, 100, 230, 100},
      {"wraps at 16 bits", 30.0, 32767, -32768, 100, -32768 + 25, 32767 - 14},
  };
  for (const auto& c : cases) {
    SetObliqueAngle(rtl::ToReal48(c.angle));
    int16_t x = c.x, y = c.y;
    AddObliqueOffset(x, y, c.z);
    EXPECT_EQ(x, c.movedX) << c.what;
    EXPECT_EQ(y, c.movedY) << c.what;
    // Removal must give back the starting point exactly, even after a wrap, since it subtracts the
    // same offset in 16 bits.
    RemoveObliqueOffset(x, y, c.z);
    EXPECT_EQ(x, c.x) << c.what;
    EXPECT_EQ(y, c.y) << c.what;
  }
}

TEST_F(ViewMath, ObliqueSettings) {
  SetObliqueAngle(rtl::ToReal48(90.0));
  EXPECT_EQ(ObliqueProjection.ObliqueCos, 0);
  EXPECT_EQ(ObliqueProjection.ObliqueSin, 256);
  SetObliqueAngle(rtl::ToReal48(-45.0));
  EXPECT_EQ(ObliqueProjection.ObliqueCos, 181);
  EXPECT_EQ(ObliqueProjection.ObliqueSin, -181);
  SetObliqueFactor(rtl::ToReal48(0.5));
  EXPECT_EQ(ObliqueProjection.ObliqueFactor, 128);
  // Values from a frame header that would overflow the real or the round do not stop.
  EXPECT_NO_THROW(SetObliqueAngle(rtl::ToReal48(rtl::Real48Max())));
  EXPECT_NO_THROW(SetObliqueFactor(rtl::ToReal48(rtl::Real48Max())));
}

}  // namespace
