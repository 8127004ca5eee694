#include "toolkit/ui/dialogs/typed_numbers.h"

#include <algorithm>
#include <cctype>

#include "platform/rtl/numbers.h"

namespace toolkit {
namespace {

// Reads the characters of a well-formed number from the front of a text.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  // Takes an optional sign; true when it is '-'.
  bool Sign() {
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) return text_[at_++] == '-';
    return false;
  }
  bool Take(char c) {
    if (at_ >= text_.size() || std::tolower(uint8_t(text_[at_])) != c) return false;
    ++at_;
    return true;
  }
  // Takes one digit or more (hexadecimal ones when hex); false when there is none.
  bool Digits(bool hex = false) {
    const size_t start = at_;
    while (at_ < text_.size() && (hex ? std::isxdigit(uint8_t(text_[at_])) : std::isdigit(uint8_t(text_[at_])))) ++at_;
    return at_ > start;
  }
  bool AtEnd() const { return at_ == text_.size(); }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

bool ReadTypedInteger(std::string_view text, int32_t lo, int32_t hi, int32_t& value) {
  int32_t read = 0;
  if (rtl::Val(text, read) == 0) {
    value = std::clamp(read, lo, hi);
    return true;
  }
  Scanner s(text);
  const bool negative = s.Sign();
  const bool hex = s.Take('$');
  if (!s.Digits(hex) || !s.AtEnd()) return false;
  value = negative ? lo : hi;
  return true;
}

bool ReadTypedReal(std::string_view text, double lo, double hi, rtl::Real48& value) {
  rtl::Real48 read;
  if (rtl::Val(text, read) == 0) {
    value = rtl::ToReal48Saturating(std::clamp(rtl::ToDouble(read), lo, hi));
    return true;
  }
  Scanner s(text);
  const bool negative = s.Sign();
  if (!s.Digits()) return false;
  if (s.Take('.') && !s.Digits()) return false;
  if (s.Take('e')) {
    s.Sign();
    if (!s.Digits()) return false;
  }
  if (!s.AtEnd()) return false;
  value = rtl::ToReal48Saturating(negative ? lo : hi);
  return true;
}

}  // namespace toolkit
