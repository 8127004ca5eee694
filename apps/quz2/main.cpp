// QUZ2: the word exercise.

#include "exercises/word/word_exercise.h"
#include "platform/host/make_monitor.h"
#include "platform/rtl/program.h"

// Hands WordExercise to the run time as the body of QUZ2.EXE, with the host's monitor factory.
int main(int argc, char** argv) {
  return rtl::RunProgram(argc, argv, rtl::ProgramInfo{"QUZ2.EXE"}, host::MakeMonitor,
                         exercise::word::WordExercise);
}
