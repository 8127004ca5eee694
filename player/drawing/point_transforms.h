#pragma once
// The three point transforms of the figure animation, on three int16 coordinates, in the
// 6-byte real's arithmetic step by step. Results keep the low 16 bits.

#include <cstdint>

#include "platform/rtl/real48.h"

namespace player {

struct Point3D {
  int16_t x, y, z;
};

// Each coordinate c + Round((p - c) * f) with its own factor.
Point3D ScaleAboutCentre3D(Point3D p, Point3D centre, rtl::Real48 fx, rtl::Real48 fy, rtl::Real48 fz);
// Each coordinate Trunc(p + a).
Point3D ShiftPoint3D(Point3D p, rtl::Real48 ax, rtl::Real48 ay, rtl::Real48 az);
// Turned about the centre by the angles a, b, c (radians). The y distance is stretched by 1.29
// before the turn and shrunk after it, rounded at each step, for the screen's pixel shape.
Point3D TransformPoint3D(Point3D p, Point3D centre, rtl::Real48 a, rtl::Real48 b, rtl::Real48 c);

}  // namespace player
