#pragma once
// The end of a program: the exit-procedure chain and the exit code.
//
// A module that must act at the end saves the current exit procedure and installs its own; when
// its procedure runs, it first puts the saved one back, so the next one in the chain runs after
// it. The procedures therefore run in reverse order of installation.

#include <functional>

namespace rtl {

using ExitProcedure = std::function<void()>;

// The exit procedure to run at the end; empty when none is left.
extern ExitProcedure ExitProc;
// The program's exit code, set by Halt and run-time errors; what the exit procedures see.
extern int ExitCode;

// Calls ExitProc until it is empty, clearing it before each call. Halt or a run-time error inside
// an exit procedure sets ExitCode and goes on with whatever ExitProc then holds (nothing, when the
// procedure stopped before putting the saved one back).
void RunExitChain();

}  // namespace rtl
