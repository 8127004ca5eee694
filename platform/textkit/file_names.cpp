/*
 * Splits and rebuilds DOS path strings by position alone, without looking at a disk. FilePartStart
 * finds where the file part begins and ExtensionDot finds its last dot; the public functions cut
 * or append at those two places and return new strings.
 */
#include "platform/textkit/file_names.h"

namespace textkit {
namespace {

// Where the file part begins.
size_t FilePartStart(std::string_view path) {
  const size_t separator = path.find_last_of("\\:");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// The position of the extension's '.', or npos.
size_t ExtensionDot(std::string_view path) {
  // A dot in a directory does not count: in "A.B\C" the dot is at 1 but the file part starts at 4,
  // so the result is npos.
  const size_t dot = path.find_last_of('.');
  return dot != std::string_view::npos && dot >= FilePartStart(path) ? dot : std::string_view::npos;
}

}  // namespace

std::string JustFilename(std::string_view path) { return std::string(path.substr(FilePartStart(path))); }

std::string JustPathname(std::string_view path) {
  const size_t start = FilePartStart(path);
  if (start == 0) return {};
  const size_t separator = start - 1;
  // "C:\A" keeps its separator and gives "C:\", while "C:\A\B" drops it and gives "C:\A".
  const bool keep = path[separator] == ':' || separator == 0 || path[separator - 1] == ':';
  return std::string(path.substr(0, keep ? start : separator));
}

std::string JustName(std::string_view path) {
  const std::string file = JustFilename(path);
  return file.substr(0, ExtensionDot(file));
}

std::string JustExtension(std::string_view path) {
  const size_t dot = ExtensionDot(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

bool HasExtension(std::string_view path) { return ExtensionDot(path) != std::string_view::npos; }

std::string DefaultExtension(std::string_view path, std::string_view extension) {
  std::string name(path);
  // A name ending in '.' already has an extension, an empty one, and stays as it is.
  if (!HasExtension(path)) name.append(".").append(extension);
  return name;
}

std::string ForceExtension(std::string_view path, std::string_view extension) {
  // Without an extension the count is npos, which takes the whole path.
  std::string name(path.substr(0, ExtensionDot(path)));
  return name.append(".").append(extension);
}

std::string AddBackSlash(std::string_view directory) {
  std::string name(directory);
  if (!name.empty() && name.back() != '\\' && name.back() != ':') name += '\\';
  return name;
}

}  // namespace textkit
