/*
 * Registers the recorded variables with the run-time, taking the first and last entries as the
 * marks, then those between.
 */
#include "exercises/frame/declared_variables.h"

#include <stdexcept>

namespace exercise {

void DeclaredVariables::RegisterAll() const {
  if (declared_.size() < 2) throw std::logic_error("a variable block without its two marks");
  const auto enter = [](const Declared& d) { RegisterVariable(d.address, d.type, d.name); };
  enter(declared_.front());
  enter(declared_.back());
  // With the two marks alone, this loop runs zero times.
  for (size_t i = 1; i + 1 < declared_.size(); ++i) enter(declared_[i]);
}

}  // namespace exercise
