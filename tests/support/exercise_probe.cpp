// An exercise program (chosen by the variable QUZ_PROBE_PROGRAM: quz1, quz2, quz3 or quz4) with an
// exit procedure of its own, installed before every module's: when the program ends it prints what
// the run-time mirrored into 0000:04F0 and 0000:04F2 and the whole variable block in hex, for
// the program tests to read the exercise's state from.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exercises/colouring/colouring_exercise.h"
#include "exercises/dots/dots_exercise.h"
#include "exercises/pieces/pieces_exercise.h"
#include "exercises/runtime/script_runtime.h"
#include "exercises/word/word_exercise.h"
#include "platform/host/make_monitor.h"
#include "platform/pc/machine.h"
#include "platform/rtl/exit_chain.h"
#include "platform/rtl/program.h"
#include "platform/rtl/text_file.h"

namespace {

struct Probed {
  const char* name;
  const char* dosName;
  void (*body)();
};

constexpr Probed kPrograms[] = {
    {"quz1", "QUZ1.EXE", exercise::colouring::ColouringExercise},
    {"quz2", "QUZ2.EXE", exercise::word::WordExercise},
    {"quz3", "QUZ3.EXE", exercise::dots::DotsExercise},
    {"quz4", "QUZ4.EXE", exercise::pieces::PiecesExercise},
};

// From `__Mark1` up to `__Mark2`.
std::string BlockInHex() {
  const exercise::VariableEntry* first = nullptr;
  const exercise::VariableEntry* last = nullptr;
  for (const exercise::VariableEntry& entry : exercise::VariableRegistry()) {
    if (entry.Name == "__Mark1") first = &entry;
    if (entry.Name == "__Mark2") last = &entry;
  }
  if (!first || !last) return "";
  const uint8_t* bytes = exercise::VariableBytes(*first);
  std::string hex;
  for (int i = 0; i < last->Address - first->Address; ++i) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", bytes[i]);
    hex += two;
  }
  return hex;
}

void Report() {
  const uint16_t position = pc::M().PeekW(exercise::kScriptPosition);
  rtl::WriteLn(rtl::Output(), "mirror " + std::to_string(pc::M().PeekW(exercise::kExitCodeMirror)));
  rtl::WriteLn(rtl::Output(), "position " + std::to_string(position & 0xFF) + "/" + std::to_string(position >> 8));
  rtl::WriteLn(rtl::Output(), "block " + BlockInHex());
}

}  // namespace

int main(int argc, char** argv) {
  const char* chosen = std::getenv("QUZ_PROBE_PROGRAM");
  for (const Probed& p : kPrograms) {
    if (!chosen || std::string(chosen) != p.name) continue;
    return rtl::RunProgram(argc, argv, rtl::ProgramInfo{p.dosName}, host::MakeMonitor, [&p] {
      rtl::ExitProc = Report;
      p.body();
    });
  }
  std::fprintf(stderr, "QUZ_PROBE_PROGRAM must be quz1, quz2, quz3 or quz4\n");
  return 2;
}
