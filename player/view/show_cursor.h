#pragma once
// The show's one cursor: a point in three dimensions drawn as the software arrow at its oblique
// projection. It follows the mouse, moves by keys inside a clamping rectangle and waits for the
// viewer's input.

#include <cstdint>

#include "player/show/show_state.h"

namespace player {

struct CursorPoint {
  int16_t X, Y, Z;  // screen pixels before projection
};
extern CursorPoint CursorPos;  // 150, 150, 0
extern uint8_t CursorStep;     // pixels a key press moves it; 20
// The keyboard moves of the point picker keep the cursor's drawn position inside it.
extern ScreenRect CursorWindow;

// The show's last mouse reading, which WaitForInput updates.
struct MouseReading {
  uint16_t buttons;
  int16_t x, y;
};
extern MouseReading ShowMouse;

// The arrow erased where the show cursor is drawn: CursorPos moved by its oblique offset.
void EraseShowCursor();
// The arrow drawn at (CursorPos X, Y), as the control loop keeps it under the mouse.
void DrawShowCursorFlat();

// The mouse to (x, y) moved by the oblique offset of z, only when that lies on the screen.
void CursorToMouse(int16_t x, int16_t y, int16_t z);
// The filtered mouse state, its position moved back by the offset of the cursor's Z.
void MouseToCursor(uint16_t& buttons, int16_t& x, int16_t& y);

// Acts on FrameCommand when it holds a keypad scan code 47h..51h: the cursor moves by
// CursorStep (the diagonals on Home, PgUp, End, PgDn) and its drawn position is clamped to
// CursorWindow; the mouse follows.
void MoveCursorByKey();
// 's' and 't' in FrameCommand move Z by +CursorStep and -CursorStep; the arrow is erased first
// and the key is used up (FrameCommand 1). The caller draws the arrow again.
void MoveCursorZ();
// CursorWindow and the mouse range := the frame window; the cursor is brought inside.
void PlaceCursor();
// CursorWindow := the show's full cursor window; the mouse range from (1, 1) to its corner.
void SetCursorWindow();

// Returns when no mouse button is held.
void WaitButtonRelease();
// Waits for a key, a mouse button, a mouse move, or the clock passing 40 seconds after the start
// (compared within the day, so a wait begun just before midnight ends only with an input). The
// keys waiting at the start are read first; the key that ends the wait lands in FrameCommand.
void WaitForInput();
// Either Shift key, by the BIOS shift state.
bool ShiftHeld();

// The dialogs call it before their cursor handler takes the mouse: the arrow is erased where it
// was last drawn.
void DialogIdleHook();

}  // namespace player
