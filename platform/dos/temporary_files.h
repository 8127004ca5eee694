#pragma once
// The temporary files of a program: each is removed when DOS ends the program (EndProgram),
// however it ends — its own end, Halt, a run-time error, a host signal, the window closing or
// the input script running out. A file is known by its host path and its identity (device and
// inode), so that a name that has come to mean another file since (the temporary file renamed
// into place, another file made under the name) is left alone.

#include <string_view>

#include "platform/pc/machine.h"

namespace dos {

// The regular file the DOS name means now (one this program made) is removed at the program's
// end, unless it is gone or renamed by then.
void RemoveAtEnd(pc::Machine& m, std::string_view dosName);
// Removes what is left of them (EndProgram calls it).
void RemoveTemporaryFiles(pc::Machine& m);

}  // namespace dos
