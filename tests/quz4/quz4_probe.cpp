// QUZ4 with an exit procedure of its own, installed before every module's: when the program
// ends it prints what the run-time mirrored into 0000:04F0 and 0000:04F2 and the whole variable
// block in hex, for the program tests to read the exercise's state from.

#include <cstdint>
#include <cstdio>
#include <string>

#include "exercises/pieces/pieces_exercise.h"
#include "exercises/runtime/script_runtime.h"
#include "platform/host/make_monitor.h"
#include "platform/pc/machine.h"
#include "platform/rtl/exit_chain.h"
#include "platform/rtl/program.h"
#include "platform/rtl/text_file.h"

namespace {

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
  return rtl::RunProgram(argc, argv, rtl::ProgramInfo{"QUZ4.EXE"}, host::MakeMonitor, [] {
    rtl::ExitProc = Report;
    exercise::pieces::PiecesExercise();
  });
}
