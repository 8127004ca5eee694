#pragma once
// A call of the mouse driver (INT 33h) with the registers its functions take.

#include <cstdint>

#include "platform/pc/machine.h"

namespace toolkit {

constexpr uint8_t kMouseDriverVector = 0x33;

inline pc::Regs CallMouseDriver(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0,
                                uint16_t es = 0) {
  pc::Regs r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  r.es = es;
  pc::M().Intr(kMouseDriverVector, r);
  return r;
}

// Function 0Ch (set) or 14h (exchange) of the event handler: call mask in CX, handler in ES:DX.
inline pc::Regs CallMouseDriverWithHandler(uint16_t ax, uint16_t mask, pc::FarPtr handler) {
  return CallMouseDriver(ax, 0, mask, pc::OffOf(handler), pc::SegOf(handler));
}

// The token of one of this program's handlers, registered with the machine at its first use.
inline pc::FarPtr HandlerToken(pc::FarPtr& slot, void (*handler)(pc::Regs&)) {
  if (!slot) slot = pc::M().RegisterHandler(handler);
  return slot;
}

}  // namespace toolkit
