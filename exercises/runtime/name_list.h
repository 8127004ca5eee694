#pragma once
// The names of the variable list file, in file order: the names the import accepts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exercise {

class NameList {
 public:
  // A copy of the name at the tail; beyond kMostNames names nothing is taken.
  void AppendName(std::string_view name);
  // Name i, counted from 1; i of 0 gives name 1. Empty for an empty list and beyond the count.
  std::string NameAt(uint16_t i) const;
  uint16_t NameCount() const { return uint16_t(names_.size()); }
  // Whether the list holds the name exactly (same bytes, letter case significant).
  bool Holds(std::string_view name) const;
  void Clear() { names_.clear(); }

  // The most names the list takes: the count is 16-bit.
  static constexpr size_t kMostNames = 0xFFFF;

 private:
  std::vector<std::string> names_;
};

}  // namespace exercise
