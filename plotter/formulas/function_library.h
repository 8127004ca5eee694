#pragma once
// The real arithmetic of formulas and the one-argument functions they call. Every value is a
// Real48. A result beyond the Real48 range becomes the substitute ±1E10, one too small for it
// becomes 0, so that neither an infinity nor a NaN ever reaches a Real48. Arguments outside a
// function's domain give a fixed substitute value; ln and sqrt also leave a warning (see
// formula_state.h), and the evaluation goes on.

#include <array>
#include <cstdint>

#include "platform/rtl/real48.h"

namespace plotter {

// Fixed values, bytes exponent first.
inline constexpr rtl::Real48 kInfinitySubstitute{{0xA2, 0x00, 0x00, 0xF9, 0x02, 0x15}};  // 1E10
inline constexpr rtl::Real48 kMinusInfinitySubstitute{{0xA2, 0x00, 0x00, 0xF9, 0x02, 0x95}};
inline constexpr rtl::Real48 kExpLimit{{0x85, 0x00, 0x00, 0x00, 0x00, 0x30}};      // 22.0
inline constexpr rtl::Real48 kArcEdge{{0x80, 0x08, 0x39, 0xEF, 0xFF, 0x7F}};       // 0.999999
inline constexpr rtl::Real48 kQuarterTurn{{0x81, 0x58, 0xE4, 0xD7, 0x0F, 0x49}};   // 1.570796
inline constexpr rtl::Real48 kPi{{0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49}};
inline constexpr rtl::Real48 kE{{0x82, 0xA3, 0x58, 0x54, 0xF8, 0x2D}};
inline constexpr rtl::Real48 kSiRange{{0x86, 0x00, 0x00, 0x00, 0x00, 0x70}};       // 60.0
inline constexpr rtl::Real48 kCiRange{{0x83, 0x00, 0x00, 0x00, 0x00, 0x60}};       // 7.0
inline constexpr rtl::Real48 kSeriesStop{{0x63, 0x37, 0x41, 0x5F, 0x70, 0x09}};    // 1E-9
inline constexpr rtl::Real48 kEulerGamma{{0x80, 0x7C, 0xE3, 0x67, 0xC4, 0x13}};    // 0.5772156649

// A computed value as a Real48: rounded, beyond the range (or not a number) the substitute of
// its sign, below the range 0.
rtl::Real48 FitReal(double d);

// b to the power n. A whole n is done by repeated squaring, for any magnitude of n; a result
// beyond the range saturates like every other.
rtl::Real48 RealPower(rtl::Real48 b, rtl::Real48 n);
// 1E10 when x > 22.0, otherwise e^x.
rtl::Real48 ClampedExp(rtl::Real48 x);
// ln x when x > 0, otherwise -1E10 (no warning).
rtl::Real48 SafeLn(rtl::Real48 x);

// The functions a formula calls, in the order of their numbers 1..28.
rtl::Real48 EvalNegate(rtl::Real48 x);
rtl::Real48 EvalSin(rtl::Real48 x);
rtl::Real48 EvalCos(rtl::Real48 x);
rtl::Real48 EvalLn(rtl::Real48 x);
rtl::Real48 EvalExp(rtl::Real48 x);
rtl::Real48 EvalAbs(rtl::Real48 x);
rtl::Real48 EvalSqrt(rtl::Real48 x);
rtl::Real48 EvalArcsin(rtl::Real48 x);
rtl::Real48 EvalArccos(rtl::Real48 x);
rtl::Real48 EvalArctg(rtl::Real48 x);
rtl::Real48 EvalSh(rtl::Real48 x);
rtl::Real48 EvalCh(rtl::Real48 x);
rtl::Real48 EvalTh(rtl::Real48 x);
rtl::Real48 EvalArcsh(rtl::Real48 x);
rtl::Real48 EvalArcch(rtl::Real48 x);
rtl::Real48 EvalArcth(rtl::Real48 x);
rtl::Real48 EvalTg(rtl::Real48 x);
rtl::Real48 EvalDeg(rtl::Real48 x);
rtl::Real48 EvalRad(rtl::Real48 x);
rtl::Real48 EvalTrunc(rtl::Real48 x);
rtl::Real48 EvalRound(rtl::Real48 x);
rtl::Real48 EvalRnd(rtl::Real48 x);
rtl::Real48 EvalEd(rtl::Real48 x);
rtl::Real48 EvalFrac(rtl::Real48 x);
rtl::Real48 EvalSgn(rtl::Real48 x);
rtl::Real48 EvalGamma(rtl::Real48 x);
rtl::Real48 EvalSi(rtl::Real48 x);
rtl::Real48 EvalCi(rtl::Real48 x);

using Function1 = rtl::Real48 (*)(rtl::Real48);
// Function number k is entry k - 1.
extern const std::array<Function1, 28> kFunction1Table;

}  // namespace plotter
