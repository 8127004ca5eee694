#pragma once
// What the last compile or evaluation left for the plotter screen to read. The compiler and the
// evaluator share FormulaMessage: the error text, the help text or the warnings.

#include <cstdint>
#include <string_view>

#include "platform/rtl/pstring.h"

namespace plotter {

extern uint8_t FormulaCompileError;  // 1 after a compile error, 0 otherwise
extern uint8_t FormulaErrorCode;     // the code of the last compile error
extern rtl::String255 FormulaMessage;
extern uint8_t FormulaEvalError;     // 1 after a guarded domain error in the last evaluation

// A warning of the evaluator: sets FormulaEvalError and replaces, or adds to, the message.
void ReplaceEvalWarning(std::string_view cp866);
void AppendEvalWarning(std::string_view cp866);

}  // namespace plotter
