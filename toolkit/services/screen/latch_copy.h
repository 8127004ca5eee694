#pragma once
// Byte cells of the EGA screen copied between the hidden page (A800h) and the visible page
// (A000h) through the graphics controller's latches. In write mode 1 a read of one page loads
// the four plane latches and a write stores them, so one byte moves 8 pixels in all colours
// without converting a pixel.

namespace toolkit {

// Byte cells of the screen: the byte column (0..79) and pixel row (0..349) of the top-left
// cell, and how many columns and rows follow.
struct CellBlock {
  int column, row, columns, rows;
};

// Selects write mode 1 (graphics controller register 5 := 1), copies every cell of the block
// from the hidden page at (fromColumn, fromRow) onwards to the block on the visible page, and
// selects write mode 0 again. Blocks must lie on the screen; an empty block copies nothing and
// leaves the registers alone.
void LatchCopy(int fromColumn, int fromRow, const CellBlock& to);

// The same the other way: the block's cells of the visible page onto the same cells of the
// hidden page.
void LatchCopyToHidden(const CellBlock& cells);

}  // namespace toolkit
