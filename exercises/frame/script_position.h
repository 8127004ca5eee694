#pragma once
// Where a statement of an exercise's script begins: its line and column, which the statement
// writes into the ScriptPosition word as it starts.

#include <cstdint>

#include "exercises/runtime/script_runtime.h"

namespace exercise {

struct ScriptPos {
  uint8_t line = 0;
  uint8_t column = 0;
  friend bool operator==(const ScriptPos&, const ScriptPos&) = default;
};

inline void Mark(ScriptPos at) { SetScriptPosition(at.line, at.column); }

}  // namespace exercise
