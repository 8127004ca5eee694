/*
 * Compiles formula texts and checks what their evaluation gives: the returned number, the warning
 * text and the error flag. A Tree holds the compiled formula and a Sheet the variables it reads.
 * Message and flag are globals that describe the latest evaluation, so the tests read them right
 * after it, and the random tests also set and compare the global RandSeed. The last tests call the
 * function library directly, for its fixed values, for the limits of a Real48 and for powers.
 */
#include "plotter/formulas/formula_evaluator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "formula_test_support.h"
#include "platform/rtl/random.h"
#include "plotter/formulas/formula_state.h"
#include "plotter/formulas/function_library.h"

namespace {

using formula_test::Message;
using formula_test::Tree;

// An ordinary finite number, so calculation goes on with it: 1/0 + 1/0 gives 2E10, and 1/0 + ln(0)
// gives 0.
constexpr double kInf = 1e10;  // the substitute for an infinite result
const std::string kDivision = "Деление на ноль";
const std::string kLog = "Логарифм от отрицательного числа";
const std::string kRoot = "Корень из отрицательного числа";

// The variables of one point, all 0 until set: entries 1 to 100 are X1 to X100, and 101 to 200 are
// Y1 to Y100.
struct Sheet {
  std::array<rtl::Real48, 200> vars{};
  // Entries count from 1, so Set(101, v) writes vars[100], which is Y1. The entry must lie in 1 to
  // 200, as the index is not checked.
  void Set(int entry, double v) { vars[size_t(entry - 1)] = rtl::ToReal48(v); }
};

// A tree with a null root may be passed, as the test with "help" does. Widening the result to
// double loses nothing, so exact comparisons remain possible.
double Evaluate(const Tree& tree, const Sheet& sheet) {
  return rtl::ToDouble(plotter::EvaluateFormula(tree.root, sheet.vars));
}

// Trailing fields may be left out. A case that needs its own tolerance has to write the empty
// warning before it.
struct Case {
  std::string text;
  double value;
  std::string warning = "";  // the message left, empty for none
  double tolerance = 0;      // relative; 0 asks for a few Real48 units
};

// A value rounded to Real48 is within 2^-40 of the true one; computed functions may lose a
// unit or two more.
constexpr double kReal48Units = 4 * 0x1p-40;

// The ^ operator rounds its exponent, so 2^2.6 is 2^3 = 8 and 4^0.5 is 4^1 = 4, not 2. A result
// that is too large becomes 1E10 without a warning; division by zero, and ln and sqrt outside
// their domain, do warn. The substitute also passes through later steps: sh(30) is half of 1E10,
// and th(30) is still 1.
const Case kCases[] = {
    // Guarded operators.
    {"1/0", kInf, kDivision},
    {"-1/0", -kInf, kDivision},
    {"0/0", 0, kDivision},
    {"1/0 + 1/0", 2 * kInf, kDivision + kDivision},
    {"1/0 + ln(0)", kInf - kInf, kLog},  // a replacing warning drops the appended one
    {"ln(0) + sqrt(4)", -kInf + 2, kLog},
    {"7/2", 3.5},
    // Powers: the exponent is rounded first.
    {"2^3", 8},
    {"2^(-1)", 0.5},
    {"2^0", 1},
    {"0^0", 0},
    {"0^(-1)", 0},
    {"2^2.6", 8},
    {"4^0.5", 4},
    {"(-2)^3", -8},
    {"10^(-38)", 1e-38},
    {"10^(-39)", 0},     // below the range
    {"10^40", kInf},     // beyond it, silently
    {"2^100000", kInf},  // beyond 16 bits
    {"(-2)^100001", -kInf},
    {"0.5^100000", 0},
    {"(-1)^99999", -1},
    {"(-1)^1E20", 1},
    {"2^(-100000)", 0},
    // Overflow anywhere saturates without a warning.
    {"1E30*1E30", kInf},
    {"-1E30*1E30", -kInf},
    {"1E-30*1E-30", 0},
    {"exp(100)", kInf},
    {"exp(-1000)", 0},
    {"exp(1)", M_E},
    {"trunc(1E20)", 2147483647},
    {"round(-1E20)", -2147483648.0},
    // Logarithms and roots.
    {"ln(0)", -kInf, kLog},
    {"ln(-1)", -kInf, kLog},
    {"ln(e)", 1},
    {"sqrt(-4)", 0, kRoot},
    {"sqrt(4)", 2},
    // Hyperbolic functions and their inverses.
    {"sh(0)", 0},
    {"ch(0)", 1},
    {"th(30)", 1},
    {"th(-30)", -1},
    {"sh(30)", 5e9},
    {"ch(1)", std::cosh(1.0)},
    {"arcsh(1)", 0.881373587019543025},
    {"arcsh(-1E7)", -16.8112428315182676},
    {"arcch(2)", 1.31695789692481671},
    {"arcch(1)", 0},
    {"arcch(0.5)", -kInf},
    {"arcch(-2)", -kInf},
    {"arcth(2)", 0.549306144334054846},
    {"arcth(1)", kInf},
    {"arcth(0)", -kInf / 2},
    {"arcth(-1)", -kInf / 2},
    // Arcs at their edges use 1.570796.
    {"arcsin(1)", 1.570796},
    {"arcsin(0.9999995)", 1.570796},
    {"arcsin(-1)", -1.570796},
    {"arcsin(0.5)", M_PI / 6},
    {"arccos(-1)", 3.141592},
    {"arccos(1)", 0},
    {"arccos(0)", 1.570796},
    {"arctg(1)", M_PI / 4},
    // Trigonometry and small functions.
    {"tg(0)", 0},
    {"tg(1)", std::tan(1.0)},
    {"sin(pi/6)", 0.5},
    {"cos(0)", 1},
    {"deg(pi)", 180},
    {"rad(180)", 3.14159265358},  // with the rounded pi
    {"abs(-3)", 3},
    {"ed(0)", 0},
    {"ed(0.1)", 1},
    {"sgn(-0.5)", -1},
    {"sgn(0)", 0},
    {"sgn(7)", 1},
    {"trunc(-2.7)", -2},
    {"round(2.5)", 3},
    {"round(-2.5)", -3},
    {"frac(-2.5)", -0.5},
    {"frac(1E20)", 0},
    {"rnd(0)", 0},
    {"rnd(1)", 0},
    // Gamma: poles and overflow give the substitute.
    {"gamma(5)", 24},
    {"gamma(0.5)", 1.77245385090551603},
    {"gamma(-0.5)", -3.54490770181103205},
    {"gamma(30)", 8.841761993739701954543616e+30},
    {"gamma(-40.5)", 0},  // -6.03E-49 lies below the range
    {"gamma(0)", kInf},
    {"gamma(-2)", kInf},
    {"gamma(40)", kInf},
    // Sine and cosine integrals, against independently computed values.
    {"si(0)", 0},
    {"si(0.5)", 0.493107418043066689, "", 1e-9},
    {"si(1)", 0.946083070367183015, "", 1e-9},
    {"si(3.9)", 1.77650136044780545, "", 1e-9},
    {"si(4)", 1.75820313894905306},
    {"si(5)", 1.54993124494467414},
    {"si(10)", 1.65834759421887405},
    {"si(20)", 1.54824170104343984},
    {"si(35)", 1.59692220450830563},
    {"si(50)", 1.55161707248593589},
    {"si(-50)", -1.55161707248593589},
    {"si(59.9)", 1.58717382060961774},
    {"si(60)", kInf},
    {"si(-60)", kInf},
    {"ci(0.5)", -0.177784078806612901, "", 1e-9},
    {"ci(1)", 0.337403922900968135, "", 1e-9},
    {"ci(3)", 0.119629786008000328, "", 1e-8},
    {"ci(6.9)", 0.0653923139759515465, "", 1e-7},
    {"ci(7)", kInf},
    {"ci(-1)", -kInf, "", 1e-9},
    {"ci(0)", -kInf, "", 1e-9},
};

TEST(FormulaEvaluator, GivesTheValuesAndWarnings) {
  Sheet sheet;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Tree tree(c.text);
    // A text that does not compile ends the whole test here and prints the compiler's message.
    ASSERT_NE(tree.root, nullptr) << Message();
    const double v = Evaluate(tree, sheet);
    // The tolerance is relative: for 1E10 the default allows about 0.036. The floor of 1e-12 below
    // serves the cases whose value is 0, where a relative tolerance would be 0 too.
    const double tolerance = (c.tolerance ? c.tolerance : kReal48Units) * std::fabs(c.value);
    EXPECT_NEAR(v, c.value, std::max(tolerance, 1e-12));
    EXPECT_EQ(Message(), c.warning);
    // The flag goes with the message: saturation alone, as in 1E30*1E30, must leave it at 0.
    EXPECT_EQ(plotter::FormulaEvalError, c.warning.empty() ? 0 : 1);
  }
}

