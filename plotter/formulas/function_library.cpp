#include "plotter/formulas/function_library.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "platform/pc/cp866.h"
#include "platform/rtl/random.h"
#include "plotter/formulas/formula_state.h"

namespace plotter {
namespace {

double D(rtl::Real48 r) { return rtl::ToDouble(r); }

// Constant-initialised, so that a caller's static initialiser may already compute.
constexpr double kSubstitute = 1e10;

double ClampedExpD(double x) { return x > D(kExpLimit) ? kSubstitute : std::exp(x); }
double SafeLnD(double x) { return x > 0 ? std::log(x) : -kSubstitute; }
double SgnD(double x) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0); }

// The argument of arcsin in the form both arc functions share: arctan(x / sqrt(1 - x·x)).
double ArcsinInside(double x) { return std::atan(x / std::sqrt(1.0 - x * x)); }

// Sums a power series term by term until the first term below the stop value.
template <typename NextTerm>
double SumUntilSmall(double first, NextTerm next) {
  const double stop = D(kSeriesStop);
  double sum = first;
  double term = first;
  for (int n = 1;; ++n) {
    term = next(n, term);
    sum += term;
    if (std::fabs(term) < stop) return sum;
  }
}

// Si(x) by its power series: fine while the terms stay small, |x| below about 4.
double SineIntegralSeries(double x) {
  const double q = -x * x / 2;
  return SumUntilSmall(x, [q](int n, double term) {
    const double odd = 2.0 * n + 1;
    return (2.0 * n - 1) * q * term / (n * odd * odd);
  });
}

// Si(x) for x >= 4, where the series cancels away its digits: from the continued fraction of
// the exponential integral, E1(ix) = -Ci(x) + i·(Si(x) - pi/2), evaluated by Lentz's method.
double SineIntegralFar(double x) {
  using Complex = std::complex<double>;
  constexpr int kMaxSteps = 500;  // x >= 4 needs well under 100
  Complex b(1.0, x);
  Complex c(1e300, 0.0);
  Complex d = 1.0 / b;
  Complex h = d;
  for (int i = 1; i < kMaxSteps; ++i) {
    const double a = -double(i) * i;
    b += 2.0;
    d = 1.0 / (a * d + b);
    c = b + a / c;
    const Complex step = c * d;
    h *= step;
    if (std::abs(step - 1.0) < 1e-16) break;
  }
  h *= Complex(std::cos(x), -std::sin(x));
  return std::numbers::pi / 2 + h.imag();
}

double CosineIntegralSeries(double x) {
  double p = 1;
  double f = 1;
  // The first term is 0: the series proper starts at n = 1.
  const double sum = SumUntilSmall(0.0, [&](int n, double) {
    const double m = 2.0 * n;
    f = -f * ((m - 1) * m);
    p = p * (x * x);
    return p / (f * m);
  });
  return (sum + D(kEulerGamma)) + SafeLnD(x);
}

}  // namespace

rtl::Real48 FitReal(double d) {
  if (std::isnan(d)) return kInfinitySubstitute;
  static const double max = rtl::Real48Max();
  if (std::fabs(d) > max) return d < 0 ? kMinusInfinitySubstitute : kInfinitySubstitute;
  return rtl::ToReal48Saturating(d);
}

rtl::Real48 RealPower(rtl::Real48 b, rtl::Real48 n) {
  const double base = D(b);
  const double exponent = D(n);
  if (base == 0) return {};
  if (exponent == 0) return FitReal(1.0);
  if (std::trunc(exponent) != exponent) {
    if (base < 0) return {};
    return FitReal(ClampedExpD(std::log(base) * exponent));
  }
  // Squaring in doubles: an overflow becomes an infinity and an underflow 0, which the
  // quotient and FitReal then turn into the saturated result.
  double t = 1;
  double square = base;
  for (double k = std::fabs(exponent); k > 0; k = std::floor(k / 2)) {
    if (std::fmod(k, 2.0) == 1.0) t *= square;
    square *= square;
  }
  return FitReal(exponent < 0 ? 1.0 / t : t);
}

rtl::Real48 ClampedExp(rtl::Real48 x) { return FitReal(ClampedExpD(D(x))); }
rtl::Real48 SafeLn(rtl::Real48 x) { return FitReal(SafeLnD(D(x))); }

rtl::Real48 EvalNegate(rtl::Real48 x) { return FitReal(-D(x)); }
rtl::Real48 EvalSin(rtl::Real48 x) { return FitReal(std::sin(D(x))); }
rtl::Real48 EvalCos(rtl::Real48 x) { return FitReal(std::cos(D(x))); }

rtl::Real48 EvalLn(rtl::Real48 x) {
  if (D(x) > 0) return FitReal(std::log(D(x)));
  static const std::string text = pc::Utf8ToCp866("Логарифм от отрицательного числа");
  ReplaceEvalWarning(text);
  return kMinusInfinitySubstitute;
}

rtl::Real48 EvalExp(rtl::Real48 x) { return FitReal(std::exp(D(x))); }
rtl::Real48 EvalAbs(rtl::Real48 x) { return FitReal(std::fabs(D(x))); }

