#pragma once
// The one global record of the mouse layer and the software cursor: the driver's presence, the
// presses and clicks the handlers resolve, and where and how the arrow is drawn. The toolkit, the
// player and the plotter read it.

#include <cstdint>
#include <functional>

#include "platform/pc/far_ptr.h"
#include "platform/rtl/exit_chain.h"

namespace toolkit {

struct DriverHandler {
  pc::FarPtr Handler = 0;
  uint16_t Mask = 0;
};

struct MouseStateRecord {
  // ---- the mouse layer
  uint8_t Present = 0;  // the driver's answer to the reset (AL); nothing is done without it
  uint8_t LeftPending = 0, RightPending = 0;        // down, not yet resolved
  uint8_t LeftClickReady = 0, RightClickReady = 0;  // a single click waits for GetMouseState
  uint8_t LeftDoubleSeen = 0, RightDoubleSeen = 0;  // turned into Enter / Esc; hidden once
  uint8_t RightReleasedInPlace = 0;  // released exactly where the last right press was
  int16_t LeftPressX = 0, LeftPressY = 0, RightPressX = 0, RightPressY = 0;
  uint32_t LeftPressTick = 0, RightPressTick = 0;  // BIOS tick count at the press
  pc::FarPtr SavedTimerVector = 0;                 // INT 1Ch as found at MouseInit
  rtl::ExitProcedure SavedExitProc;                // what MouseExitProc hands on to

  // ---- the software cursor
  int16_t CursorX = 320, CursorY = 175;  // screen pixels
  uint8_t CursorVisible = 0;
  uint8_t CursorImagesBuilt = 0;
  uint8_t MoveHandlerInstalled = 0;
  DriverHandler PrevMoveHandler;  // the driver's handler before CursorMoveHandler took over
  std::function<void()> BeforeHandlerInstall;  // the dialog toolkit's hook, or empty

  // ---- this program's handler tokens, registered with the machine at their first use
  pc::FarPtr ButtonHandlerToken = 0, TimerTickToken = 0, MoveHandlerToken = 0;
};

extern MouseStateRecord MouseState;

}  // namespace toolkit
