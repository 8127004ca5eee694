/*
 * Converts between 6-byte reals and the raw bytes of a script variable, choosing the conversion by
 * its kind. StoreNumber checks the range before it writes, so a refused value leaves the variable
 * unchanged; ReadNumber goes the other way and widens to double.
 */
#include "exercises/runtime/value_exchange.h"

#include <cstring>

namespace exercise {
namespace {

// The value rounded when it lies in [low, high].
std::optional<int32_t> RoundedWithin(rtl::Real48 value, int32_t low, int32_t high) {
  // The range is tested after rounding: for an int16, 32767.4 becomes 32767 and fits, while
  // 32767.5 becomes 32768 and is refused.
  const int32_t rounded = rtl::RoundSaturating(rtl::ToDouble(value));
  if (rounded < low || rounded > high) return std::nullopt;
  return rounded;
}

}  // namespace

bool StoreNumber(uint8_t* at, ScalarKind kind, rtl::Real48 value) {
  switch (kind) {
    case ScalarKind::Real48:
      std::memcpy(at, value.bytes.data(), value.bytes.size());
      return true;
    case ScalarKind::Int16:
      if (const auto n = RoundedWithin(value, INT16_MIN, INT16_MAX)) {
        const int16_t word = int16_t(*n);
        // Copied bytewise, as a plain byte pointer promises no int16 alignment.
        std::memcpy(at, &word, sizeof word);
        return true;
      }
      return false;
    case ScalarKind::Boolean:
    case ScalarKind::Char:
      // 1.5 rounds to 2, which a character takes and a boolean refuses.
      if (const auto n = RoundedWithin(value, 0, kind == ScalarKind::Boolean ? 1 : 255)) {
        *at = uint8_t(*n);
        return true;
      }
      return false;
    case ScalarKind::String: return false;
  }
  return false;
}

std::optional<double> ReadNumber(const uint8_t* at, ScalarKind kind) {
  switch (kind) {
    case ScalarKind::Real48: {
      rtl::Real48 r;
      std::memcpy(r.bytes.data(), at, r.bytes.size());
      return rtl::ToDouble(r);
    }
    case ScalarKind::Int16: {
      int16_t word = 0;
      std::memcpy(&word, at, sizeof word);
      return double(word);
    }
    case ScalarKind::Boolean:
    case ScalarKind::Char: return double(*at);
    case ScalarKind::String: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace exercise
