/*
 * Holds the shared compile and evaluation results; both warning helpers raise FormulaEvalError,
 * but only AppendEvalWarning keeps the text already there.
 */
#include "plotter/formulas/formula_state.h"

#include <string>

namespace plotter {

uint8_t FormulaCompileError = 0;
uint8_t FormulaErrorCode = 0;
rtl::String255 FormulaMessage;
uint8_t FormulaEvalError = 0;

void ReplaceEvalWarning(std::string_view cp866) {
  FormulaEvalError = 1;
  FormulaMessage = cp866;
}

void AppendEvalWarning(std::string_view cp866) {
  FormulaEvalError = 1;
  FormulaMessage = FormulaMessage.str() + std::string(cp866);  // cut at 255 like any string
}

}  // namespace plotter
