#pragma once
// Reading the font maker's input files whole, bounded in size, and taking them apart in lines.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/fontmaker/error.h"

namespace fontmaker {

inline constexpr size_t kMaxInputBytes = 1 << 20;

// Throws Error when the file cannot be opened or read, or is larger than kMaxInputBytes.
std::string ReadInputFile(const std::filesystem::path& path);

// Parses a file read with ReadInputFile; an Error of the parser gets the file's name in front.
template <typename Parse>
auto ParseInputFile(const std::filesystem::path& path, Parse parse) {
  const std::string text = ReadInputFile(path);
  try {
    return parse(text);
  } catch (const Error& e) {
    throw Error(path.filename().string() + ": " + e.what());
  }
}

// The lines of a text without their line ends (LF or CR LF).
std::vector<std::string_view> SplitLines(std::string_view text);

// "line N: what", N counted from 1.
Error LineError(size_t line, const std::string& what);

}  // namespace fontmaker
