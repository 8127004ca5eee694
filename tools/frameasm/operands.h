#pragma once
// The operands of one line, read one by one in the order of a record's layout. Every reading
// error names the line and the form of the record.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/real48.h"
#include "tools/frameasm/byte_writer.h"
#include "tools/frameasm/tokens.h"

namespace frameasm {

class Operands {
 public:
  // Reads the tokens of line from index first on. form is the line's written form, shown with
  // errors; options lists the KEY= options the line accepts, blank-separated.
  Operands(const SourceLine& line, size_t first, std::string_view form, std::string_view options = {});

  // Integers low..high in decimal, or bit patterns 0..hex_high in hex.
  struct Range {
    int64_t low, high, hex_high;
  };

  bool AtEnd() const { return next_ == tokens_.size(); }
  bool NextIsWord(std::string_view word) const;
  bool NextIsOpen() const;
  bool NextIsText() const;
  void Skip() { ++next_; }

  int16_t Int16(std::string_view what);   // -32768..32767, or a bit pattern 0x0..0xFFFF
  uint16_t Word(std::string_view what);   // 0..65535
  uint8_t Byte(std::string_view what);    // 0..255
  int32_t Int32(std::string_view what);
  rtl::Real48 Real(std::string_view what);  // a decimal, or hex: and the six bytes in file order
  // A quoted text of at most capacity characters; one with a stated length is taken as written.
  StreamString String(std::string_view what, size_t capacity);
  // The rest of the line as hex bytes: tokens of two hex digits each, or runs of them (0102ff).
  std::vector<uint8_t> HexBytes(std::string_view what);
  // A bracketed list [ ... ] of bytes.
  std::vector<uint8_t> ByteList(std::string_view what);
  // A pair A-B of point numbers 1..count, A and B different.
  std::pair<int, int> Edge(std::string_view what, int count);

  // The value of an option KEY=VALUE given on the line.
  std::optional<int16_t> OptionInt16(std::string_view key) const;
  std::optional<uint16_t> OptionWord(std::string_view key) const;

  // Fails when operands are left over.
  void Finish() const;
  [[noreturn]] void Fail(const std::string& message) const;
  int line() const { return line_; }

 private:
  const Token& Take(std::string_view what);
  int64_t Integer(std::string_view what, Range range);
  int64_t Checked(std::string_view text, std::string_view what, Range range) const;
  std::optional<int64_t> Option(std::string_view key, Range range) const;

  int line_;
  std::string form_;
  std::vector<Token> tokens_;
  std::map<std::string, std::string, std::less<>> options_;
  size_t next_ = 0;
};

}  // namespace frameasm
