/*
 * Converts between text and numbers by way of exact decimal digits. Val checks the form itself,
 * since it must report the position of the first misfit, and stores a value only on success. Str
 * first rounds its argument to what a 6-byte real holds, then RoundToUnit turns it into a digit
 * string that Scientific or Fixed lays out. Reals read into a double pass through Real48 too, so
 * both directions share one precision.
 */
#include "platform/rtl/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace rtl {
namespace {

// The longest text Str returns; wider fields are clamped and longer texts cut.
constexpr size_t kMaxString = 255;
// Significant digits a 6-byte real carries; Str writes zeros beyond them.
constexpr int kRealDigits = 12;

size_t SkipBlanks(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Position as Val reports it: 1-based.
int At(size_t index) { return int(index) + 1; }

template <class Int>
int ValInteger(std::string_view s, Int& value) {
  using Unsigned = std::make_unsigned_t<Int>;
  size_t i = SkipBlanks(s);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const bool hex = i < s.size() && s[i] == '$';
  if (hex) ++i;
  // Nothing after the blanks, sign or '$': "-" alone returns 2.
  if (i == s.size()) return At(i);
  if (hex) {
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
      const int d = HexDigit(s[i]);
      if (d < 0) return At(i);
      v = v * 16 + uint64_t(d);
      // Tested after each digit, so v stays small enough for the next multiplication. In 16 bits
      // "$12345" fails at its last digit, position 6.
      if (v > std::numeric_limits<Unsigned>::max()) return At(i);
    }
    // The minus negates the bit pattern: "-$1" becomes $FFFF, which is -1.
    const Unsigned bits = negative ? Unsigned(-Unsigned(v)) : Unsigned(v);
    value = Int(bits);
    return 0;
  }
  // The negative range reaches one further: in 16 bits "-32768" is read, while "32768" fails at
  // position 5.
  const int64_t limit = negative ? -int64_t(std::numeric_limits<Int>::min()) : int64_t(std::numeric_limits<Int>::max());
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return At(i);
    v = v * 10 + (s[i] - '0');
    if (v > limit) return At(i);
  }
  value = Int(negative ? -v : v);
  return 0;
}

// The smallest magnitude that no longer rounds to a 6-byte real: half a unit above the largest.
double OverflowThreshold() { return std::ldexp(std::ldexp(1.0, 40) - 0.5, 255 - 129 - 39); }

size_t SkipDigits(std::string_view s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// Checks the form of a real and converts it; the value is as exact as a double holds it.
int ParseReal(std::string_view s, double& value) {
  size_t i = SkipBlanks(s);
  const size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t digits = i;
  i = SkipDigits(s, i);
  // A digit must come before the point, so ".5" fails at position 1; likewise "1." fails at 3
  // below.
  if (i == digits) return At(i);
  if (i < s.size() && s[i] == '.') {
    const size_t fraction = ++i;
    i = SkipDigits(s, i);
    if (i == fraction) return At(i);
  }
  bool negativeExponent = false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    const size_t exponent = i;
    i = SkipDigits(s, i);
    if (i == exponent) return At(i);
  }
  // Trailing blanks count as misfits too: "1.5 " fails at position 4.
  if (i != s.size()) return At(i);
  std::string_view number = s.substr(start);
  const bool negative = number.front() == '-';
  // from_chars takes no leading '+', so the sign is removed here and applied at the end.
  if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
  double v = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), v);
  // Too large and too small give the same error; the exponent's sign tells them apart. "1E400"
  // fails at position 6, "1E-400" reads as 0.
  if (error == std::errc::result_out_of_range) {
    if (!negativeExponent) return At(s.size());
    v = 0;  // below the smallest value
  } else if (error != std::errc() || end != number.data() + number.size()) {
    return At(s.size());
  }
  // The threshold is (2^40 - 0.5) * 2^87, a little above 1.7E38, so "1.7E38" passes and "1.8E38"
  // fails.
  if (std::fabs(v) >= OverflowThreshold()) return At(s.size());
  value = negative ? -v : v;
  return 0;
}

// The exact decimal digits of a finite non-zero magnitude: digits[0] stands for 10^exponent.
struct Exact {
  // Without the point: 1234.5 has digits "12345" followed by zeros, and exponent 3.
  std::string digits;
  int exponent = 0;
};

Exact ExactDigits(double magnitude) {
  // A 6-byte real has at most about 130 significant decimal digits; 140 covers them exactly.
  char buffer[200];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 140);
  const std::string_view text(buffer, size_t(result.ptr - buffer));
  const size_t e = text.find('e');
  Exact x;
  x.digits.reserve(e);
  for (char c : text.substr(0, e))
    if (IsDigit(c)) x.digits += c;
  // from_chars reads a '-' but not a '+', so only the plus is skipped along with the 'e'.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), x.exponent);
  return x;
}

