/*
 * Splits a line into words, brackets and quoted texts, and turns the texts from UTF-8 into CP866.
 * LineSplitter moves a single position forward through the line, and each token reader leaves it
 * just past what it took. A blank or comment line gives no tokens, so callers that look at the
 * first token must skip such lines beforehand.
 */
#include "tools/frameasm/tokens.h"

#include <cctype>

#include "platform/pc/cp866.h"

namespace frameasm {
namespace {

// The byte count of the UTF-8 sequence that starts with lead; 0 for a byte that cannot lead.
size_t SequenceLength(unsigned char lead) {
  // Bytes 0x80..0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
  // values from 0xF5 up lie beyond Unicode; all of them give 0.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The carriage return counts as a blank, so a line from a CR LF file splits like any other.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

class LineSplitter {
 public:
  LineSplitter(std::string_view line, int number) : line_(line), number_(number) {}

  SourceLine Split() {
    SourceLine out{number_, {}};
    while (true) {
      while (pos_ < line_.size() && IsSpace(line_[pos_])) ++pos_;
      if (pos_ >= line_.size() || line_[pos_] == '#') break;
      const char c = line_[pos_];
      if (c == '[' || c == ']') {
        out.tokens.push_back({c == '[' ? Token::Kind::Open : Token::Kind::Close, std::string(1, c), {}});
        ++pos_;
      } else if (c == '"') {
        out.tokens.push_back(Text({}));
      } else {
        out.tokens.push_back(Word());
      }
    }
    return out;
  }

 private:
  Token Word() {
    const size_t start = pos_;
    while (pos_ < line_.size() && !IsSpace(line_[pos_]) && line_[pos_] != '"' && line_[pos_] != '#' &&
           line_[pos_] != '[' && line_[pos_] != ']')
      ++pos_;
    std::string word(line_.substr(start, pos_ - start));
    if (pos_ < line_.size() && line_[pos_] == '"') {
      // N:"..." states the length byte.
      if (word.size() < 2 || word.back() != ':') Fail("a text must stand apart from '" + word + "'");
      word.pop_back();
      int length = 0;
      for (char d : word) {
        // The limit is tested after each digit, so a long run of digits fails before the int can
        // overflow.
        if (!std::isdigit(static_cast<unsigned char>(d)) || (length = length * 10 + (d - '0')) > 255)
          Fail("the stated length '" + word + "' is not a number 0..255");
      }
      return Text(length);
    }
    return {Token::Kind::Word, std::move(word), {}};
  }

  Token Text(std::optional<int> stated_length) {
    ++pos_;  // the opening quote
    // pending holds UTF-8 not yet converted, and bytes holds finished CP866.
    std::string bytes, pending;
    auto flush = [&] {
      std::string converted, why;
      if (!ToCp866(pending, converted, why)) Fail(why);
      bytes += converted;
      pending.clear();
    };
    while (true) {
      if (pos_ >= line_.size()) Fail("a text has no closing quote");
      const char c = line_[pos_++];
      if (c == '"') break;
      if (c != '\\') {
        pending += c;
        continue;
      }
      if (pos_ >= line_.size()) Fail("a text has no closing quote");
      const char e = line_[pos_++];
      if (e == '"' || e == '\\') {
        pending += e;
      } else if (e == 'x' && pos_ + 1 < line_.size() && HexDigit(line_[pos_]) >= 0 &&
                 HexDigit(line_[pos_ + 1]) >= 0) {
        // An \xHH byte is already CP866 and must not pass through the conversion. Flushing first
        // keeps the order: a\x80b becomes 61 80 62 in hex.
        flush();
        bytes += char(HexDigit(line_[pos_]) * 16 + HexDigit(line_[pos_ + 1]));
        pos_ += 2;
      } else {
        Fail(std::string("unknown escape \\") + e + " in a text (\\\" \\\\ \\xHH are known)");
      }
    }
    flush();
    return {Token::Kind::Text, std::move(bytes), stated_length};
  }

  [[noreturn]] void Fail(const std::string& message) const { throw Error(number_, message); }

  std::string_view line_;
  int number_;
  size_t pos_ = 0;
};

}  // namespace

Error::Error(int line, const std::string& message)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message), line(line) {}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

SourceLine SplitLine(std::string_view line, int number) { return LineSplitter(line, number).Split(); }

bool ToCp866(std::string_view utf8, std::string& out, std::string& why) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = SequenceLength(static_cast<unsigned char>(utf8[i]));
    const std::string_view one = utf8.substr(i, n == 0 ? 1 : n);
    const auto converted = n == 0 || one.size() < n ? std::nullopt : pc::Utf8ToCp866Strict(one);
    if (!converted) {
      // Only chooses the message. A sequence cut off by the end of the text, or one without proper
      // continuation bytes, is malformed; otherwise the character simply has no CP866 code.
      bool well_formed = n != 0 && one.size() == n;
      for (size_t k = 1; well_formed && k < n; ++k) well_formed = (static_cast<unsigned char>(one[k]) & 0xC0) == 0x80;
      why = well_formed ? "the character '" + std::string(one) + "' has no CP866 code" : "malformed UTF-8 in a text";
      return false;
    }
    out += *converted;
    i += n;
  }
  return true;
}

}  // namespace frameasm
