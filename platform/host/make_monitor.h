#pragma once
// The monitor of one program, as the settings choose it.

#include <memory>

#include "platform/pc/monitor.h"
#include "platform/pc/settings.h"

namespace host {

// Headless: the virtual clock with the input script of TAVOLIN_INPUT, if one is set; a script
// that cannot be read or parsed throws ScriptError (the program then writes
// "<program>: <what()>" and ends with exit code 125 before anything runs).
// Window: the program started from the shell opens the window; a child program (one that is
// handed its machine through TAVOLIN_MACHINE) runs on the real clock without a window of its own.
// A window that cannot open, or a sound log that cannot, throws std::runtime_error.
std::unique_ptr<pc::Monitor> MakeMonitor(const pc::Settings& settings);

}  // namespace host
