#pragma once
// The formula compiler: one line of CP866 text into a FormulaNode tree. Four levels of
// precedence (sum, product, power, operand), the constants pi and e, 28 functions of one
// argument and 5 of three. The first error ends the compile; its code and text are left in
// FormulaCompileError, FormulaErrorCode and FormulaMessage (formula_state.h).

#include <array>
#include <cstdint>
#include <string_view>

#include "plotter/formulas/formula_node.h"

namespace plotter {

// Error codes.
enum : uint8_t {
  kTreeNotEmpty = 0,
  kOperandMissing = 2,
  kBracketMismatch = 3,
  kBadRealConstant = 4,
  kBadFunctionName = 5,
  kEmptyFormula = 6,
  kOutOfMemory = 7,
  kTooManyOperands = 8,
  kIndexAbove100 = 9,
  kBadVariableName = 11,
};

// Parentheses and call arguments nest at most this deep; deeper is reported as out of memory.
inline constexpr int kMaxFormulaNesting = 64;

inline constexpr std::array<std::string_view, 2> ConstantNames = {"pi", "e"};
inline constexpr std::array<std::string_view, 28> Function1Names = {
    "-",     "sin",   "cos", "ln", "exp",  "abs", "sqrt",  "arcsin", "arccos", "arctg",
    "sh",    "ch",    "th",  "arcsh", "arcch", "arcth", "tg", "deg", "rad", "trunc",
    "round", "rnd",   "ed",  "frac", "sgn", "gamma", "si", "ci"};
inline constexpr std::array<std::string_view, 5> Function3Names = {"integral", "addx", "addy", "mulx",
                                                                   "muly"};

// Compiles text (cut at 255 characters) into tree, which must be null on entry (error 0
// otherwise, and the tree is left as it is). After an error the tree is null: a partly built
// tree is freed. The text "help" makes no tree and no error and sets the help message.
void CompileFormula(std::string_view text, FormulaNode*& tree);

// Frees a tree, children first, and sets the pointer to null; a null tree is left alone.
void FreeFormula(FormulaNode*& tree);

}  // namespace plotter
