#pragma once
// The formula evaluator: the value of a compiled tree for the point values of a sheet. Variable
// Xi reads entry i and Yi entry 100 + i of the 200 values (entries counted from 1). A domain
// error gives its substitute value and a warning (formula_state.h) and the evaluation goes on.
// The recursion follows the tree; a compiled tree has at most one node per character of its
// 255, so it stays shallow.

#include <span>

#include "platform/rtl/real48.h"
#include "plotter/formulas/formula_node.h"

namespace plotter {

using FormulaVariables = std::span<const rtl::Real48, 200>;

// Clears FormulaMessage and FormulaEvalError, then computes the tree. A null tree (a compile
// that failed or made none, as for "help") is 0 with FormulaEvalError set.
rtl::Real48 EvaluateFormula(const FormulaNode* tree, FormulaVariables vars);

// The recursive step, without the clearing. A three-argument call, whose value is not
// defined, is 0 with FormulaEvalError set (no text).
rtl::Real48 EvaluateNode(const FormulaNode* node, FormulaVariables vars);

}  // namespace plotter
