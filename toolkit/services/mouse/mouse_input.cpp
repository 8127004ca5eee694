#include "toolkit/services/mouse/mouse_input.h"

#include "platform/bios/bios.h"
#include "platform/pc/machine.h"
#include "platform/pc/time.h"
#include "platform/rtl/dos_services.h"
#include "toolkit/services/mouse/mouse_driver.h"

namespace toolkit {

MouseStateRecord MouseState;

namespace {

constexpr uint8_t kTimerHookVector = 0x1C;
constexpr uint8_t kKeyboardVector = 0x16;

// Conditions of the driver's event handler; all five are asked for.
constexpr uint16_t kMoved = 0x01, kLeftPressed = 0x02, kRightPressed = 0x08, kRightReleased = 0x10;
constexpr uint16_t kAllConditions = 0x1F;

// A press held longer than this many ticks is a single click.
constexpr uint32_t kPendingTicks = 8;

// The fields of one button.
struct Button {
  uint8_t& pending;
  uint8_t& clickReady;
  uint8_t& doubleSeen;
  int16_t& pressX;
  int16_t& pressY;
  uint32_t& pressTick;
  uint16_t doubleKey;
  bool right;
};

Button Left() {
  MouseStateRecord& s = MouseState;
  return {s.LeftPending, s.LeftClickReady, s.LeftDoubleSeen, s.LeftPressX,
          s.LeftPressY,  s.LeftPressTick,  kEnterKey,        false};
}

Button Right() {
  MouseStateRecord& s = MouseState;
  return {s.RightPending, s.RightClickReady, s.RightDoubleSeen, s.RightPressX,
          s.RightPressY,  s.RightPressTick,  kEscKey,           true};
}

// Through the BIOS; a full buffer drops the key.
void StuffKey(uint16_t key) {
  pc::Regs r;
  r.ah = 0x05;
  r.cx = key;
  pc::M().Intr(kKeyboardVector, r);
}

uint32_t BiosTicks() { return pc::M().PeekD(bios::kTickCount); }

// Counted across midnight, where the BIOS count starts again from 0.
uint32_t TicksSince(uint32_t tick) {
  const uint32_t now = BiosTicks();
  return now >= tick ? now - tick : now + pc::kTicksPerDay - tick;
}

// A pending press becomes a single click; a right one released in place becomes Backspace.
void Resolve(const Button& b) {
  if (b.right && MouseState.RightReleasedInPlace) {
    StuffKey(kBackspaceKey);
    MouseState.RightReleasedInPlace = 0;
  } else {
    b.clickReady = 1;
  }
  b.pending = 0;
}

void Press(const Button& b, int16_t x, int16_t y) {
  if (b.pending) {
    StuffKey(b.doubleKey);
    b.pending = 0;
    b.doubleSeen = 1;
    return;
  }
  b.pressX = x;
  b.pressY = y;
  b.pending = 1;
  b.pressTick = BiosTicks();
  // A release in place counts for the press it ends, never for a later one.
  if (b.right) MouseState.RightReleasedInPlace = 0;
}

}  // namespace

void MouseButtonHandler(pc::Regs& r) {
  const uint16_t conditions = r.ax;
  const auto x = int16_t(r.cx), y = int16_t(r.dx);
  if (conditions & kMoved) {
    if (MouseState.LeftPending) Resolve(Left());
    if (MouseState.RightPending) Resolve(Right());
  }
  if (conditions & kLeftPressed) Press(Left(), x, y);
  if (conditions & kRightPressed) Press(Right(), x, y);
  if ((conditions & kRightReleased) && x == MouseState.RightPressX && y == MouseState.RightPressY)
    MouseState.RightReleasedInPlace = 1;
}

void ClickTimerTick(pc::Regs&) {
  if (MouseState.LeftPending && TicksSince(MouseState.LeftPressTick) > kPendingTicks) Resolve(Left());
  if (MouseState.RightPending && TicksSince(MouseState.RightPressTick) > kPendingTicks) Resolve(Right());
}

void MouseInit(uint16_t& buttons) {
  if (MouseState.Present) return;
  const pc::Regs r = CallMouseDriver(0x00);
  MouseState.Present = r.al;
  buttons = r.bx;
  if (!MouseState.Present) {
    buttons = 0;
    return;
  }
  MouseState.SavedExitProc = rtl::ExitProc;
  rtl::ExitProc = MouseExitProc;
  MouseState.SavedTimerVector = rtl::GetIntVec(kTimerHookVector);
  HookClickTimer();
  CallMouseDriverWithHandler(0x0C, kAllConditions, HandlerToken(MouseState.ButtonHandlerToken, MouseButtonHandler));
}

void MouseExitProc() {
  CallMouseDriver(0x00);
  rtl::SetIntVec(kTimerHookVector, MouseState.SavedTimerVector);
  rtl::ExitProc = MouseState.SavedExitProc;
}

void GetMouseState(uint16_t& buttons, int16_t& x, int16_t& y) {
  if (!MouseState.Present) return;
  const pc::Regs r = CallMouseDriver(0x03);
  buttons = r.bx;
  x = int16_t(r.cx);
  y = int16_t(r.dx);
  MouseStateRecord& s = MouseState;
  // The handlers run only while interrupts are enabled: no click set between a test and its
  // clear is lost.
  pc::M().DisableInterrupts();
  if (s.LeftClickReady) {
    buttons |= 1;
    s.LeftClickReady = 0;
    x = s.LeftPressX;
    y = s.LeftPressY;
  }
  if (s.RightClickReady) {
    buttons |= 2;
    s.RightClickReady = 0;
    x = s.RightPressX;
    y = s.RightPressY;
  }
  if (s.LeftPending) buttons &= ~1u;
  if (s.RightPending) buttons &= ~2u;
  if (s.LeftDoubleSeen) {
    s.LeftDoubleSeen = 0;
    buttons &= ~1u;
  }
  if (s.RightDoubleSeen) {
    s.RightDoubleSeen = 0;
    buttons &= ~2u;
  }
  pc::M().EnableInterrupts();
}

uint16_t MouseButtons() { return MouseState.Present ? CallMouseDriver(0x03).bx : 0; }

void SetMouseRange(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!MouseState.Present) return;
  CallMouseDriver(0x07, 0, uint16_t(x1), uint16_t(x2));
  CallMouseDriver(0x08, 0, uint16_t(y1), uint16_t(y2));
}

void SetMousePosition(int16_t x, int16_t y) {
  if (MouseState.Present) CallMouseDriver(0x04, 0, uint16_t(x), uint16_t(y));
}

void HideDriverCursor() {
  if (MouseState.Present) CallMouseDriver(0x02);
}

void HookClickTimer() {
  if (MouseState.Present) rtl::SetIntVec(kTimerHookVector, HandlerToken(MouseState.TimerTickToken, ClickTimerTick));
}

void UnhookClickTimer() {
  if (MouseState.Present) rtl::SetIntVec(kTimerHookVector, MouseState.SavedTimerVector);
}

}  // namespace toolkit
