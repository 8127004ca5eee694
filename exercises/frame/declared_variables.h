#pragma once
// A program's script variables declared once, in block order, each with its name: placed in the
// variable block as they are declared, and registered with the run-time afterwards in the order
// the run-time wants (`__Mark1`, `__Mark2`, then the rest in block order).

#include <string>
#include <string_view>
#include <vector>

#include "exercises/runtime/script_runtime.h"
#include "exercises/runtime/state_block.h"

namespace exercise {

class DeclaredVariables {
 public:
  explicit DeclaredVariables(StateBlock& block) : block_(block) {}

  // The next variable of the block, zeroed, known by the name.
  template <class T>
  T& Declare(std::string_view name) {
    T& variable = block_.Place<T>();
    declared_.push_back({&variable, TypeOf<T>(), std::string(name)});
    return variable;
  }

  // RegisterVar for the first declared (`__Mark1`), the last (`__Mark2`), then every other in
  // declaration order.
  void RegisterAll() const;

 private:
  struct Declared {
    const void* address;
    VariableType type;
    std::string name;
  };

  StateBlock& block_;
  std::vector<Declared> declared_;
};

}  // namespace exercise
