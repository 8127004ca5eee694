/*
 * Turns the text into a Table in one pass, line by line, with the keyword in token 0 choosing the
 * reader. The readers check a line's form and ranges and throw with its number. Whether a record
 * matches the fields is left to Encode, so rows may stand before field lines.
 */
#include "tools/dbfwrite/description.h"

#include <charconv>
#include <string>

#include "tools/frameasm/tokens.h"

namespace dbfwrite {
namespace {

using frameasm::SourceLine;
using frameasm::Token;

// The whole word must be consumed, so "12a" fails, and so does a number too large for int. A
// quoted number fails too, since only a plain word is accepted. The range check is what lets
// ReadField narrow the result to a byte without loss.
int Number(const SourceLine& line, size_t i, int low, int high) {
  const std::string& word = line.tokens[i].text;
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (line.tokens[i].kind != Token::Kind::Word || error != std::errc() || end != word.data() + word.size() ||
      value < low || value > high)
    throw frameasm::Error(line.number, "'" + word + "' is not a number " + std::to_string(low) + ".." +
                                           std::to_string(high));
  return value;
}

// The line must hold at least its keyword, or the subtraction wraps; ParseDescription skips lines
// without tokens.
void NeedTokens(const SourceLine& line, size_t low, size_t high) {
  const size_t operands = line.tokens.size() - 1;
  if (operands < low || operands > high)
    throw frameasm::Error(line.number, "wrong number of operands for '" + line.tokens[0].text + "'");
}

Field ReadField(const SourceLine& line) {
  NeedTokens(line, 2, 4);
  Field f;
  f.name = line.tokens[1].text;
  const std::string& type = line.tokens[2].text;
  if (type.size() != 1 || std::string_view("CNDLM").find(type[0]) == std::string_view::npos)
    throw frameasm::Error(line.number, "'" + type + "' is not a field type C, N, D, L or M");
  f.type = type[0];
  // Without this token the length stays 0, which Encode replaces by the type's usual length or
  // refuses.
  if (line.tokens.size() > 3) f.length = uint8_t(Number(line, 3, 1, 255));
  if (line.tokens.size() > 4) f.decimals = uint8_t(Number(line, 4, 0, 255));
  return f;
}

Record ReadRecord(const SourceLine& line) {
  Record r;
  r.deleted = line.tokens[0].text == "deleted";
  for (size_t i = 1; i < line.tokens.size(); ++i) {
    const Token& t = line.tokens[i];
    if (t.kind != Token::Kind::Word && t.kind != Token::Kind::Text)
      throw frameasm::Error(line.number, "a value is a word or a text");
    r.values.push_back(t.text);
  }
  return r;
}

}  // namespace

Table ParseDescription(std::string_view text) {
  Table table;
  int number = 0;
  // A start equal to the size still gives one last, empty line; then start becomes size + 1 and
  // the loop ends. This also covers an empty text.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // The number rises for blank lines too, so errors name the line as an editor counts it.
    const SourceLine line = frameasm::SplitLine(text.substr(start, end - start), ++number);
    start = end + 1;
    if (line.tokens.empty()) continue;
    const std::string& keyword = line.tokens[0].text;
    if (keyword == "date") {
      NeedTokens(line, 3, 3);
      table.updated = {Number(line, 1, 1900, 2155), Number(line, 2, 1, 12), Number(line, 3, 1, 31)};
    } else if (keyword == "field") {
      table.fields.push_back(ReadField(line));
    } else if (keyword == "row" || keyword == "deleted") {
      table.records.push_back(ReadRecord(line));
    } else {
      throw frameasm::Error(line.number, "unknown line '" + keyword + "'");
    }
  }
  return table;
}

}  // namespace dbfwrite
