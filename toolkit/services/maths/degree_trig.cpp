#include "toolkit/services/maths/degree_trig.h"

#include <cmath>

#include "toolkit/services/maths/real48_steps.h"

namespace toolkit {

std::array<rtl::Real48, 91> CosTable;

namespace {

// Flips the sign of a non-zero value; zero stays zero.
rtl::Real48 Negated(rtl::Real48 r) {
  if (r.bytes[0] != 0) r.bytes[5] ^= 0x80;
  return r;
}

// |degrees mod 360|, the remainder taking the sign of the dividend: 0..359.
int Reduced(int16_t degrees) { return std::abs(degrees % 360); }

double Entry(int i) { return rtl::ToDouble(CosTable[i]); }

}  // namespace

void BuildCosTable() {
  for (int i = 0; i <= 90; ++i) CosTable[i] = rtl::ToReal48(std::cos(RadiansOf(i)));
}

rtl::Real48 CosDeg(int16_t degrees) {
  const int b = Reduced(degrees);
  if (b < 90) return CosTable[b];
  if (b < 180) return Negated(CosTable[180 - b]);
  if (b < 270) return Negated(CosTable[b - 180]);
  return CosTable[360 - b];
}

rtl::Real48 SinDeg(int16_t degrees) {
  const int b = Reduced(degrees);
  rtl::Real48 r;
  if (b < 90) r = CosTable[90 - b];
  else if (b < 180) r = CosTable[b - 90];
  else if (b < 270) r = Negated(CosTable[270 - b]);
  else r = Negated(CosTable[b - 270]);
  return degrees < 0 ? Negated(r) : r;
}

int16_t ArcSinDeg(rtl::Real48 x) {
  const bool negative = rtl::ToDouble(x) < 0;
  const double target = std::fabs(rtl::ToDouble(x));
  const double tolerance = AsReal48(0.001);
  int lo = 1, hi = 90, mid = 45;
  double d = AsReal48(Entry(mid) - target);
  while (std::fabs(d) > tolerance && hi - lo >= 2) {
    if (d < 0) hi = mid;
    else lo = mid;
    mid = (lo + hi) / 2;
    d = AsReal48(Entry(mid) - target);
  }
  const int16_t r = int16_t(90 - mid);
  return negative ? int16_t(-r) : r;
}

}  // namespace toolkit
