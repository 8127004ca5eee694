/*
 * Moves single points by scaling, shifting or turning them, with every intermediate value rounded
 * to the 6-byte real. The functions keep no state, so a caller may chain them in the order it
 * needs.
 */
#include "player/drawing/point_transforms.h"

#include <cmath>

#include "toolkit/services/maths/real48_steps.h"

namespace player {

namespace {

using toolkit::AsReal48;

// The stretch of a y distance for the screen's pixel shape, as the real holds it.
double PixelStretch() { return AsReal48(1.29); }

// The sums of a saturated 32-bit result and a coordinate are taken in 64 bits.
int16_t Low16(int64_t v) { return int16_t(uint16_t(uint64_t(v))); }

double Real(rtl::Real48 r) { return rtl::ToDouble(r); }

int16_t ScaledAbout(int16_t v, int16_t centre, rtl::Real48 factor) {
  // The difference is taken in 32 bits, as two int16 values can lie 65535 apart. With v 110,
  // centre 100 and factor 1.5 the result is 100 + 15 = 115.
  return Low16(int64_t(centre) + rtl::RoundSaturating(AsReal48((int32_t(v) - centre) * Real(factor))));
}

// Trunc cuts towards zero: 10 shifted by -0.5 gives 9, and -10 shifted by 0.5 gives -9.
int16_t Shifted(int16_t v, rtl::Real48 by) { return Low16(rtl::TruncSaturating(AsReal48(v + Real(by)))); }

// Each product, sum and difference rounded as the real rounds it.
double Times(double a, double b) { return AsReal48(a * b); }
double Plus(double a, double b) { return AsReal48(a + b); }
double Minus(double a, double b) { return AsReal48(a - b); }

}  // namespace

Point3D ScaleAboutCentre3D(Point3D p, Point3D centre, rtl::Real48 fx, rtl::Real48 fy, rtl::Real48 fz) {
  return {ScaledAbout(p.x, centre.x, fx), ScaledAbout(p.y, centre.y, fy), ScaledAbout(p.z, centre.z, fz)};
}

Point3D ShiftPoint3D(Point3D p, rtl::Real48 ax, rtl::Real48 ay, rtl::Real48 az) {
  return {Shifted(p.x, ax), Shifted(p.y, ay), Shifted(p.z, az)};
}

// With b and c 0 only x and y mix. A quarter turn by a takes the distances dx 10, dy 0 to x 0, y
// -10, and shrinking gives Round(-10 / 1.29) = -8.
Point3D TransformPoint3D(Point3D p, Point3D centre, rtl::Real48 a, rtl::Real48 b, rtl::Real48 c) {
  const double cA = AsReal48(std::cos(Real(a))), sA = AsReal48(std::sin(Real(a)));
  const double cB = AsReal48(std::cos(Real(b))), sB = AsReal48(std::sin(Real(b)));
  const double cC = AsReal48(std::cos(Real(c))), sC = AsReal48(std::sin(Real(c)));
  const double dx = int32_t(p.x) - centre.x;
  const double dy = rtl::RoundSaturating(AsReal48((int32_t(p.y) - centre.y) * PixelStretch()));
  const double dz = int32_t(p.z) - centre.z;
  // The grouping of these sums is part of the result: each step rounds, so a regrouped formula can
  // land on a neighbouring pixel.
  const double x = Minus(Plus(Times(Times(cA, cB), dx), Times(Times(sA, cB), dy)), Times(sB, dz));
  const double y = Plus(Plus(Times(Minus(Times(Times(cA, sB), sC), Times(sA, cC)), dx),
                             Times(Plus(Times(cA, cC), Times(Times(sA, sB), sC)), dy)),
                        Times(Times(cB, sC), dz));
  const double z = Plus(Plus(Times(Plus(Times(Times(cA, sB), cC), Times(sA, sC)), dx),
                             Times(Minus(Times(Times(sA, sB), cC), Times(cA, sC)), dy)),
                        Times(Times(cB, cC), dz));
  // With all angles 0 the two roundings cancel: a y distance of 10 becomes 13, and 13 / 1.29
  // rounds back to 10.
  const int32_t yBack = rtl::RoundSaturating(AsReal48(rtl::RoundSaturating(y) / PixelStretch()));
  return {Low16(int64_t(centre.x) + rtl::RoundSaturating(x)), Low16(int64_t(centre.y) + yBack),
          Low16(int64_t(centre.z) + rtl::RoundSaturating(z))};
}

}  // namespace player
