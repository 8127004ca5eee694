/*
 * Calls the mouse driver through one interrupt helper and lets `MousePresent` gate the pointer and
 * read calls. `MouseReset` or `MouseStart` must run first, or those calls silently do nothing.
 */
#include "exercises/runtime/exercise_mouse.h"

#include "exercises/runtime/error_stop.h"
#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"

namespace exercise {

bool MousePresent = false;

namespace {

constexpr uint8_t kMouseVector = 0x33;
constexpr uint16_t kDriverPresent = 0xFFFF;

pc::Regs CallDriver(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
  pc::Regs r;
  r.ax = function;
  r.cx = cx;
  r.dx = dx;
  pc::M().Intr(kMouseVector, r);
  return r;
}

}  // namespace

void InitMouseUnit() { MousePresent = false; }

uint8_t MouseReset() {
  const pc::Regs r = CallDriver(0);
  // BX counts as buttons only when AX returns FFFFh. A driver reporting zero buttons is treated as
  // absent.
  const uint8_t buttons = r.ax == kDriverPresent ? uint8_t(r.bx) : 0;
  MousePresent = buttons > 0;
  return buttons;
}

uint8_t MouseStart() {
  const uint8_t buttons = MouseReset();
  // `StopWithMessage` does not return, so a caller that gets a count back has at least one button.
  if (!MousePresent) StopWithMessage(pc::Utf8ToCp866("Ошибка! Не найден драйвер мыши.\n\r"));
  return buttons;
}

void MouseShow() {
  if (MousePresent) CallDriver(1);
}

void MouseHide() {
  if (MousePresent) CallDriver(2);
}

void MouseMoveTo(int16_t x, int16_t y) {
  if (MousePresent) CallDriver(4, uint16_t(x), uint16_t(y));
}

void MouseRead(int16_t& buttons, int16_t& x, int16_t& y) {
  if (!MousePresent) return;
  const pc::Regs r = CallDriver(3);
  buttons = int16_t(r.bx);
  x = int16_t(r.cx);
  y = int16_t(r.dx);
}

}  // namespace exercise
