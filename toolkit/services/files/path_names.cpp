#include "toolkit/services/files/path_names.h"

#include <optional>

#include "platform/textkit/file_names.h"
#include "toolkit/services/files/current_directory.h"

namespace toolkit {
namespace {

}  // namespace

std::string JoinPath(std::string_view directory, std::string_view name) {
  return textkit::AddBackSlash(directory).append(name);
}

std::string CanonicalDirectory(std::string_view directory) {
  const std::optional<std::string> start = CurrentDirectoryOf(0);
  const int drive = DriveOf(directory);
  const std::optional<std::string> driveStart = drive ? CurrentDirectoryOf(drive) : std::nullopt;
  std::string result(directory);
  if (ChangeDirectory(directory) == 0) {
    result = CurrentDirectoryOf(0).value_or(result);
    if (driveStart) ChangeDirectory(*driveStart);
  }
  if (start) ChangeDirectory(*start);
  return result;
}

std::string FullPathName(std::string_view name) {
  return JoinPath(CanonicalDirectory(textkit::JustPathname(name)), textkit::JustFilename(name));
}

}  // namespace toolkit
