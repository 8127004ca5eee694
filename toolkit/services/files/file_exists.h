#pragma once
// Whether a file of a name exists (the temporary-name maker draws again while it does).

#include <string_view>

namespace toolkit {

// True only for an existing file that is neither a directory nor a volume label; every DOS
// error gives false, and so does an empty name, without asking DOS. The pending I/O result is
// read and so cleared first.
bool FileExists(std::string_view name);

}  // namespace toolkit
