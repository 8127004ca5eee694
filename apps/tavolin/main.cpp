// The film player Tavolin.

#include "platform/host/make_monitor.h"
#include "platform/rtl/program.h"
#include "player/show/player_main.h"

// RunProgram receives MakeMonitor and PlayerMain uncalled; its result becomes the process exit
// code.
int main(int argc, char** argv) {
  return rtl::RunProgram(argc, argv, rtl::ProgramInfo{"TAVOLIN.EXE"}, host::MakeMonitor, player::PlayerMain);
}
