#pragma once
// One line of assembler text, split into tokens.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace frameasm {

// An input error; line is 0 where no line of text is concerned (film names).
class Error : public std::runtime_error {
 public:
  Error(int line, const std::string& message);
  int line;
};

struct Token {
  enum class Kind { Word, Text, Open, Close };
  Kind kind = Kind::Word;
  // A word as written; for a text its CP866 bytes.
  std::string text;
  // A text written N:"..." stores N as its length byte, whatever it holds.
  std::optional<int> stated_length;
};

struct SourceLine {
  int number = 0;
  std::vector<Token> tokens;  // the first one names the line
};

// Splits one line: words, quoted texts (UTF-8 with the escapes \" \\ \xHH, turned into CP866),
// and the brackets [ ]. A '#' outside a text starts a comment.
SourceLine SplitLine(std::string_view line, int number);

// The value of a hex digit, or -1.
int HexDigit(char c);

// The CP866 bytes of a UTF-8 text; on failure `why` names the character that has no code.
bool ToCp866(std::string_view utf8, std::string& out, std::string& why);

}  // namespace frameasm
