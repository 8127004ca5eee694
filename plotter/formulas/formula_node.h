#pragma once
// A compiled formula: a tree of nodes made by CompileFormula, computed by EvaluateFormula and
// freed by FreeFormula.

#include <array>
#include <cstdint>

#include "platform/rtl/real48.h"

namespace plotter {

enum class NodeKind : uint8_t {
  BinaryOperator = 0,
  Function1 = 1,
  Function3 = 3,
  Constant = 4,
  Variable = 5,
};

// One record for every kind; the fields a kind does not use stay at their defaults.
struct FormulaNode {
  NodeKind kind = NodeKind::Constant;
  char op = 0;         // BinaryOperator: '+', '-', '*', '/' or '^'
  uint8_t number = 0;  // Function1: 1..28, Function3: 1..5 (positions in the name tables)
  uint8_t index = 0;   // Variable: Xi is i (1..100), Yi is 100 + i (101..200)
  rtl::Real48 value;   // Constant
  // BinaryOperator: Left, Right; Function1: Arg; Function3: Arg1, Arg2, Arg3.
  std::array<FormulaNode*, 3> args{};
};

}  // namespace plotter
