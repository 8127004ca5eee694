/*
 * Saves and restores the mouse driver's state through INT 33h, with the buffer passed in ES:DX.
 * The two saved blocks are shared through MouseStateBuffers, which the start-up code fills.
 */
#include "player/show/mouse_states.h"

#include "platform/pc/machine.h"
#include "platform/pc/regs.h"
#include "platform/rtl/heap.h"

namespace player {

MouseStateBuffersRecord MouseStateBuffers;

namespace {

constexpr uint8_t kMouseVector = 0x33;

void CallDriver(uint16_t function, pc::FarPtr buffer, pc::Regs& r) {
  r.ax = function;
  r.es = pc::SegOf(buffer);
  r.dx = pc::OffOf(buffer);
  pc::M().Intr(kMouseVector, r);
}

void RestoreFrom(pc::FarPtr buffer) {
  // One missing state blocks both restores, so the driver is never switched for one mode without a
  // way back for the other.
  if (MouseStateBuffers.textMode == 0 || MouseStateBuffers.graphicsMode == 0) return;
  pc::Regs r;
  CallDriver(0x17, buffer, r);
}

}  // namespace

bool DetectMouseDriver() {
  pc::Regs r;
  CallDriver(0x00, 0, r);
  return r.ax == 0xFFFF;
}

pc::FarPtr SaveMouseDriverState() {
  pc::Regs size;
  // The driver returns the size in BX, and the block has to exist before function 16h writes into
  // it.
  CallDriver(0x15, 0, size);
  const pc::FarPtr buffer = rtl::GetMem(size.bx);
  pc::Regs save;
  CallDriver(0x16, buffer, save);
  return buffer;
}

void RestoreTextMouse() { RestoreFrom(MouseStateBuffers.textMode); }
void RestoreGraphicsMouse() { RestoreFrom(MouseStateBuffers.graphicsMode); }

}  // namespace player
