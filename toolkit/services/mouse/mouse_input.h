#pragma once
// The mouse layer over the driver (INT 33h). Quick double presses become Enter (left) or Esc
// (right) and a right click released in place becomes Backspace, put into the BIOS keyboard
// buffer; a single click is reported by GetMouseState once, at the place where the button went
// down, when it has been held 9 timer ticks or the mouse moved. Every operation does nothing
// without a driver (MouseState.Present).

#include <cstdint>

#include "platform/pc/regs.h"
#include "toolkit/services/mouse/mouse_state.h"

namespace toolkit {

constexpr uint16_t kEnterKey = 0x1C0D;
constexpr uint16_t kEscKey = 0x011B;
constexpr uint16_t kBackspaceKey = 0x0E08;

// Driver reset; buttons := the number of buttons, 0 without a driver. With a driver: chains
// MouseExitProc, keeps INT 1Ch, hooks the click timer and registers MouseButtonHandler for
// movement, presses and releases. Nothing when a driver was found already.
void MouseInit(uint16_t& buttons);

// The driver's buttons and position, filtered: a single click that became ready shows its button
// once at its press position; a pending press and a press just turned into a key hide their
// button. Without a driver the variables are left as they were.
void GetMouseState(uint16_t& buttons, int16_t& x, int16_t& y);
// The raw button bits (bit 0 left, bit 1 right); 0 without a driver.
uint16_t MouseButtons();
void SetMouseRange(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void SetMousePosition(int16_t x, int16_t y);
void HideDriverCursor();

// INT 1Ch := ClickTimerTick, and back to the vector found at MouseInit; around full-screen
// child programs.
void HookClickTimer();
void UnhookClickTimer();

// The driver's event handler (AX conditions, BX buttons, CX, DX position) and the tick handler.
void MouseButtonHandler(pc::Regs& r);
void ClickTimerTick(pc::Regs& r);
// At program end: driver reset (which drops the handler), INT 1Ch back, the next exit procedure.
void MouseExitProc();

}  // namespace toolkit
