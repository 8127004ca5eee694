/*
 * Moves, draws and reads the show's cursor. CursorPos is kept before projection; a key move
 * changes it, clamps its projected point, removes the projection again and sends the mouse there,
 * so that the next mouse reading agrees with it. FrameCommand carries the keys: the movers act on
 * the one it holds, and WaitForInput stores the key that ends a wait.
 */
#include "player/view/show_cursor.h"

#include <algorithm>

#include "platform/pc/machine.h"
#include "platform/textkit/crt.h"
#include "player/view/cursor_3d.h"
#include "toolkit/services/files/time_of_day.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/services/mouse/soft_cursor.h"

namespace player {

CursorPoint CursorPos{150, 150, 0};
uint8_t CursorStep = 20;
ScreenRect CursorWindow{1, 1, 639, 349};
MouseReading ShowMouse{0, 0, 0};

namespace {

constexpr int16_t kScreenRight = 639, kScreenBottom = 349;
constexpr int32_t kIdleSeconds = 40;
constexpr uint8_t kShiftBits = 0x03;  // right and left Shift

struct Pixel {
  int16_t x, y;
};

// The keypad's scan codes 47h..51h, Home to PgDn, in steps of CursorStep.
constexpr Pixel kKeypadMoves[] = {
    {-1, -1}, {0, -1}, {1, -1},  // Home, Up, PgUp
    {0, 0},                      // 4Ah
    {-1, 0}, {0, 0}, {1, 0},     // Left, 4Ch, Right
    {0, 0},                      // 4Eh
    {-1, 1}, {0, 1}, {1, 1},     // End, Down, PgDn
};
// These limits must match the table, which has one entry for each of the eleven codes.
constexpr uint8_t kKeypadFirst = 0x47, kKeypadLast = 0x51;

// Where the arrow of the cursor is drawn: CursorPos moved by the oblique offset of its Z.
Pixel Drawn() {
  Pixel at{CursorPos.X, CursorPos.Y};
  toolkit::AddObliqueOffset(at.x, at.y, CursorPos.Z);
  return at;
}

// The drawn position clamped to CursorWindow (its top-left first, then its bottom-right), X and
// Y taken back from it, and the mouse put there.
void ClampCursorToWindow() {
  auto [x, y] = Drawn();
  x = std::max(x, CursorWindow.x1);
  y = std::max(y, CursorWindow.y1);
  x = std::min(x, CursorWindow.x2);
  y = std::min(y, CursorWindow.y2);
  // The clamp applies to the drawn point, so with a Z other than 0 the stored X and Y may
  // themselves lie outside the window.
  toolkit::RemoveObliqueOffset(x, y, CursorPos.Z);
  CursorPos.X = x;
  CursorPos.Y = y;
  CursorToMouse(CursorPos.X, CursorPos.Y, CursorPos.Z);
}

}  // namespace

void EraseShowCursor() { EraseSoftCursor3D(CursorPos.X, CursorPos.Y, CursorPos.Z); }

void DrawShowCursorFlat() { toolkit::DrawSoftCursor(CursorPos.X, CursorPos.Y); }

void CursorToMouse(int16_t x, int16_t y, int16_t z) {
  toolkit::AddObliqueOffset(x, y, z);
  // For a point off the screen the mouse stays where it was.
  if (x >= 0 && x <= kScreenRight && y >= 0 && y <= kScreenBottom) toolkit::SetMousePosition(x, y);
}

void MouseToCursor(uint16_t& buttons, int16_t& x, int16_t& y) {
  toolkit::GetMouseState(buttons, x, y);
  toolkit::RemoveObliqueOffset(x, y, CursorPos.Z);
}

void MoveCursorByKey() {
  // Keeps the index inside the table. Code 48h gives entry 1, {0, -1}: with a step of 20, Y goes
  // from 150 to 130.
  if (FrameCommand < kKeypadFirst || FrameCommand > kKeypadLast) return;
  const Pixel move = kKeypadMoves[FrameCommand - kKeypadFirst];
  CursorPos.X = int16_t(CursorPos.X + move.x * CursorStep);
  CursorPos.Y = int16_t(CursorPos.Y + move.y * CursorStep);
  ClampCursorToWindow();
}

void MoveCursorZ() {
  if (FrameCommand != 's' && FrameCommand != 't') return;
  // The drawn place depends on Z, so the erase has to come before Z changes.
  EraseShowCursor();
  CursorPos.Z = int16_t(CursorPos.Z + (FrameCommand == 's' ? CursorStep : -CursorStep));
  FrameCommand = kStayOnFrame;
}

void PlaceCursor() {
  // The window is set first because the clamp below reads it.
  CursorWindow = FrameWindow;
  toolkit::SetMouseRange(CursorWindow.x1, CursorWindow.y1, CursorWindow.x2, CursorWindow.y2);
  ClampCursorToWindow();
}

// Unlike PlaceCursor, this leaves the cursor's position alone.
void SetCursorWindow() {
  CursorWindow = FullCursorWindow;
  toolkit::SetMouseRange(1, 1, CursorWindow.x2, CursorWindow.y2);
}

void WaitButtonRelease() {
  while (toolkit::MouseButtons() != 0) {
  }
}

void WaitForInput() {
  // Drained keys overwrite FrameCommand, so a wait that ends without a key leaves the last of them
  // there, or the earlier value if none was waiting.
  DrainKeyboard();
  ShowMouse.buttons = 0;
  // The clock starts before the button is released, so time spent holding it counts towards the
  // limit.
  const int32_t t0 = toolkit::CurrentSecondsOfDay();
  WaitButtonRelease();
  uint16_t buttons = 0;
  int16_t x0 = ShowMouse.x, y0 = ShowMouse.y;
  // The reference position is taken after the release, so a drag with the button held does not end
  // the wait.
  toolkit::GetMouseState(buttons, x0, y0);
  for (;;) {
    toolkit::GetMouseState(ShowMouse.buttons, ShowMouse.x, ShowMouse.y);
    const int32_t t = toolkit::CurrentSecondsOfDay();
    // The comparison is strict: a wait begun at second 100 times out when the clock reads 141.
    if (ShowMouse.buttons != 0 || textkit::KeyPressed() || t > t0 + kIdleSeconds || ShowMouse.x != x0 ||
        ShowMouse.y != y0)
      break;
  }
  // Waits out the click that ended the loop, so the next reader does not see the same press again.
  WaitButtonRelease();
  // Tested again because ReadKey would block after a wait ended by the mouse or the clock.
  if (textkit::KeyPressed()) ReadCommandKey();
}

bool ShiftHeld() {
  pc::Regs r{};
  // Function 02h of INT 16h returns the shift flags in AL, bit 0 for right Shift and bit 1 for
  // left.
  r.ah = 0x02;
  pc::M().Intr(0x16, r);
  return (r.al & kShiftBits) != 0;
}

void DialogIdleHook() { toolkit::EraseSoftCursorLast(); }

}  // namespace player
