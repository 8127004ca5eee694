/*
 * Computes a formula by walking its tree, operands before operators, and keeps going after a
 * division by zero with a substitute value. Warnings collect in the shared FormulaEvalError and
 * FormulaMessage. EvaluateFormula clears both once and then starts EvaluateNode, which must not
 * clear them, or a later branch would wipe an earlier one's warning.
 */
#include "plotter/formulas/formula_evaluator.h"

#include <cmath>
#include <string>

#include "platform/pc/cp866.h"
#include "plotter/formulas/formula_state.h"
#include "plotter/formulas/function_library.h"

namespace plotter {
namespace {

rtl::Real48 Undefined() {
  FormulaEvalError = 1;
  return {};
}

rtl::Real48 Binary(char op, rtl::Real48 left, rtl::Real48 right) {
  const double a = rtl::ToDouble(left);
  const double b = rtl::ToDouble(right);
  switch (op) {
    case '+': return FitReal(a + b);
    case '-': return FitReal(a - b);
    case '*': return FitReal(a * b);
    case '/':
      if (b == 0) {
        static const std::string text = pc::Utf8ToCp866("Деление на ноль");
        AppendEvalWarning(text);
        return FitReal(rtl::ToDouble(EvalSgn(left)) * rtl::ToDouble(kInfinitySubstitute));
      }
      return FitReal(a / b);
    default:  // '^': the exponent is rounded to a whole number first, halves away from zero
      // Since the exponent is rounded, 2^0.5 is computed as 2^1 and gives no square root.
      return RealPower(left, FitReal(std::round(b)));
  }
}

}  // namespace

rtl::Real48 EvaluateFormula(const FormulaNode* tree, FormulaVariables vars) {
  FormulaMessage = "";
  FormulaEvalError = 0;
  return EvaluateNode(tree, vars);
}

rtl::Real48 EvaluateNode(const FormulaNode* node, FormulaVariables vars) {
  if (!node) return Undefined();
  switch (node->kind) {
    case NodeKind::Constant:
      return node->value;
    case NodeKind::Variable:
      // Indexes count from 1 and the span from 0: Y5 has index 105 and reads vars[104].
      return vars[node->index - 1];
    case NodeKind::BinaryOperator: {
      const rtl::Real48 left = EvaluateNode(node->args[0], vars);  // left first, both always
      const rtl::Real48 right = EvaluateNode(node->args[1], vars);
      return Binary(node->op, left, right);
    }
    case NodeKind::Function1:
      // The number is the name's position counted from 1, as FindName returned it.
      return kFunction1Table[node->number - 1](EvaluateNode(node->args[0], vars));
    case NodeKind::Function3:
      break;
  }
  return Undefined();
}

}  // namespace plotter
