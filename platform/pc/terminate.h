#pragma once
// How a program ends: terminate (INT 21h 4Ch, Halt, a run-time error, the window closing, the
// input script running out, a host signal asking it to end) unwinds the program's C++ stack as
// this exception; the program's start-up catches it and runs the exit chain.

#include <cstdint>

namespace pc {

struct ProgramTerminate {
  uint8_t code = 0;
  // Set for a run-time error: the line "run-time error N" has been written.
  bool runtimeError = false;
  // Termination type reported to the parent (0 normal, 1 interrupt, 3 resident).
  uint8_t type = 0;
  // The host signal that asked for the end (0 for none): after the exit chain the program leaves
  // the host by it.
  uint8_t signal = 0;
};

}  // namespace pc
