#pragma once
// One page of the EGA's four planes as the library draws on it: pixels and runs of pixels in
// absolute screen coordinates, straight into the planes, bypassing the adapter's registers.
// Callers clip; the surface only keeps every offset on the screen's part of its page.

#include <cstdint>

#include "platform/pc/state/ega_state.h"

namespace graph {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr int kRowBytes = 80;
constexpr uint16_t kPageOffset[2] = {0x0000, 0x8000};

class Surface {
 public:
  Surface(pc::EgaState& ega, uint16_t page) : ega_(ega), base_(kPageOffset[page & 1]) {}

  static bool OnScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

  // The colour index of an on-screen pixel.
  uint8_t Get(int x, int y) const {
    const int at = Offset(x, y);
    const int shift = 7 - (x & 7);
    return uint8_t(((ega_.planes[0][at] >> shift) & 1) | ((ega_.planes[1][at] >> shift) & 1) << 1 |
                   ((ega_.planes[2][at] >> shift) & 1) << 2 | ((ega_.planes[3][at] >> shift) & 1) << 3);
  }
  // An on-screen pixel replaced by a colour.
  void Set(int x, int y, uint8_t colour) { SetBits(x, y, uint8_t(0x80 >> (x & 7)), colour); }
  // The pixels of `mask` in the byte that holds the on-screen pixel (x, y) (bit 7 for its column
  // 0) replaced by, or combined by XOR with, a colour.
  void SetBits(int x, int y, uint8_t mask, uint8_t colour) { Write(Offset(x, y), mask, colour, 0xFF); }
  void XorBits(int x, int y, uint8_t mask, uint8_t colour);

  // Pixels x1..x2 of row y (all on the screen): where the pattern byte has a bit set for the
  // pixel's column (bit 7 for x mod 8 = 0) they take the colour, elsewhere colour 0.
  void FillRun(int y, int x1, int x2, uint8_t colour, uint8_t pattern);
  void ClearPage();

  // The plane byte at column byte `column` (0..79) of an on-screen row.
  uint8_t& PlaneByte(int plane, int y, int column) { return ega_.planes[plane][base_ + y * kRowBytes + column]; }

 private:
  int Offset(int x, int y) const { return base_ + y * kRowBytes + (x >> 3); }
  // The bits of `mask` at offset take `pattern` in the planes of the colour's set bits and 0 in
  // the others.
  void Write(int at, uint8_t mask, uint8_t colour, uint8_t pattern);

  pc::EgaState& ega_;
  uint16_t base_;
};

}  // namespace graph
