#pragma once
// The file chooser's listings and its moves between drives and directories.

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/services/files/current_directory.h"
#include "toolkit/services/lists/lists.h"
#include "toolkit/ui/menus/file_chooser.h"

namespace toolkit {

// "[ -X- ]" for every drive A..Z that the removable-media query does not answer as invalid.
void BuildDriveList(StringList& drives);

// The listing of the current directory: its subdirectories, sorted, with ".." first unless it
// is a root; the archived and plain files of every mask, sorted together; then one entry a
// drive. Answers the number of directory and file entries (the drives follow them).
uint16_t BuildEntryList(BlockList& entries, std::string_view masks, const StringList& drives);

// The current directory of the current drive ("C:\FILMS"), whole.
std::string CurrentDirectory();

}  // namespace toolkit
