/*
 * Ends a program by throwing pc::ProgramTerminate, so the stack unwinds up to the catcher; only
 * RunError prints first.
 */
#include "platform/rtl/run_error.h"

#include <cstdio>

#include "platform/pc/terminate.h"

namespace rtl {

void RunError(uint8_t code) {
  std::fprintf(stderr, "run-time error %u\n", unsigned(code));
  std::fflush(stderr);
  throw pc::ProgramTerminate{code, true, 0};
}

void Halt(uint8_t code) { throw pc::ProgramTerminate{code, false, 0}; }

}  // namespace rtl
