/*
 * Loads an input file into one string, cuts text into lines and words errors with their line
 * number. SplitLines returns views into the caller's text, which must outlive them.
 */
#include "tools/fontmaker/text_file.h"

#include <fstream>

namespace fontmaker {

std::string ReadInputFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("cannot open " + path.string());
  // The extra byte tells a file of exactly the limit from a larger one.
  std::string text(kMaxInputBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  // A file shorter than the buffer sets eofbit and failbit, which is the normal case; only badbit
  // is a read error.
  if (in.bad()) throw Error("cannot read " + path.string());
  const size_t got = size_t(in.gcount());
  if (got > kMaxInputBytes) throw Error(path.string() + " is larger than an input file can be");
  text.resize(got);
  return text;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

Error LineError(size_t line, const std::string& what) { return Error("line " + std::to_string(line) + ": " + what); }

}  // namespace fontmaker
