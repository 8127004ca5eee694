// QUZ4: the pieces exercise.

#include "exercises/pieces/pieces_exercise.h"
#include "platform/host/make_monitor.h"
#include "platform/rtl/program.h"

// Hands PiecesExercise to the run time as the body of QUZ4.EXE, with the host's monitor factory.
int main(int argc, char** argv) {
  return rtl::RunProgram(argc, argv, rtl::ProgramInfo{"QUZ4.EXE"}, host::MakeMonitor,
                         exercise::pieces::PiecesExercise);
}
