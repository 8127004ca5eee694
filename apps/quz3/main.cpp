// QUZ3: the dots exercise.

#include "exercises/dots/dots_exercise.h"
#include "platform/host/make_monitor.h"
#include "platform/rtl/program.h"

// Hands DotsExercise to the run time as the body of QUZ3.EXE, with the host's monitor factory.
int main(int argc, char** argv) {
  return rtl::RunProgram(argc, argv, rtl::ProgramInfo{"QUZ3.EXE"}, host::MakeMonitor,
                         exercise::dots::DotsExercise);
}