// round(x / 10^unit), halves away from zero, as a digit string without leading zeros; digits
// beyond the real's precision are zeros.
std::string RoundToUnit(double magnitude, int unit) {
  if (magnitude == 0) return "0";
  const Exact x = ExactDigits(magnitude);
  // For 12.375 and unit -2 the exponent is 1, so 4 digits are kept: "1237", and the next digit, 5,
  // rounds it to "1238".
  const int kept = x.exponent - unit + 1;  // digits above the unit, before rounding
  // With none kept, the first digit may still round up: 0.5 to unit 0 gives "1", while 0.05 gives
  // "0".
  if (kept <= 0) return kept == 0 && x.digits[0] >= '5' ? "1" : "0";
  const int significant = std::min(kept, kRealDigits);
  std::string r = x.digits.substr(0, size_t(significant));
  if (x.digits[size_t(significant)] >= '5') {
    int i = significant - 1;
    // Carries through nines; when all are nines the result grows by one digit, as 9.5 to unit 0
    // gives "10".
    for (; i >= 0 && r[size_t(i)] == '9'; --i) r[size_t(i)] = '0';
    if (i < 0) r.insert(r.begin(), '1');
    else ++r[size_t(i)];
  }
  // Restores the places beyond 12 digits: 1099511627776 to unit 0 becomes 1099511627780.
  r.append(size_t(kept - significant), '0');
  return r;
}

std::string RightAligned(std::string text, int width) {
  const size_t w = size_t(std::clamp(width, 0, int(kMaxString)));
  if (text.size() < w) text.insert(0, w - text.size(), ' ');
  if (text.size() > kMaxString) text.resize(kMaxString);
  return text;
}

std::string Scientific(double x, int width) {
  // Sign, first digit, point, 'E', exponent sign and two exponent digits take 7 characters; width
  // 17 leaves 10 decimals.
  const int decimals = std::clamp(width - 7, 1, 10);
  const double magnitude = std::fabs(x);
  int exponent = magnitude == 0 ? 0 : ExactDigits(magnitude).exponent;
  std::string digits = RoundToUnit(magnitude, exponent - decimals);
  // 9.96 with one decimal comes back as "100": the last zero goes and the exponent rises, giving
  // 1.0E+01.
  if (digits.size() > size_t(decimals) + 1) {  // rounded up to the next power of ten
    digits.pop_back();
    ++exponent;
  }
  // Zero arrives as the single digit "0" and gets its decimals here.
  digits.resize(size_t(decimals) + 1, '0');
  std::string text(1, x < 0 ? '-' : ' ');
  text += digits[0];
  text += '.';
  text.append(digits, 1);
  text += exponent < 0 ? "E-" : "E+";
  const std::string e = std::to_string(std::abs(exponent));
  if (e.size() < 2) text += '0';
  text += e;
  return RightAligned(std::move(text), width);
}

std::string Fixed(double x, int width, int decimals) {
  const size_t d = size_t(std::min(decimals, int(kMaxString)));
  std::string digits = RoundToUnit(std::fabs(x), -int(d));
  // A negative value that rounds to zero loses its sign: -0.001 with 2 decimals is "0.00".
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  // Ensures a digit before the point: 0.05 with 2 decimals goes from "5" to "005" to "0.05".
  if (digits.size() < d + 1) digits.insert(0, d + 1 - digits.size(), '0');
  if (d > 0) digits.insert(digits.size() - d, 1, '.');
  if (x < 0 && !zero) digits.insert(0, 1, '-');
  return RightAligned(std::move(digits), width);
}

}  // namespace

int Val(std::string_view s, int32_t& value) { return ValInteger(s, value); }
int Val(std::string_view s, int16_t& value) { return ValInteger(s, value); }

int Val(std::string_view s, Real48& value) {
  double v = 0;
  const int code = ParseReal(s, v);
  if (code == 0) value = ToReal48(v);
  return code;
}

int Val(std::string_view s, double& value) {
  Real48 r;
  const int code = Val(s, r);
  if (code == 0) value = ToDouble(r);
  return code;
}

std::string Str(int32_t value, int width) { return RightAligned(std::to_string(value), width); }

std::string Str(double value, int width, int decimals) {
  // Rounded first, so the digits are those of the 6-byte real and not of the finer double.
  const double x = RoundedToReal48(value);
  return decimals < 0 ? Scientific(x, width) : Fixed(x, width, decimals);
}

}  // namespace rtl
