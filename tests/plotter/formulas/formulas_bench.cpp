// Compiling and evaluating the 20 formulas of a full sheet over its 100 points.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "plotter/formulas/formula_compiler.h"
#include "plotter/formulas/formula_evaluator.h"

namespace {

// Times compiling and evaluating apart and then together, so that the cost of each stage can be
// told from the other. Sheet turns the texts of kFormulas into trees when it is built and frees
// them when it goes out of scope; the evaluating benchmarks walk those trees over the one table
// that PointTable fills.
const std::array<std::string, 20> kFormulas = {
    "x1+y1",
    "(x1+x2+x3+x4+x5+x6+x7+x8+x9+x10)/10",
    "sqrt((x2-x1)^2+(y2-y1)^2)",
    "sin(x1)*cos(y1)+tg(x2/100)",
    "exp(-x3/50)*ln(y3+1)",
    "arcsin(x4/1000)+arccos(y4/1000)+arctg(x4)",
    "sh(x5/100)+ch(y5/100)-th(x5)",
    "arcsh(x6)+arcch(y6+1)+arcth(x6+2)",
    "deg(rad(x7))-x7",
    "trunc(x8/3)+round(y8/3)+frac(x8/7)",
    "sgn(x9-y9)*abs(x9-y9)",
    "gamma(x10/100+1)",
    "si(x11/10)+ci(y11/100+0.5)",
    "2^3^2-x12*y12/(x13+1)",
    "-x14+2*y14-3*x15+4*y15",
    "((x16+1)*(y16+2))/((x17+3)*(y17+4))",
    "1.5E2*x18-15E-1*y18",
    "pi*x19^2+e*y19",
    "ed(x20)+ed(-y20)+x100+y100",
    "(x50-x51)/(y50-y51)+(x99-x98)/(y99-y98+1)",
};

// X values fill slots 0 to 99 and Y values slots 100 to 199. Y falls from 200 to 51.5, so it stays
// positive for formulas such as ln(y3+1).
std::array<rtl::Real48, 200> PointTable() {
  std::array<rtl::Real48, 200> vars{};
  for (int i = 0; i < 100; ++i) {
    vars[size_t(i)] = rtl::ToReal48(3.0 * i + 0.25);          // Xi
    vars[size_t(100 + i)] = rtl::ToReal48(200.0 - 1.5 * i);  // Yi
  }
  return vars;
}

// The trees start as null, which lets BM_Evaluate20 detect a formula that got none.
struct Sheet {
  std::array<plotter::FormulaNode*, 20> trees{};
  Sheet() {
    for (size_t i = 0; i < kFormulas.size(); ++i) plotter::CompileFormula(kFormulas[i], trees[i]);
  }
  ~Sheet() {
    for (auto& tree : trees) plotter::FreeFormula(tree);
  }
};

// The sheet is destroyed inside the loop, so freeing the trees is timed too.
void BM_Compile20(benchmark::State& state) {
  for (auto _ : state) {
    Sheet sheet;
    benchmark::DoNotOptimize(sheet.trees);
  }
}
BENCHMARK(BM_Compile20);

// Compiling happens before the timed loop, which leaves evaluation alone in the measurement.
void BM_Evaluate20(benchmark::State& state) {
  const auto vars = PointTable();
  const Sheet sheet;
  for (const auto* tree : sheet.trees)
    if (!tree) state.SkipWithError("a formula does not compile");
  for (auto _ : state) {
    for (const auto* tree : sheet.trees) benchmark::DoNotOptimize(plotter::EvaluateFormula(tree, vars));
  }
}
BENCHMARK(BM_Evaluate20);

void BM_CompileAndEvaluate20(benchmark::State& state) {
  const auto vars = PointTable();
  for (auto _ : state) {
    const Sheet sheet;
    for (const auto* tree : sheet.trees) benchmark::DoNotOptimize(plotter::EvaluateFormula(tree, vars));
  }
}
BENCHMARK(BM_CompileAndEvaluate20);

}  // namespace
