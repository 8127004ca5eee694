/*
 * Keeps program slots and interrupt vectors consistent around a child: the parent takes
 * SaveVectors before starting it and passes that table to ForgetChildren once it has gone.
 */
#include "platform/pc/program_stack.h"

#include "platform/pc/call_channel.h"

namespace pc {

VectorTable SaveVectors(Machine& m) {
  VectorTable table{};
  for (int v = 0; v < 256; ++v) table[v] = m.GetIntVec(uint8_t(v));
  return table;
}

int OwnerOf(FarPtr token) {
  const uint16_t seg = SegOf(token);
  return (seg & 0xFF00) == kMachineTokenSegment ? seg & 0xFF : 0;
}

bool OwnerGone(const SharedBlock& s, FarPtr token) {
  const int owner = OwnerOf(token);
  return owner != 0 && (owner >= kMaxPrograms || !s.programs[owner].used);
}

void ForgetChildren(Machine& m, const VectorTable& before) {
  SharedBlock& s = m.Shared();
  bool keep[kMaxPrograms] = {};
  // The hop limit ends the walk even if parent links form a loop.
  for (int slot = m.Slot(), hops = 0; slot > 0 && slot < kMaxPrograms && hops < kMaxPrograms; ++hops) {
    keep[slot] = true;
    slot = s.programs[slot].parent;
  }
  // OwnerGone judges by these flags, so they are cleared before the vectors are checked.
  for (int slot = 1; slot < kMaxPrograms; ++slot)
    if (!keep[slot]) s.programs[slot].used = 0;
  s.foreground = uint8_t(m.Slot());
  DropCallsOfGonePrograms(s);
  for (int v = 0; v < 256; ++v) {
    const auto vector = uint8_t(v);
    if (!OwnerGone(s, m.GetIntVec(vector))) continue;
    m.SetIntVec(vector, OwnerGone(s, before[v]) ? 0 : before[v]);
  }
}

}  // namespace pc
