/*
 * Runs exit procedures until none is set; ExitProc is cleared before each call, so a procedure
 * prolongs the chain by setting it again, and a ProgramTerminate it throws only replaces ExitCode.
 */
#include "platform/rtl/exit_chain.h"

#include "platform/pc/terminate.h"

namespace rtl {

ExitProcedure ExitProc;
int ExitCode = 0;

void RunExitChain() {
  while (ExitProc) {
    const ExitProcedure procedure = std::move(ExitProc);
    ExitProc = nullptr;
    try {
      procedure();
    } catch (const pc::ProgramTerminate& end) {
      ExitCode = end.code;
    }
  }
}

}  // namespace rtl
