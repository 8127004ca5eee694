#pragma once
// File names turned into full drive and directory paths, in DOS form (CP866). Names are taken
// whole, whatever their length: nothing is cut to DOS's 8.3 or 64-character capacities.

#include <string>
#include <string_view>

namespace toolkit {

// The directory, a backslash unless it is empty or already ends in '\' or ':' (so that the
// result still names the same file), and the name.
std::string JoinPath(std::string_view directory, std::string_view name);

// The directory as DOS spells it when it is made current ("C:\FILMS"); the directory unchanged
// when it cannot be made current. An empty directory is the current one, "X:" alone drive X's
// current directory. The current drive and every drive's current directory are made what they
// were again; no error of these changes stays pending, not even one of changing back.
std::string CanonicalDirectory(std::string_view directory);

// CanonicalDirectory of the name's directory part (before its last '\' or ':'; a drive's colon
// and a root's backslash stay with it), joined with the name's file part.
std::string FullPathName(std::string_view name);

}  // namespace toolkit
