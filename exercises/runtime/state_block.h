#pragma once
// The script variables of an exercise program: one contiguous block, in declaration order, from
// `__Mark1` up to `__Mark2`. The state file saves and restores it byte for byte, so the layout is
// the stored one: a variable longer than one byte starts at an even offset, with one pad byte
// before it when the variables before it end at an odd offset.
//
// The scripts know five kinds of value: int16, the 6-byte real, one-byte booleans, characters and
// strings of capacity 255, and arrays of them with their own index range. Each variable lives in
// the block itself, so the statements address it directly and the file operations find it there.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "platform/rtl/pstring.h"
#include "platform/rtl/real48.h"
#include "platform/rtl/run_error.h"

namespace exercise {

// The block is the program's memory and the state file its image: int16 values little-endian.
static_assert(std::endian::native == std::endian::little);

// A boolean of the scripts: one byte, 0 false and 1 true. A block loaded from a file may hold
// another byte there, which reads as true.
struct Boolean {
  uint8_t value = 0;

  Boolean() = default;
  Boolean(bool b) : value(b ? 1 : 0) {}  // NOLINT: assigned like the language's boolean
  operator bool() const { return value != 0; }  // NOLINT
};

// An array of the scripts, indexed First..Last. An index outside that range stops the program
// with the range-check error (201) instead of reaching a neighbouring variable.
template <class T, int First, int Last>
struct ScriptArray {
  static_assert(First <= Last);
  using Element = T;
  static constexpr int kFirst = First;
  static constexpr int kLast = Last;
  std::array<T, size_t(Last - First + 1)> elements{};

  static constexpr bool Contains(int i) { return i >= First && i <= Last; }
  T& operator[](int i) {
    if (!Contains(i)) rtl::RunError(kRangeError);
    return elements[size_t(i - First)];
  }
  const T& operator[](int i) const {
    if (!Contains(i)) rtl::RunError(kRangeError);
    return elements[size_t(i - First)];
  }

  static constexpr uint8_t kRangeError = 201;
};

// What a variable holds, as the file operations convert values into it and out of it.
enum class ScalarKind : uint8_t { Int16, Real48, Boolean, Char, String };

struct VariableType {
  ScalarKind kind = ScalarKind::Int16;
  uint16_t width = 0;  // bytes of the whole variable; an array holds width / ScalarWidth elements

  friend bool operator==(const VariableType&, const VariableType&) = default;
};

constexpr uint16_t ScalarWidth(ScalarKind kind) {
  switch (kind) {
    case ScalarKind::Int16: return 2;
    case ScalarKind::Real48: return 6;
    case ScalarKind::Boolean:
    case ScalarKind::Char: return 1;
    case ScalarKind::String: return 256;
  }
  return 1;
}

// The kind of a variable of type T; an array has the kind of its elements.
template <class T>
constexpr ScalarKind KindOf() {
  if constexpr (requires { typename T::Element; }) return KindOf<typename T::Element>();
  else if constexpr (std::is_same_v<T, int16_t>) return ScalarKind::Int16;
  else if constexpr (std::is_same_v<T, rtl::Real48>) return ScalarKind::Real48;
  else if constexpr (std::is_same_v<T, Boolean>) return ScalarKind::Boolean;
  else if constexpr (std::is_same_v<T, char>) return ScalarKind::Char;
  else {
    static_assert(std::is_same_v<T, rtl::String255>, "not a type of the scripts");
    return ScalarKind::String;
  }
}

template <class T>
constexpr VariableType TypeOf() {
  static_assert(sizeof(T) % ScalarWidth(KindOf<T>()) == 0);
  return VariableType{KindOf<T>(), uint16_t(sizeof(T))};
}

class StateBlock {
 public:
  // The block cannot outgrow the 16-bit offsets of the state file's record size.
  static constexpr size_t kCapacity = 0xFFFF;

  StateBlock();
  StateBlock(const StateBlock&) = delete;
  StateBlock& operator=(const StateBlock&) = delete;

  // The next variable of the declaration order, zeroed as the language's globals start.
  template <class T>
  T& Place() {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 2);
    const size_t at = Reserve(sizeof(T));
    return *::new (bytes_.get() + at) T();
  }

  // The bytes placed so far, pad bytes included.
  size_t Used() const { return used_; }
  uint8_t* Bytes(size_t offset) { return bytes_.get() + offset; }
  // Whether [address, address + width) lies among the placed bytes.
  bool Holds(const void* address, size_t width) const;
  // Offset of an address the block holds.
  uint16_t OffsetOf(const void* address) const;

 private:
  size_t Reserve(size_t width);

  std::unique_ptr<uint8_t[]> bytes_;
  size_t used_ = 0;
};

}  // namespace exercise
