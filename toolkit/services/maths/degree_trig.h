#pragma once
// Cosine, sine and arcsine in whole degrees from a table of 91 cosines, for turning stroked
// text. BuildCosTable runs once at start, before any other operation here.

#include <array>
#include <cstdint>

#include "platform/rtl/real48.h"

namespace toolkit {

// Entry i is cos(i degrees) in the 6-byte real; entry 90 is very near 0, not exactly 0.
extern std::array<rtl::Real48, 91> CosTable;

void BuildCosTable();

rtl::Real48 CosDeg(int16_t degrees);
rtl::Real48 SinDeg(int16_t degrees);
// The angle whose sine is x, found by bisection over 1..90 degrees to a tolerance of 0.001:
// always within -89..89, never 0 or +-90.
int16_t ArcSinDeg(rtl::Real48 x);

}  // namespace toolkit
