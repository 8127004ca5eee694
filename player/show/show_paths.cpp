/*
 * Splits and joins DOS path names purely as text, without looking at the disk, and deletes a file
 * without leaving an I/O error behind.
 */
#include "player/show/show_paths.h"

#include "platform/rtl/files.h"
#include "platform/rtl/io_result.h"

namespace player {

std::string DirectoryPart(std::string_view path) {
  const size_t separator = path.find_last_of(":\\");
  return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator + 1));
}

std::string ResolveRelativePath(std::string_view directory, std::string_view name) {
  if (name.find(':') != std::string_view::npos || name.starts_with('\\')) return std::string(name);
  std::string joined(directory);
  joined += name;
  return joined;
}

void DeleteFileQuiet(std::string_view fileName) {
  rtl::File file;
  rtl::Assign(file, fileName);
  rtl::Erase(file);
  rtl::IOResult();
}

}  // namespace player
