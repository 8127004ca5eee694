#pragma once
// The text toolkit's file-name routines on DOS names (CP866): an optional drive "X:", then
// directories separated by '\', then the file part, whose extension is what follows its last
// '.'. Names are taken whole, whatever their length. They touch nothing of the machine.

#include <string>
#include <string_view>

namespace textkit {

// The file part: everything after the last '\' or ':'.
std::string JustFilename(std::string_view path);
// The directory part: everything before the last '\' or ':'; a drive's colon and a root's
// backslash ("X:", "X:\", "\") stay with it, so that the part still names that directory.
std::string JustPathname(std::string_view path);
// The file part without its extension, and the extension without its '.'.
std::string JustName(std::string_view path);
std::string JustExtension(std::string_view path);

// The file part holds a '.'.
bool HasExtension(std::string_view path);
// "." and the extension appended when the file part has none.
std::string DefaultExtension(std::string_view path, std::string_view extension);
// The extension replaced, or appended when there is none.
std::string ForceExtension(std::string_view path, std::string_view extension);

// A '\' appended unless the name is empty (the current directory) or ends in '\' or ':'.
std::string AddBackSlash(std::string_view directory);

}  // namespace textkit
