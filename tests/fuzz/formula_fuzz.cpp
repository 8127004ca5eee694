// Any text through the formula compiler, and what compiles through the evaluator, against point
// values at the edges of the Real48 range. A crash, a hang, a leak or a broken invariant stops it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "plotter/formulas/formula_compiler.h"
#include "plotter/formulas/formula_evaluator.h"
#include "plotter/formulas/formula_state.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

std::array<rtl::Real48, 200> EdgeValues() {
  const double values[] = {0,   1,    -1,    0.5,  -0.5, 2,     22,    -22,  7,     60,
                           1e10, -1e10, 1e-9, 1e-38, 1e38, -1e38, 65536, 3.14159, 1e20, -7.5};
  std::array<rtl::Real48, 200> vars{};
  for (size_t i = 0; i < vars.size(); ++i) vars[i] = rtl::ToReal48(values[i % std::size(values)]);
  vars[99] = rtl::ToReal48(rtl::Real48Max());       // X100
  vars[199] = rtl::ToReal48(-rtl::Real48Max());     // Y100
  return vars;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto vars = EdgeValues();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  plotter::FormulaNode* tree = nullptr;
  plotter::CompileFormula(text, tree);
  if (plotter::FormulaCompileError && tree) __builtin_trap();  // no half-built tree escapes
  if (!plotter::FormulaCompileError && !tree && text.substr(0, 255) != "help") __builtin_trap();
  if (tree) {
    plotter::EvaluateFormula(tree, vars);
    if (plotter::FormulaEvalError > 1) __builtin_trap();
  }
  plotter::FreeFormula(tree);
  if (tree) __builtin_trap();
  return 0;
}

int main(int argc, char** argv) { return fuzz::PlainMain(argc, argv, LLVMFuzzerTestOneInput); }