rtl::Real48 EvalSqrt(rtl::Real48 x) {
  if (D(x) >= 0) return FitReal(std::sqrt(D(x)));
  static const std::string text = pc::Utf8ToCp866("Корень из отрицательного числа");
  ReplaceEvalWarning(text);
  return {};
}

rtl::Real48 EvalArcsin(rtl::Real48 x) {
  const double v = D(x);
  if (std::fabs(v) < D(kArcEdge)) return FitReal(ArcsinInside(v));
  return v > 0 ? kQuarterTurn : EvalNegate(kQuarterTurn);
}

rtl::Real48 EvalArccos(rtl::Real48 x) {
  const double v = D(x);
  if (std::fabs(v) < D(kArcEdge)) return FitReal(D(kQuarterTurn) - ArcsinInside(v));
  return v > 0 ? rtl::Real48{} : FitReal(2 * D(kQuarterTurn));
}

rtl::Real48 EvalArctg(rtl::Real48 x) { return FitReal(std::atan(D(x))); }

rtl::Real48 EvalSh(rtl::Real48 x) { return FitReal((ClampedExpD(D(x)) - ClampedExpD(-D(x))) / 2); }
rtl::Real48 EvalCh(rtl::Real48 x) { return FitReal((ClampedExpD(D(x)) + ClampedExpD(-D(x))) / 2); }

rtl::Real48 EvalTh(rtl::Real48 x) {
  const double up = ClampedExpD(D(x));
  const double down = ClampedExpD(-D(x));
  return FitReal((up - down) / (up + down));
}

// ln(sqrt(x·x + 1) + x), computed so that it keeps its digits for large negative x too.
rtl::Real48 EvalArcsh(rtl::Real48 x) { return FitReal(std::asinh(D(x))); }

// ln(sqrt(x·x - 1) + x) for x >= 1; for x <= -1 the logarithm's argument is not positive, and
// below 1 in magnitude the root is not real: both give -1E10.
rtl::Real48 EvalArcch(rtl::Real48 x) { return D(x) >= 1 ? FitReal(std::acosh(D(x))) : kMinusInfinitySubstitute; }

// ln((x + 1) / (x - 1)) / 2; at x = 1 the quotient is infinite.
rtl::Real48 EvalArcth(rtl::Real48 x) {
  const double v = D(x);
  if (v == 1) return kInfinitySubstitute;
  return FitReal(SafeLnD((v + 1) / (v - 1)) / 2);
}

rtl::Real48 EvalTg(rtl::Real48 x) {
  const double c = std::cos(D(x));
  return c == 0 ? kInfinitySubstitute : FitReal(std::sin(D(x)) / c);
}

rtl::Real48 EvalDeg(rtl::Real48 x) { return FitReal((180 * D(x)) / D(kPi)); }
rtl::Real48 EvalRad(rtl::Real48 x) { return FitReal((D(kPi) * D(x)) / 180); }
rtl::Real48 EvalTrunc(rtl::Real48 x) { return FitReal(rtl::TruncSaturating(D(x))); }
rtl::Real48 EvalRound(rtl::Real48 x) { return FitReal(rtl::RoundSaturating(D(x))); }

// The run time's generator, whose state dissolve, spray and temporary names move too; n = 0
// gives 0 and moves it as Random(0) does.
rtl::Real48 EvalRnd(rtl::Real48 x) {
  const auto n = uint16_t(uint32_t(rtl::TruncSaturating(D(x))));
  return FitReal(rtl::Random(n));
}

rtl::Real48 EvalEd(rtl::Real48 x) { return FitReal(D(x) > 0 ? 1 : 0); }
rtl::Real48 EvalFrac(rtl::Real48 x) { return FitReal(D(x) - std::trunc(D(x))); }
rtl::Real48 EvalSgn(rtl::Real48 x) { return FitReal(SgnD(D(x))); }

// Poles at 0 and the negative whole numbers; overflow saturates with its sign.
rtl::Real48 EvalGamma(rtl::Real48 x) {
  const double v = D(x);
  if (v <= 0 && std::trunc(v) == v) return kInfinitySubstitute;
  return FitReal(std::tgamma(v));
}

rtl::Real48 EvalSi(rtl::Real48 x) {
  const double v = D(x);
  const double a = std::fabs(v);
  if (a >= D(kSiRange)) return kInfinitySubstitute;
  if (a < 4) return FitReal(SineIntegralSeries(v));
  return FitReal(SgnD(v) * SineIntegralFar(a));
}

rtl::Real48 EvalCi(rtl::Real48 x) {
  const double v = D(x);
  if (std::fabs(v) >= D(kCiRange)) return kInfinitySubstitute;
  return FitReal(CosineIntegralSeries(v));
}

const std::array<Function1, 28> kFunction1Table = {
    EvalNegate, EvalSin,   EvalCos,   EvalLn,    EvalExp,   EvalAbs,   EvalSqrt,
    EvalArcsin, EvalArccos, EvalArctg, EvalSh,   EvalCh,    EvalTh,    EvalArcsh,
    EvalArcch,  EvalArcth, EvalTg,    EvalDeg,   EvalRad,   EvalTrunc, EvalRound,
    EvalRnd,    EvalEd,    EvalFrac,  EvalSgn,   EvalGamma, EvalSi,    EvalCi,
};

}  // namespace plotter
