// The command interpreter stand-in.

#include "apps/command/interpreter.h"
#include "platform/host/make_monitor.h"
#include "platform/rtl/program.h"

// Hands command::Main to the run time as the body of COMMAND.COM and returns its result.
int main(int argc, char** argv) {
  return rtl::RunProgram(argc, argv, rtl::ProgramInfo{"COMMAND.COM"}, host::MakeMonitor, command::Main);
}
