#pragma once
// What a program tells the host and learns from it beyond DOS: a line on the host's standard
// error, the host path a DOS path names, and the folders of the installation's data.

#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// Writes "<program>: <text>" and a line end on the host's standard error; the text is UTF-8.
void MessageToHost(std::string_view utf8);
// The program's name in those lines; RunProgram sets it.
void SetMessageProgram(std::string_view name);

// The host path (UTF-8) a DOS path names, for a message: the entries that are there by their host
// names, the rest as written; the DOS path itself, in UTF-8, when its drive is not mapped.
std::string HostPathNamed(std::string_view dosPath);

// The DOS path of a folder of the installation's data, <the binary's folder>/../share/tavolin/
// and the sub-folder ("fonts"), when it is there on a mapped drive.
std::optional<std::string> InstalledDataFolder(std::string_view sub);

}  // namespace rtl
