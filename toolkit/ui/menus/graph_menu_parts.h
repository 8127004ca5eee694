#pragma once
// What the menu's drawing and its run share: the window's geometry, the text style, the start
// position and the drawing of one row.

#include <cstdint>

#include "toolkit/ui/menus/graph_menu.h"

namespace toolkit {

// The window of a drawn menu. Halvings drop the remainder and come before the sums around them.
struct MenuFrame {
  int x, y;    // top-left corner
  int w, h;    // text width and rows height
  int ew, eh;  // margins
  int pitch;   // RowHeight + RowGap

  int Right() const { return x + w + ew; }
  int Bottom() const { return y + h + eh; }
  int TextX() const { return x + (ew >> 1); }
  // Where row r (1-based) has its text.
  int RowY(int r) const { return y + (eh >> 1) + (r - 1) * pitch + 2; }
};
MenuFrame FrameOf(const GraphMenu& menu);

// The menu's font at its size, horizontal.
void SetMenuTextStyle(const GraphMenu& menu);

// Highlighted row R and first row T (the item in the first row) of a run.
struct MenuPlace {
  uint16_t row, top;
};
// From the initial selection (0 counts as 1).
MenuPlace StartPlace(const GraphMenu& menu);

// Row r of the rows starting at item `top`, in these colours; nothing when the row cache says it
// stands so already.
void DrawMenuRow(uint16_t top, uint16_t r, ColourSet colours, GraphMenu& menu);
// Rows first..last in the item colours (none when first > last), from the bottom when bottomUp.
void DrawMenuRows(uint16_t top, int first, int last, GraphMenu& menu, bool bottomUp = false);
// No row stands drawn any more (the window was painted over, or other items moved into the rows).
inline void ForgetDrawnRow(GraphMenu& menu) { menu.RowCache.Valid = 0; }

}  // namespace toolkit
