/*
 * Reads the operands of one source line in order and checks each against the type its caller asks
 * for. The constructor sorts the tokens into positional operands and key=value options; the
 * reading methods then move a shared position, next_, through the operands, while options are
 * looked up by key and leave it alone. Finish, called after the last read, refuses leftovers.
 * Errors go through Fail, which adds the line number and the expected form.
 */
#include "tools/frameasm/operands.h"

#include <charconv>
#include <cmath>

namespace frameasm {
namespace {

// Only lowercase keys count, so a word such as X=1 stays a positional operand.
bool IsOptionKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!(c >= 'a' && c <= 'z')) return false;
  return true;
}

bool ListedIn(std::string_view list, std::string_view key) {
  size_t start = 0;
  while (start < list.size()) {
    const size_t end = std::min(list.find(' ', start), list.size());
    if (list.substr(start, end - start) == key) return true;
    start = end + 1;
  }
  return false;
}

// Decimal with an optional sign, or 0x and hex digits.
std::optional<int64_t> ParseInteger(std::string_view s, bool& hex) {
  hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
  const std::string_view digits = hex ? s.substr(2) : s;
  // Eighteen decimal digits fit an int64_t; hex values too large for it are refused by from_chars
  // below.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  int64_t value = 0;
  const char* first = digits.data();
  const char* last = digits.data() + digits.size();
  // from_chars accepts a leading minus but not a plus.
  if (!hex && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value, hex ? 16 : 10);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

// The third number bounds hex input, which states a bit pattern: 0xFFFF is allowed for an Int16
// and becomes -1, while decimal 65535 is refused.
constexpr Operands::Range kInt16Range{INT16_MIN, INT16_MAX, 0xFFFF};
constexpr Operands::Range kWordRange{0, 0xFFFF, 0xFFFF};
constexpr Operands::Range kByteRange{0, 0xFF, 0xFF};
constexpr Operands::Range kInt32Range{INT32_MIN, INT32_MAX, 0xFFFFFFFF};

std::string Quoted(std::string_view what) { return "'" + std::string(what) + "'"; }

}  // namespace

Operands::Operands(const SourceLine& line, size_t first, std::string_view form, std::string_view options)
    : line_(line.number), form_(form) {
  for (size_t i = first; i < line.tokens.size(); ++i) {
    const Token& t = line.tokens[i];
    // Quoted text is not searched, so an equals sign inside it does not make an option.
    const size_t eq = t.kind == Token::Kind::Word ? t.text.find('=') : std::string::npos;
    if (eq == std::string::npos || !IsOptionKey(std::string_view(t.text).substr(0, eq))) {
      tokens_.push_back(t);
      continue;
    }
    const std::string key = t.text.substr(0, eq);
    if (!ListedIn(options, key)) Fail("unknown option " + key + "= here");
    // A repeated key keeps its last value, which stays text here and is checked only when Option
    // reads it.
    options_[key] = t.text.substr(eq + 1);
  }
}

bool Operands::NextIsWord(std::string_view word) const {
  return !AtEnd() && tokens_[next_].kind == Token::Kind::Word && tokens_[next_].text == word;
}

bool Operands::NextIsOpen() const { return !AtEnd() && tokens_[next_].kind == Token::Kind::Open; }

bool Operands::NextIsText() const { return !AtEnd() && tokens_[next_].kind == Token::Kind::Text; }

const Token& Operands::Take(std::string_view what) {
  if (AtEnd()) Fail("missing operand " + std::string(what));
  return tokens_[next_++];
}

int64_t Operands::Checked(std::string_view text, std::string_view what, Range range) const {
  bool hex = false;
  const auto value = ParseInteger(text, hex);
  if (!value) Fail(Quoted(text) + " is not a number (" + std::string(what) + ")");
  // Hex is held only against hex_high, so 0x8000 passes as an Int16 although 32768 is above high.
  if (hex ? *value > range.hex_high : (*value < range.low || *value > range.high)) {
    Fail(std::string(text) + " is out of the range " + std::to_string(range.low) + ".." + std::to_string(range.high) +
         " of " + std::string(what));
  }
  return *value;
}

int64_t Operands::Integer(std::string_view what, Range range) {
  const Token& t = Take(what);
  if (t.kind != Token::Kind::Word) Fail(Quoted(t.text) + " is not a number (" + std::string(what) + ")");
  return Checked(t.text, what, range);
}

// Going through uint16_t keeps the low 16 bits: 0xFFFE becomes -2, and decimal -2 stays -2.
int16_t Operands::Int16(std::string_view what) { return int16_t(uint16_t(Integer(what, kInt16Range))); }

uint16_t Operands::Word(std::string_view what) { return uint16_t(Integer(what, kWordRange)); }

uint8_t Operands::Byte(std::string_view what) { return uint8_t(Integer(what, kByteRange)); }

int32_t Operands::Int32(std::string_view what) { return int32_t(uint32_t(Integer(what, kInt32Range))); }