TEST(FormulaEvaluator, ReadsThePointTable) {
  Sheet sheet;
  // The four entries are the two ends of the X half and of the Y half, where an index off by one
  // would read a neighbour.
  sheet.Set(1, 2);      // X1
  sheet.Set(101, 3);    // Y1
  sheet.Set(100, 5);    // X100
  sheet.Set(200, 7);    // Y100
  // X2 was not set and reads as 0, so x1-x2 is 2. The leading minus applies after the power: -x1^2
  // is -(2^2) = -4.
  const std::pair<const char*, double> cases[] = {
      {"x1+y1", 5}, {"X100*Y100", 35}, {"x1-x2", 2}, {"-x1^2", -4}, {"y100/x100", 1.4}};
  for (const auto& [text, value] : cases) {
    Tree tree(text);
    EXPECT_NEAR(Evaluate(tree, sheet), value, 1e-11) << text;
  }
}

TEST(FormulaEvaluator, StartsEachEvaluationClean) {
  Sheet sheet;
  // Both formulas are compiled before either is evaluated, so that nothing but the second
  // evaluation itself can clear the warning of the first.
  Tree bad("1/0");
  Tree good("1");
  Evaluate(bad, sheet);
  EXPECT_EQ(Evaluate(good, sheet), 1);
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(plotter::FormulaEvalError, 0);
}

