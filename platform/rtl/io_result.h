#pragma once
// The pending I/O result: one word for the whole program. A failed operation sets it (a later
// failure overwrites it), a success leaves it, and IOResult reads and clears it. The codes are
// DOS's (2 file not found, 3 path not found, 4 too many open files, 5 access denied, ...) and the
// run time's own below.
//
// With I/O checking on, a file operation that leaves a result pending at its end stops the program
// with the run-time error of that code. Checking is off unless an IoChecking scope turns it on:
// most callers test IOResult after an open, and those that must stop on a failed read or write
// say so.

#include <cstdint>

namespace rtl {

constexpr uint16_t kReadPastEnd = 100;
constexpr uint16_t kDiskWriteError = 101;
constexpr uint16_t kFileNotAssigned = 102;
constexpr uint16_t kFileNotOpen = 103;
constexpr uint16_t kFileNotOpenForInput = 104;
constexpr uint16_t kFileNotOpenForOutput = 105;
constexpr uint16_t kDeviceWriteFault = 160;

uint16_t IOResult();

// I/O checking on (or off) while the scope lasts.
class IoChecking {
 public:
  explicit IoChecking(bool on = true);
  ~IoChecking();
  IoChecking(const IoChecking&) = delete;
  IoChecking& operator=(const IoChecking&) = delete;

 private:
  bool previous_;
};

// For the run time's own operations: a failure, and the end of an operation (where checking acts).
void SetIoError(uint16_t code);
void EndIo();
// At the program's start: nothing pending, checking off.
void ResetIo();

}  // namespace rtl
