// QUZ1: the colouring exercise.

#include "exercises/colouring/colouring_exercise.h"
#include "platform/host/make_monitor.h"
#include "platform/rtl/program.h"

// Hands ColouringExercise to the run time as the body of QUZ1.EXE, with the host's monitor
// factory.
int main(int argc, char** argv) {
  return rtl::RunProgram(argc, argv, rtl::ProgramInfo{"QUZ1.EXE"}, host::MakeMonitor,
                         exercise::colouring::ColouringExercise);
}
