#pragma once
// The run time's own start and end inside a program's DOS memory block (memory_layout.h): the
// heap from the end of the image to the end of the block, the standard text files, the vectors
// it takes over, and every run-time variable at its initial value (FileMode 2, no I/O result
// pending, RandSeed 0, no exit procedure, ExitCode 0, DosError 0). RunProgram calls both.

#include <cstdint>

namespace rtl {

// The block starts with the program's PSP at segment:0 and holds `bytes` bytes.
void StartRunTime(uint16_t blockSegment, uint32_t blockBytes);
// Writes what the standard files hold and gives the vectors back; the block is no longer used.
void EndRunTime();

}  // namespace rtl
