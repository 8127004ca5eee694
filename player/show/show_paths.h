#pragma once
// File names of the show, in DOS form (CP866). A name found in a film or a frame is taken
// relative to the directory of the file that names it, unless it holds a drive colon or starts
// at a root. Names are never cut: a host path keeps every character, and a name the host cannot
// take fails to open like a missing file.

#include <string>
#include <string_view>

namespace player {

// The path up to and including its last ':' or '\'; empty when it has neither.
std::string DirectoryPart(std::string_view path);
// name unchanged when it holds ':' anywhere or begins with '\'; otherwise directory + name.
std::string ResolveRelativePath(std::string_view directory, std::string_view name);
// Deletes the file; a failure is read and dropped, so no error stays pending.
void DeleteFileQuiet(std::string_view fileName);

}  // namespace player