TEST(FormulaEvaluator, UndefinedValuesAreZeroWithTheErrorSet) {
  Sheet sheet;
  // Compiles without an error but leaves a null root, which the evaluation must take as an
  // undefined value.
  Tree help("help");
  // The message must be empty afterwards, so the warning that sqrt(-1) gives in a plain formula
  // must not be left here.
  Tree call("integral(0, 1, sqrt(-1))");
  // The undefined call counts as 0 inside the sum, so the whole formula still gives 1.
  Tree inside("1 + addx(1,2,3)");
  ASSERT_NE(call.root, nullptr);
  for (const Tree* tree : {&help, &call, &inside}) {
    // A leftover text shows that the evaluation empties the message, and does not merely leave it
    // alone.
    plotter::FormulaMessage = "old";
    EXPECT_EQ(Evaluate(*tree, sheet), tree == &inside ? 1 : 0);
    EXPECT_EQ(plotter::FormulaEvalError, 1);
    EXPECT_EQ(Message(), "");
  }
}

TEST(FormulaEvaluator, RndStaysBelowItsBound) {
  Sheet sheet;
  Tree six("rnd(6)");
  // 65537 - 65536 = 1, and the only whole number from 0 up to but not including 1 is 0.
  Tree wrapped("rnd(65537)");  // the low 16 bits: 1
  std::set<double> seen;
  for (int i = 0; i < 600; ++i) {
    const double v = Evaluate(six, sheet);
    EXPECT_EQ(v, std::trunc(v));
    seen.insert(v);
    EXPECT_EQ(Evaluate(wrapped, sheet), 0);
  }
  // Comparing the sets checks both sides: no draw reached 6, and each of the six values did occur
  // in the 600 draws.
  EXPECT_EQ(seen, (std::set<double>{0, 1, 2, 3, 4, 5}));
}

TEST(FormulaEvaluator, RndDrawsTheRunTimesSequenceFromItsStateAtTheCall) {
  struct Case {
    const char* text;
    uint16_t n;  // the bound the run time is asked for
  };
  // The argument loses its fraction and then keeps its low 16 bits: 1000.9 asks for 1000, and -1
  // becomes 65535.
  const Case cases[] = {{"rnd(6)", 6}, {"rnd(1000.9)", 1000}, {"rnd(65535)", 65535},
                        {"rnd(65537)", 1}, {"rnd(-1)", 65535}, {"rnd(0)", 0}};
  Sheet sheet;
  for (const Case& c : cases) {
    Tree tree(c.text);
    for (const uint32_t seed : {0u, 0x12345678u}) {
      rtl::RandSeed = seed;
      std::vector<double> expected;
      // The reference draws come first, straight from the run time; the seed is then wound back so
      // that the formula starts from the same state.
      for (int i = 0; i < 8; ++i) expected.push_back(rtl::Random(c.n));
      const uint32_t after = rtl::RandSeed;
      rtl::RandSeed = seed;
      std::vector<double> drawn;
      for (int i = 0; i < 8; ++i) drawn.push_back(Evaluate(tree, sheet));
      EXPECT_EQ(drawn, expected) << c.text << " from " << seed;
      // An equal final seed shows that the formula moves the generator exactly as far as the
      // direct calls do, which equal numbers alone would not prove for a bound of 0 or 1.
      EXPECT_EQ(rtl::RandSeed, after) << c.text << " from " << seed;
    }
  }
}

TEST(FormulaEvaluator, DeepestFormulasEvaluate) {
  Sheet sheet;
  // Starting from one character, 127 additions of "+1" bring the text to exactly 255 characters.
  // It then holds 128 ones, hence the expected 128.
  std::string chain = "1";
  while (chain.size() + 2 <= 255) chain += "+1";
  std::string nested = "x1";
  // Adds 63 pairs of parentheses; the compiler reports a 64th as out of memory.
  for (int i = 1; i < 64; ++i) nested = "(" + nested + ")";  // as deep as the compiler takes
  Tree deepChain(chain);
  Tree deepNesting(nested);
  // Set after compiling: the tree refers to X1 by its index, and the value is read at evaluation.
  sheet.Set(1, 4);
  EXPECT_EQ(Evaluate(deepChain, sheet), 128);
  EXPECT_EQ(Evaluate(deepNesting, sheet), 4);
}

