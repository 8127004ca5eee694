#pragma once
// The closeness tests of the exercises: a corner and a point, one axis at a time, their
// difference formed in 16 bits as the scripts form it.

#include <cstdint>
#include <cstdlib>

#include "platform/rtl/real48.h"

namespace exercise {

inline int32_t Distance16(int16_t a, int16_t b) { return std::abs(int32_t(int16_t(a - b))); }

// |a - b| <= tolerance, compared as reals.
inline bool WithinReal(int16_t a, int16_t b, rtl::Real48 tolerance) {
  return double(Distance16(a, b)) <= rtl::ToDouble(tolerance);
}

// |a - b| <= tolerance, in integers.
inline bool WithinInt(int16_t a, int16_t b, int16_t tolerance) { return Distance16(a, b) <= tolerance; }

}  // namespace exercise
