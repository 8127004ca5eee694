#pragma once
// The monitor of one program, as the settings choose it.

#include <memory>

#include "platform/pc/monitor.h"
#include "platform/pc/settings.h"

namespace host {

// - TAVOLIN_DISPLAY=window: the window (window_monitor.h); where none can open, a
//   std::runtime_error "no window: <why>" (the program then ends with exit code 125 before
//   anything runs).
// - Unset: the window when one really opens; otherwise headless, and one line on standard error
//   says so.
// - Headless: the virtual clock with the input script of TAVOLIN_INPUT; a script that cannot be
//   read or parsed throws ScriptError (the program then writes "<program>: <what()>" and ends
//   with exit code 125 before anything runs). Without a script one line on standard error says
//   that no input will come.
// A child program (one handed its machine through TAVOLIN_MACHINE) runs as its parent does,
// which sets TAVOLIN_DISPLAY for it: in window mode on the real clock without a window of its own
// (the parent's window presents the shared screen and feeds the shared input queue). Children
// say nothing of the display. A sound log that cannot be opened throws std::runtime_error.
std::unique_ptr<pc::Monitor> MakeMonitor(const pc::Settings& settings);

}  // namespace host