// The fixed values' bytes, exponent first, and the value each stands for.
TEST(FunctionLibrary, FixedValuesHaveTheirBytesAndMeanWhatTheyStandFor) {
  const struct {
    const char* name;
    rtl::Real48 fixed;
    rtl::Real48 bytes;
    double value;
  } cases[] = {
      {"1E10", plotter::kInfinitySubstitute, {{0xA2, 0x00, 0x00, 0xF9, 0x02, 0x15}}, 1e10},
      {"-1E10", plotter::kMinusInfinitySubstitute, {{0xA2, 0x00, 0x00, 0xF9, 0x02, 0x95}}, -1e10},
      {"22", plotter::kExpLimit, {{0x85, 0x00, 0x00, 0x00, 0x00, 0x30}}, 22.0},
      {"0.999999", plotter::kArcEdge, {{0x80, 0x08, 0x39, 0xEF, 0xFF, 0x7F}}, 0.999999},
      {"1.570796", plotter::kQuarterTurn, {{0x81, 0x58, 0xE4, 0xD7, 0x0F, 0x49}}, 1.570796},
      {"pi", plotter::kPi, {{0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49}}, M_PI},
      {"e", plotter::kE, {{0x82, 0xA3, 0x58, 0x54, 0xF8, 0x2D}}, M_E},
      {"60", plotter::kSiRange, {{0x86, 0x00, 0x00, 0x00, 0x00, 0x70}}, 60.0},
      {"7", plotter::kCiRange, {{0x83, 0x00, 0x00, 0x00, 0x00, 0x60}}, 7.0},
      {"1E-9", plotter::kSeriesStop, {{0x63, 0x37, 0x41, 0x5F, 0x70, 0x09}}, 1e-9},
      {"Euler's constant", plotter::kEulerGamma, {{0x80, 0x7C, 0xE3, 0x67, 0xC4, 0x13}}, 0.5772156649},
  };
  // The first check pins the stored bytes without relying on any conversion. The second converts
  // the decimal value and must meet the same bytes, with no tolerance, so each constant is exactly
  // what ToReal48 makes of it.
  for (const auto& c : cases) {
    EXPECT_EQ(c.fixed, c.bytes) << c.name;
    EXPECT_EQ(c.fixed, rtl::ToReal48(c.value)) << c.name;
  }
}

TEST(FunctionLibrary, NoInfinityOrNanReachesAReal48) {
  EXPECT_EQ(plotter::FitReal(HUGE_VAL), plotter::kInfinitySubstitute);
  EXPECT_EQ(plotter::FitReal(-HUGE_VAL), plotter::kMinusInfinitySubstitute);
  // A NaN has no sign to go by and becomes the positive substitute.
  EXPECT_EQ(plotter::FitReal(NAN), plotter::kInfinitySubstitute);
  EXPECT_EQ(plotter::FitReal(1e39), plotter::kInfinitySubstitute);
  // Too small for the type is no overflow: the value becomes plain zero.
  EXPECT_EQ(plotter::FitReal(1e-39), rtl::Real48{});
  // The largest Real48 still passes unchanged, so replacement starts beyond the range and not at
  // its edge.
  EXPECT_EQ(plotter::FitReal(rtl::Real48Max()), rtl::ToReal48(rtl::Real48Max()));
}

// Unlike the ^ operator, RealPower does not round the exponent: 2 to the 0.5 is the square root of
// 2. A negative base works with a whole exponent, as (-3)^3 = -27, and gives 0 with a broken one.
// A base of 0 gives 0 even for a negative exponent.
TEST(FunctionLibrary, RealPowerOfAWholeOrBrokenExponent) {
  const auto power = [](double b, double n) {
    return rtl::ToDouble(plotter::RealPower(rtl::ToReal48(b), rtl::ToReal48(n)));
  };
  EXPECT_EQ(power(0, -3), 0);
  EXPECT_EQ(power(-3, 0), 1);
  EXPECT_EQ(power(-3, 3), -27);
  EXPECT_EQ(power(2, -2), 0.25);
  EXPECT_NEAR(power(2, 0.5), std::sqrt(2.0), 1e-11);
  EXPECT_EQ(power(-2, 0.5), 0);
  // The true value, about 3.16E22, would fit a Real48, yet the result is the substitute, because a
  // broken exponent goes through the exponential with its lower limit.
  EXPECT_EQ(power(10, 22.5), kInf);  // the clamped exponential
}

}  // namespace
