// The timer tick (INT 08h) and the tick count of the data area.

#include "platform/bios/services.h"

namespace bios {

void TimerInterrupt(pc::Machine& m) {
  pc::SharedBlock& s = m.Shared();
  uint32_t ticks = LowDword(s, kTickCount) + 1;
  if (ticks >= pc::kTicksPerDay) {  // midnight
    ticks = 0;
    s.low[kMidnight] = 1;
  }
  SetLowDword(s, kTickCount, ticks);
  pc::Regs r;
  m.Call(m.GetIntVec(0x1C), r);
}

uint32_t TickCount(pc::Machine& m) {
  m.Poll();
  const uint32_t ticks = LowDword(m.Shared(), kTickCount);
  m.IdleAdvance();
  return ticks;
}

}  // namespace bios
