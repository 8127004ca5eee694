// A small program on the exercise run-time for the program-level tests: parameter 1 is the exit
// code it ends with, after setting D to 42; the last parameter may hold the option words. Its
// ending, with the saves, follows the trace mark; its last exit procedure prints what the
// run-time mirrored into 0000:04F0.

#include <cstdint>
#include <string>

#include "exercises/runtime/script_runtime.h"
#include "platform/host/make_monitor.h"
#include "platform/pc/machine.h"
#include "platform/rtl/exit_chain.h"
#include "platform/rtl/numbers.h"
#include "platform/rtl/program.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/text_file.h"
#include "tests/support/kill_matrix.h"

namespace {

void Body() {
  rtl::ExitProc = [] {
    rtl::WriteLn(rtl::Output(), "mirror " + std::to_string(pc::M().PeekW(exercise::kExitCodeMirror)));
  };
  exercise::InitScriptRuntime();
  exercise::StateBlock& block = exercise::RuntimeInit("RTCHECK");
  int16_t& mark1 = block.Place<int16_t>();
  int16_t& d = block.Place<int16_t>();
  int16_t& mark2 = block.Place<int16_t>();
  exercise::RegisterVar(&mark1, "__Mark1");
  exercise::RegisterVar(&mark2, "__Mark2");
  exercise::RegisterVar(&d, "D");
  exercise::RuntimeStart();
  d = 42;
  int32_t code = 0;
  rtl::Val(exercise::ScriptParam(1), code);
  testsupport::MarkTrace();
  rtl::Halt(uint8_t(code));
}

}  // namespace

int main(int argc, char** argv) {
  return rtl::RunProgram(argc, argv, rtl::ProgramInfo{"RTCHECK.EXE"}, host::MakeMonitor, Body);
}
