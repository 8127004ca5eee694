/*
 * Lets the viewer place a rectangle by polling keyboard and mouse until a key or button accepts or
 * drops it. The caller's x and y hold the live corner, which is copied to CursorPos after each
 * move. Each change is framed by two Toggle calls, the first erasing at the old corner and the
 * second drawing at the new one.
 */
#include "player/view/view_rectangle.h"

#include <algorithm>

#include "platform/graph/graph.h"
#include "platform/textkit/crt.h"
#include "player/view/show_cursor.h"
#include "toolkit/services/mouse/mouse_state.h"
#include "toolkit/services/screen/graph_state.h"

namespace player {

namespace {

constexpr uint16_t kLightRed = 12;
constexpr uint8_t kNoKey = 1, kEnter = 13, kEsc = 27;
constexpr uint8_t kUp = 0x48, kLeft = 0x4B, kRight = 0x4D, kDown = 0x50;
constexpr uint16_t kLeftButton = 1, kRightButton = 2;

// Drawn in XOR: drawing it again removes it.
class XorRectangle {
 public:
  // Holds references to the corner, so Toggle draws wherever x and y are now; erase before
  // changing them, or the old outline stays on the screen.
  XorRectangle(int16_t& x, int16_t& y, int16_t w, int16_t h) : x_(x), y_(y), w_(w), h_(h) {}
  void Toggle() const { graph::Rectangle(x_, y_, x_ + w_, y_ + h_); }

 private:
  const int16_t &x_, &y_;
  int16_t w_, h_;
};

void MoveByKey(uint8_t key, int16_t& x, int16_t& y) {
  const int step = CursorStep;
  // Worked out in int so that a step cannot wrap before the clamp: from x = 5 with a step of 10,
  // Left gives -5 and then 0.
  int nx = x, ny = y;
  if (key == kLeft) nx -= step;
  if (key == kRight) nx += step;
  if (key == kUp) ny -= step;
  if (key == kDown) ny += step;
  x = int16_t(std::clamp(nx, 0, 639));
  y = int16_t(std::clamp(ny, 0, 349));
}

}  // namespace

void PickViewRectangle(int16_t& x, int16_t& y, int16_t w, int16_t h, uint8_t& key) {
  toolkit::PushGraphState();
  graph::SetWriteMode(graph::kXorMode);
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
  graph::SetColor(kLightRed);
  CursorToMouse(x, y, CursorPos.Z);
  EraseShowCursor();
  const XorRectangle rectangle(x, y, w, h);
  rectangle.Toggle();
  do {
    key = kNoKey;
    if (textkit::KeyPressed()) key = textkit::ReadKey();
    if (toolkit::MouseState.Present) {
      uint16_t buttons = 0;
      int16_t mx = x, my = y;
      MouseToCursor(buttons, mx, my);
      if (mx != x || my != y) {
        rectangle.Toggle();
        x = mx;
        y = my;
        CursorPos.X = x;
        CursorPos.Y = y;
        rectangle.Toggle();
      }
      // Tested for equality, so both buttons together (3) do nothing; a single button overrides a
      // key read in the same pass.
      if (buttons == kLeftButton) key = kEnter;
      if (buttons == kRightButton) key = kEsc;
    }
    if (key != kNoKey) {
      rectangle.Toggle();
      MoveByKey(key, x, y);
      rectangle.Toggle();
      // The mouse is moved along, otherwise the next pass would read its old position and pull the
      // rectangle back.
      CursorToMouse(x, y, CursorPos.Z);
      CursorPos.X = x;
      CursorPos.Y = y;
    }
  } while (key != kEnter && key != kEsc);
  rectangle.Toggle();
  toolkit::PopGraphState();
}

}  // namespace player
