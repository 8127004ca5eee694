#pragma once
// Arithmetic step by step as the 6-byte real does it: each step keeps what a Real48 holds of
// its result, so chained steps round where the real rounds. Where the real would overflow (a
// run-time error) the step saturates at the largest value; a value too small becomes 0.

#include <numbers>

#include "platform/rtl/real48.h"

namespace toolkit {

inline double AsReal48(double exact) { return rtl::RoundedToReal48(exact); }

// degrees * pi / 180, with pi the nearest 6-byte real and each step rounded.
inline double RadiansOf(double degrees) {
  const double pi = AsReal48(std::numbers::pi);
  return AsReal48(AsReal48(degrees * pi) / 180.0);
}

}  // namespace toolkit
