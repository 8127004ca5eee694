#pragma once
// A child program as a host process, from its start to its end.
//
// - A program of this platform is handed the machine: the memory descriptor stays inherited and
//   TAVOLIN_MACHINE names it. It attaches and takes the foreground; the parent waits, serving the
//   calls of its own handlers that the child makes (call_channel.h), and in window mode keeps the
//   window presented and fed with input.
// - A foreign program gets neither: its standard input and output are pipes, and the parent stands
//   in as the foreground (foreign_child.h).
// While a child runs, the parent ignores the terminal's SIGINT and SIGQUIT; the child starts with
// their default dispositions, so the terminal can interrupt it. When the child has gone, however it
// ended, nothing on the machine points into it any more: the program stack, the calls in progress,
// the vectors and the mouse driver's event handler are put back as they were before it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/program_lookup.h"
#include "platform/pc/machine.h"

namespace dos {

struct ChildResult {
  uint16_t error = 0;     // DOS error when the child could not start
  uint16_t exitWord = 0;  // termination type << 8 | exit code: 1 an interrupt (SIGINT), 2 another signal
};

// argv: parameter 0, then the parameters, as host text (UTF-8).
ChildResult RunChild(pc::Machine& m, const ProgramToRun& program, const std::vector<std::string>& argv);

}  // namespace dos
