/*
 * Keeps the pending code and the checking switch as two globals that all file operations share.
 */
#include "platform/rtl/io_result.h"

#include "platform/rtl/run_error.h"

namespace rtl {
namespace {

uint16_t gPending = 0;
bool gChecking = false;

}  // namespace

uint16_t IOResult() {
  const uint16_t code = gPending;
  gPending = 0;
  return code;
}

IoChecking::IoChecking(bool on) : previous_(gChecking) { gChecking = on; }
IoChecking::~IoChecking() { gChecking = previous_; }

void SetIoError(uint16_t code) { gPending = code; }

void EndIo() {
  // Reading through IOResult clears the code before RunError starts, so it does not stay pending.
  if (gChecking && gPending) RunError(uint8_t(IOResult()));
}

void ResetIo() {
  gPending = 0;
  gChecking = false;
}

}  // namespace rtl
