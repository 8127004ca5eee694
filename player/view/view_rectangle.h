#pragma once
// The view-rectangle picker of the overview map: a rectangle of the view's size drawn in XOR
// that the viewer moves with the mouse or the arrow keys and accepts or drops.

#include <cstdint>

namespace player {

// Starts with the rectangle's top-left corner at (x, y), w by h pixels. Returns with key Enter
// (13: the left button or Enter) or Esc (27: the right button or Esc) and the corner in x, y;
// the cursor's X and Y follow the corner. The arrow keys (and the letters of their codes) move it
// by CursorStep, kept on the screen.
void PickViewRectangle(int16_t& x, int16_t& y, int16_t w, int16_t h, uint8_t& key);

}  // namespace player
