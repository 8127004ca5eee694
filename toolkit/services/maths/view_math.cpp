#include "toolkit/services/maths/view_math.h"

#include <cmath>
#include <cstdlib>

#include "toolkit/services/maths/real48_steps.h"

namespace toolkit {

ViewStateRecord ViewState;
ObliqueProjectionRecord ObliqueProjection;

namespace {

constexpr int32_t kScreenLimit = 32000;

// What an int16 variable keeps of a 32-bit value.
int16_t Low16(int32_t v) { return int16_t(uint16_t(uint32_t(v))); }

double ScaleValue() { return rtl::ToDouble(ViewState.Scale); }

int16_t ScaledToScreen(int32_t v) {
  const int32_t r = rtl::RoundSaturating(AsReal48(double(v) * ScaleValue()));
  return std::abs(int64_t(r)) > kScreenLimit ? kOffScreen : int16_t(r);
}

// v / Scale in the 6-byte real; a zero scale leaves the largest quotient of v's sign.
double Unscaled(int16_t v) {
  const double scale = ScaleValue();
  if (scale == 0.0) return v == 0 ? 0.0 : std::copysign(rtl::Real48Max(), double(v));
  return AsReal48(double(v) / scale);
}

int16_t RoundToWorld(double v) { return Low16(rtl::RoundSaturating(v)); }

// Round(v * 256) of a 6-byte real, the low 16 bits.
int16_t ToFixed(double v) { return Low16(rtl::RoundSaturating(AsReal48(v * 256.0))); }

// d := FixMul(z, ObliqueFactor); the screen shift of depth z.
struct ObliqueShift {
  int16_t dx;
  int16_t dy;
};

ObliqueShift ShiftOf(int16_t z) {
  const int16_t d = FixMul(z, ObliqueProjection.ObliqueFactor);
  return {FixMul(d, ObliqueProjection.ObliqueCos), FixMul(d, ObliqueProjection.ObliqueSin)};
}

}  // namespace

int16_t FixMul(int16_t a, int16_t b) { return int16_t((int32_t(a) * b) >> 8); }

int16_t FixDiv(int16_t a, int16_t b) {
  constexpr int16_t kSaturated = 32767;
  const uint32_t dividend = uint32_t(std::abs(int32_t(a))) * 256;
  const uint16_t divisor = uint16_t(b);
  const uint32_t quotient = divisor == 0 ? UINT32_MAX : dividend / divisor;
  if (quotient > 0xFFFF) return a < 0 ? int16_t(-kSaturated) : kSaturated;
  return a < 0 ? Low16(-int32_t(quotient)) : Low16(int32_t(quotient));
}

int16_t WorldToScreenX(int16_t x) { return ScaledToScreen(int32_t(x) - ViewState.OriginX); }
int16_t WorldToScreenY(int16_t y) { return ScaledToScreen(int32_t(y) + ViewState.OriginY); }
int16_t WorldToScreenLength(int16_t v) { return ScaledToScreen(v); }

int16_t ScreenToWorldX(int16_t x) { return RoundToWorld(AsReal48(Unscaled(x) + ViewState.OriginX)); }
int16_t ScreenToWorldY(int16_t y) { return RoundToWorld(AsReal48(Unscaled(y) - ViewState.OriginY)); }
int16_t ScreenToWorldLength(int16_t v) { return RoundToWorld(Unscaled(v)); }

int16_t FixedScaleOf(rtl::Real48 scale) { return ToFixed(rtl::ToDouble(scale)); }

void SetObliqueAngle(rtl::Real48 degrees) {
  const double radians = RadiansOf(rtl::ToDouble(degrees));
  ObliqueProjection.ObliqueCos = ToFixed(AsReal48(std::cos(radians)));
  ObliqueProjection.ObliqueSin = ToFixed(AsReal48(std::sin(radians)));
}

void SetObliqueFactor(rtl::Real48 f) { ObliqueProjection.ObliqueFactor = ToFixed(rtl::ToDouble(f)); }

void AddObliqueOffset(int16_t& x, int16_t& y, int16_t z) {
  const ObliqueShift s = ShiftOf(z);
  x = int16_t(x + s.dx);
  y = int16_t(y - s.dy);
}

void RemoveObliqueOffset(int16_t& x, int16_t& y, int16_t z) {
  const ObliqueShift s = ShiftOf(z);
  x = int16_t(x - s.dx);
  y = int16_t(y + s.dy);
}

void InitViewMath() {
  SetObliqueAngle(rtl::ToReal48(30.0));
  SetObliqueFactor(rtl::ToReal48(0.3));
}

}  // namespace toolkit
