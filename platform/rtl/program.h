#pragma once
// The start and end of every program on the machine.
//
// RunProgram reads the settings, makes the monitor with the entry point's factory, creates the
// machine (or attaches to the parent's, when TAVOLIN_MACHINE names an inherited descriptor),
// installs the devices, starts the program with DOS and the run time, and runs the body. However
// the body ends (its end, Halt, a run-time error, the window closing, the input script running
// out, SIGTERM, SIGHUP or SIGINT), the exit chain runs, the standard files are written, DOS ends
// the program (its temporary files go) and the printer output is closed; the result is the exit
// code. A program that a host signal ended then leaves the host by that signal. A setting, a
// machine or a start the host refuses is reported as "<program>: <message>" on standard error
// with exit code 125, before anything runs.

#include <functional>
#include <memory>
#include <string>

#include "platform/pc/monitor.h"
#include "platform/pc/settings.h"

namespace rtl {

struct ProgramInfo {
  std::string dosName;  // the program's DOS file name, e.g. "QUZ4.EXE"
};

using MonitorFactory = std::function<std::unique_ptr<pc::Monitor>(const pc::Settings&)>;

int RunProgram(int argc, char** argv, const ProgramInfo& info, const MonitorFactory& makeMonitor,
               const std::function<void()>& body);

}  // namespace rtl
