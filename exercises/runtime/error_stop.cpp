/*
 * Sets a flag before halting with code 0, so that code running at exit can tell an error stop from
 * a plain end.
 */
#include "exercises/runtime/error_stop.h"

#include "exercises/runtime/bios_write.h"
#include "platform/rtl/run_error.h"

namespace exercise {
namespace {

bool gStopped = false;

}  // namespace

void ErrorStop() {
  gStopped = true;
  rtl::Halt(0);
}

void StopWithMessage(std::string_view text) {
  BiosWrite(text, kMessageColour);
  ErrorStop();
}

bool ErrorStopped() { return gStopped; }

void ClearErrorStop() { gStopped = false; }

}  // namespace exercise
