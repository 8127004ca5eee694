#pragma once
// Length-prefixed strings of capacity N, CP866 text: one length byte and N character bytes,
// N + 1 bytes in all, as they stand in typed records. Assigning or appending beyond the
// capacity cuts the text at N. Positions count from 1; texts compare byte by byte in CP866
// order, a prefix before the longer text.

#include <algorithm>
#include <compare>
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
    std::memmove(chars, s.data(), length);
  }
  PString& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  // Concatenation: what does not fit is cut off.
  PString& operator+=(std::string_view s) {
    const size_t have = size();
    const size_t add = std::min(s.size(), N - have);
    std::memmove(chars + have, s.data(), add);
    length = uint8_t(have + add);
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
  friend std::strong_ordering operator<=>(const PString& a, const PString& b) { return a.view() <=> b.view(); }
  friend std::strong_ordering operator<=>(const PString& a, std::string_view b) { return a.view() <=> b; }
};

// The string type without a stated capacity holds 255 characters.
using String255 = PString<255>;

// Cuts a text as a string of capacity n cuts it.
inline std::string CutTo(std::string_view s, size_t n) { return std::string(s.substr(0, std::min(s.size(), n))); }

// Up to count characters from position index; empty when index lies beyond the text, an index
// below 1 counts from the first character.
inline std::string Copy(std::string_view s, int index, int count) {
  if (count <= 0) return {};
  const size_t from = size_t(std::max(index, 1)) - 1;
  if (from >= s.size()) return {};
  return std::string(s.substr(from, size_t(count)));
}

// Position of the first occurrence of sub in s, 0 when there is none or sub is empty.
inline int Pos(std::string_view sub, std::string_view s) {
  if (sub.empty()) return 0;
  const size_t at = s.find(sub);
  return at == std::string_view::npos ? 0 : int(at) + 1;
}

// Removes up to count characters from position index; nothing when index is outside the text.
template <size_t N>
void Delete(PString<N>& s, int index, int count) {
  const int size = int(s.size());
  if (index < 1 || index > size || count <= 0) return;
  std::string rest(s.view().substr(0, size_t(index - 1)));
  rest += s.view().substr(size_t(std::min<int64_t>(size, int64_t(index) - 1 + count)));
  s.Assign(rest);
}

// Inserts source before position index (an index below 1 inserts in front, one beyond the text
// appends); the result is cut at the capacity.
template <size_t N>
void Insert(std::string_view source, PString<N>& s, int index) {
  const size_t at = size_t(std::clamp(index, 1, int(s.size()) + 1)) - 1;
  std::string joined(s.view().substr(0, at));
  joined += source;
  joined += s.view().substr(at);
  s.Assign(joined);
}

}  // namespace rtl
