#pragma once
// A compiled formula that frees itself, compiled from a UTF-8 text.

#include <string>
#include <string_view>

#include "platform/pc/cp866.h"
#include "plotter/formulas/formula_compiler.h"
#include "plotter/formulas/formula_state.h"

namespace formula_test {

struct Tree {
  explicit Tree(std::string_view utf8) { plotter::CompileFormula(pc::Utf8ToCp866(utf8), root); }
  ~Tree() { plotter::FreeFormula(root); }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  plotter::FormulaNode* root = nullptr;
};

inline std::string Message() { return pc::Cp866ToUtf8(plotter::FormulaMessage.view()); }

}  // namespace formula_test
