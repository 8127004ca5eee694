#pragma once
// An exit-time table of interrupt vectors to put back. No module of the system registers a
// vector in it, so at the end of a program it passes control on without restoring anything.

#include <array>
#include <cstdint>

#include "platform/pc/far_ptr.h"

namespace toolkit {

struct VectorSlot {
  uint8_t Vector = 0;
  pc::FarPtr Saved = 0;
  pc::FarPtr Second = 0;
  bool Captured = false;
};

constexpr int kVectorSlots = 20;

// Slots 1..20 at indices 0..19.
extern std::array<VectorSlot, kVectorSlots> VectorRestore;

// When 1 <= n <= 20 and slot n is captured: its vector gets the saved handler back, and the
// slot's flag and saved handler are cleared.
void RestoreVector(int n);
// RestoreVector from slot 20 down to slot 1.
void RestoreAllVectors();
// Start-up: every slot cleared, and an exit procedure that restores the previous one and then
// every vector.
void InitVectorRestore();

}  // namespace toolkit
