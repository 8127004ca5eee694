#pragma once
// Length-prefixed strings of capacity N, CP866 text: one length byte and N character bytes,
// N + 1 bytes in all, as they stand in typed records. Assigning a longer text cuts it at N.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace rtl {

template <size_t N>
struct PString {
  static_assert(N >= 1 && N <= 255);
  uint8_t length = 0;
  char chars[N] = {};

  PString() = default;
  PString(std::string_view s) { Assign(s); }  // NOLINT: texts convert as on assignment

  void Assign(std::string_view s) {
    length = uint8_t(std::min(s.size(), N));
    std::memcpy(chars, s.data(), length);
  }
  PString& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }

  static constexpr size_t capacity() { return N; }
  // A stored length above the capacity (from a file) reads as the capacity.
  size_t size() const { return std::min<size_t>(length, N); }
  bool empty() const { return size() == 0; }
  std::string_view view() const { return std::string_view(chars, size()); }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT

  friend bool operator==(const PString& a, const PString& b) { return a.view() == b.view(); }
  friend bool operator==(const PString& a, std::string_view b) { return a.view() == b; }
};

// The string type without a stated capacity holds 255 characters.
using String255 = PString<255>;

// Cuts a text as a string of capacity n cuts it.
inline std::string CutTo(std::string_view s, size_t n) { return std::string(s.substr(0, std::min(s.size(), n))); }

}  // namespace rtl
