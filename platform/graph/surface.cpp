/*
 * Works on the planes directly, eight pixels to a byte: Write merges masked bits into one byte of
 * each plane, and FillRun uses it for the partial bytes at a run's ends.
 */
#include "platform/graph/surface.h"

#include <cstring>

namespace graph {

void Surface::Write(int at, uint8_t mask, uint8_t colour, uint8_t pattern) {
  for (int p = 0; p < 4; ++p) {
    uint8_t& b = ega_.planes[p][at];
    const uint8_t bits = (colour >> p) & 1 ? pattern : 0;
    b = uint8_t((b & ~mask) | (bits & mask));
  }
}

// A second call with the same arguments restores the pixels; colour 0 changes nothing.
void Surface::XorBits(int x, int y, uint8_t mask, uint8_t colour) {
  const int at = Offset(x, y);
  for (int p = 0; p < 4; ++p)
    if ((colour >> p) & 1) ega_.planes[p][at] ^= mask;
}

void Surface::FillRun(int y, int x1, int x2, uint8_t colour, uint8_t pattern) {
  const int first = x1 >> 3;
  const int last = x2 >> 3;
  // For x1 = 3 and x2 = 10 the masks are 1Fh and E0h: columns 3..7 of byte 0, then 0..2 of byte 1.
  const uint8_t headMask = uint8_t(0xFF >> (x1 & 7));
  const uint8_t tailMask = uint8_t(0xFF << (7 - (x2 & 7)));
  const int row = Offset(0, y);
  // With both ends in one byte only the masks' overlap is written; the middle's byte count below
  // would be -1.
  if (first == last) {
    Write(row + first, headMask & tailMask, colour, pattern);
    return;
  }
  Write(row + first, headMask, colour, pattern);
  for (int p = 0; p < 4; ++p)
    std::memset(&ega_.planes[p][row + first + 1], (colour >> p) & 1 ? pattern : 0, size_t(last - first - 1));
  Write(row + last, tailMask, colour, pattern);
}

void Surface::ClearPage() {
  for (auto& plane : ega_.planes) std::memset(plane + base_, 0, kRowBytes * kScreenHeight);
}

}  // namespace graph
