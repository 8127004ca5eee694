/*
 * Copies blocks of screen bytes between the two video pages, both directions through
 * CopyBetweenPages, which brackets its loop with write mode 1 and write mode 0.
 */
#include "toolkit/services/screen/latch_copy.h"

#include <cstdint>

#include "platform/pc/machine.h"

namespace toolkit {
namespace {

constexpr uint32_t kVisiblePage = 0xA0000;
// The pages start 32768 bytes apart and 350 rows of 80 bytes take 28000, so a block on one page
// cannot overlap the other.
constexpr uint32_t kHiddenPage = 0xA8000;
constexpr int kRowBytes = 80;
constexpr uint16_t kGraphicsIndex = 0x3CE, kGraphicsData = 0x3CF;
constexpr uint8_t kModeRegister = 5;

void SetWriteMode(pc::Machine& m, uint8_t mode) {
  m.Out(kGraphicsIndex, kModeRegister);
  m.Out(kGraphicsData, mode);
}

uint32_t CellOffset(int column, int row) { return uint32_t(row * kRowBytes + column); }

// Every cell of the block from the page at fromPage, (fromColumn, fromRow) onwards, to the page
// at toPage.
void CopyBetweenPages(uint32_t fromPage, int fromColumn, int fromRow, uint32_t toPage, const CellBlock& to) {
  if (to.columns <= 0 || to.rows <= 0) return;
  pc::Machine& m = pc::M();
  SetWriteMode(m, 1);
  for (int row = 0; row < to.rows; ++row) {
    const uint32_t from = fromPage + CellOffset(fromColumn, fromRow + row);
    const uint32_t into = toPage + CellOffset(to.column, to.row + row);
    for (int i = 0; i < to.columns; ++i) {
      m.Peek(from + uint32_t(i));  // loads the latches
      // The value written does not matter in write mode 1. The latches hold the bytes of one
      // address at a time, so each write needs its own read just before it.
      m.Poke(into + uint32_t(i), 0);
    }
  }
  SetWriteMode(m, 0);
}

}  // namespace

void LatchCopy(int fromColumn, int fromRow, const CellBlock& to) {
  CopyBetweenPages(kHiddenPage, fromColumn, fromRow, kVisiblePage, to);
}

void LatchCopyToHidden(const CellBlock& cells) {
  CopyBetweenPages(kVisiblePage, cells.column, cells.row, kHiddenPage, cells);
}

}  // namespace toolkit
