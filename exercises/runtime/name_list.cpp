/*
 * Keeps names in arrival order, duplicates included, and searches them linearly.
 */
#include "exercises/runtime/name_list.h"

#include <algorithm>

namespace exercise {

void NameList::AppendName(std::string_view name) {
  if (names_.size() < kMostNames) names_.emplace_back(name);
}

std::string NameList::NameAt(uint16_t i) const {
  // Both 0 and 1 map to index 0, and 2 maps to index 1.
  const size_t index = i == 0 ? 0 : size_t(i) - 1;
  return index < names_.size() ? names_[index] : std::string();
}

bool NameList::Holds(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace exercise
