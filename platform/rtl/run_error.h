#pragma once
// Run-time errors and the end of a program.

#include <cstdint>

namespace rtl {

// Writes "run-time error N" on standard error and ends the program with exit code N after the
// exit chain has run.
[[noreturn]] void RunError(uint8_t code);

// Ends the program with the exit code (the exit chain runs first).
[[noreturn]] void Halt(uint8_t code = 0);

}  // namespace rtl
