#include "toolkit/services/children/vector_restore.h"

#include "platform/rtl/dos_services.h"
#include "platform/rtl/exit_chain.h"

namespace toolkit {

std::array<VectorSlot, kVectorSlots> VectorRestore;

void RestoreVector(int n) {
  if (n < 1 || n > kVectorSlots) return;
  VectorSlot& slot = VectorRestore[size_t(n - 1)];
  if (!slot.Captured) return;
  rtl::SetIntVec(slot.Vector, slot.Saved);
  slot.Captured = false;
  slot.Saved = 0;
}

void RestoreAllVectors() {
  for (int n = kVectorSlots; n >= 1; --n) RestoreVector(n);
}

void InitVectorRestore() {
  VectorRestore.fill(VectorSlot{});
  rtl::ExitProc = [previous = rtl::ExitProc] {
    rtl::ExitProc = previous;
    RestoreAllVectors();
  };
}

}  // namespace toolkit
