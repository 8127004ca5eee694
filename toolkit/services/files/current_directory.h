#pragma once
// The current drive and directory of DOS, as the path services and the file chooser change
// them (the run time has no ChDir). Names are DOS names (CP866), taken whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// The current drive (1 = A:).
int CurrentDrive();
// The drive number (1 = A:) of a name that begins with "X:", 0 when it names no drive.
int DriveOf(std::string_view name);
// The current directory of a drive (0 = the current one) with its drive letter, whole; nothing
// for a drive that is not there.
std::optional<std::string> CurrentDirectoryOf(int drive);
// Makes the directory current, and its drive too when it names one; DOS's error code (15 for a
// drive that cannot be made current). An empty name is the current directory already.
uint16_t ChangeDirectory(std::string_view directory);

}  // namespace toolkit