rtl::Real48 Operands::Real(std::string_view what) {
  const Token& t = Take(what);
  const std::string_view s = t.text;
  if (t.kind != Token::Kind::Word) Fail(Quoted(s) + " is not a number (" + std::string(what) + ")");
  if (s.starts_with("hex:")) {
    rtl::Real48 r;
    if (s.size() != 4 + 12) Fail(Quoted(s) + " must give six bytes, twelve hex digits (" + std::string(what) + ")");
    for (size_t i = 0; i < 6; ++i) {
      const int hi = HexDigit(s[4 + 2 * i]), lo = HexDigit(s[5 + 2 * i]);
      if (hi < 0 || lo < 0) Fail(Quoted(s) + " holds a character that is no hex digit");
      // The bytes go in as written, the first pair into bytes[0], with no conversion from double.
      r.bytes[i] = uint8_t(hi * 16 + lo);
    }
    return r;
  }
  double d = 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, d);
  // from_chars also reads nan and inf; nan is refused here, while a number out of range goes on to
  // the next test for its own message.
  if (end != last || (ec != std::errc() && ec != std::errc::result_out_of_range) || std::isnan(d))
    Fail(Quoted(s) + " is not a number (" + std::string(what) + ")");
  // On out of range d keeps its 0, so ec has to be tested as well; the negated comparison also
  // catches infinity.
  if (ec == std::errc::result_out_of_range || !(std::fabs(d) <= rtl::Real48Max()))
    Fail(std::string(s) + " is beyond the range of a Real48 (" + std::string(what) + ")");
  return rtl::ToReal48(d);
}

StreamString Operands::String(std::string_view what, size_t capacity) {
  const Token& t = Take(what);
  if (t.kind != Token::Kind::Text) Fail("expected a quoted text for " + std::string(what) + ", not " + Quoted(t.text));
  // A stated length is taken as it is and skips the capacity check, so the length byte can differ
  // from the number of characters.
  if (t.stated_length) return {uint8_t(*t.stated_length), t.text};
  if (t.text.size() > capacity) {
    Fail("the text of " + std::string(what) + " has " + std::to_string(t.text.size()) + " characters, more than " +
         std::to_string(capacity) + " (state the length, N:\"...\", to write it anyway)");
  }
  return {uint8_t(t.text.size()), t.text};
}

std::vector<uint8_t> Operands::HexBytes(std::string_view what) {
  std::vector<uint8_t> out;
  // Takes all that is left of the line, so no operand can follow: 0A0B 0C gives three bytes, and
  // no operands give an empty list.
  while (!AtEnd()) {
    const Token& t = Take(what);
    const std::string_view s = t.text;
    bool ok = t.kind == Token::Kind::Word && !s.empty() && s.size() % 2 == 0;
    for (size_t i = 0; ok && i < s.size(); i += 2) {
      const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      ok = hi >= 0 && lo >= 0;
      if (ok) out.push_back(uint8_t(hi * 16 + lo));
    }
    if (!ok) Fail(Quoted(s) + " is not a run of hex bytes, two digits each (" + std::string(what) + ")");
  }
  return out;
}

std::vector<uint8_t> Operands::ByteList(std::string_view what) {
  if (!NextIsOpen()) Fail("expected a list [ ... ] of " + std::string(what));
  Skip();
  std::vector<uint8_t> out;
  while (true) {
    // Tested first, because the next line indexes tokens_ at next_.
    if (AtEnd()) Fail("the list of " + std::string(what) + " has no closing ]");
    if (tokens_[next_].kind == Token::Kind::Close) break;
    out.push_back(Byte(what));
  }
  Skip();
  return out;
}

std::pair<int, int> Operands::Edge(std::string_view what, int count) {
  const Token& t = Take(what);
  const size_t dash = t.text.find('-');
  int a = 0, b = 0;
  const std::string_view s = t.text;
  // For 3-7 the dash is at 1 and each from_chars must stop exactly at the end of its part. The
  // last condition refuses 3-, where the empty second part would otherwise count as fully read.
  const bool parsed = t.kind == Token::Kind::Word && dash != std::string::npos && dash > 0 &&
                      std::from_chars(s.data(), s.data() + dash, a).ptr == s.data() + dash &&
                      std::from_chars(s.data() + dash + 1, s.data() + s.size(), b).ptr == s.data() + s.size() &&
                      dash + 1 < s.size();
  if (!parsed) Fail(Quoted(s) + " is not an edge A-B (" + std::string(what) + ")");
  // A number too large for int leaves its variable at 0 and is refused here, as is 3--7, whose
  // second part reads as -7.
  if (a < 1 || b < 1 || a > count || b > count || a == b)
    Fail("the edge " + std::string(s) + " must join two different points 1.." + std::to_string(count));
  return {a, b};
}

std::optional<int64_t> Operands::Option(std::string_view key, Range range) const {
  const auto it = options_.find(key);
  if (it == options_.end()) return std::nullopt;
  return Checked(it->second, std::string(key) + "=", range);
}

std::optional<int16_t> Operands::OptionInt16(std::string_view key) const {
  const auto value = Option(key, kInt16Range);
  return value ? std::optional<int16_t>(int16_t(uint16_t(*value))) : std::nullopt;
}

std::optional<uint16_t> Operands::OptionWord(std::string_view key) const {
  const auto value = Option(key, kWordRange);
  return value ? std::optional<uint16_t>(uint16_t(*value)) : std::nullopt;
}

void Operands::Finish() const {
  if (!AtEnd()) Fail("too many operands, from " + Quoted(tokens_[next_].text) + " on");
}

// Always throws, so code after a failed check is not reached and need not handle the bad case.
void Operands::Fail(const std::string& message) const {
  throw Error(line_, message + "; the form is: " + form_);
}

}  // namespace frameasm
