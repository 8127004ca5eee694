#include "platform/graph/raster.h"

namespace graph {

LineSet::LineSet(Drawing& d, const Pen& pen, bool shared) : d_(d), pen_(pen) {
  if (shared && pen.xorMode) put_.resize(kScreenWidth * kScreenHeight / 8);
}

void LineSet::Add(int x1, int y1, int x2, int y2) {
  Surface& page = d_.Page();
  // Pixels that follow each other in one byte of a row are put together; a line has each pixel
  // once, so the planes end as they would pixel by pixel, in either write mode.
  int x = 0, y = 0;
  uint8_t bits = 0;
  const auto put = [&] {
    if (bits == 0) return;
    if (pen_.xorMode)
      page.XorBits(x, y, bits, pen_.colour);
    else
      page.SetBits(x, y, bits, pen_.colour);
    bits = 0;
  };
  TraceLine(x1, y1, x2, y2, pen_, d_.Area(), [&](int px, int py) {
    if (!put_.empty()) {
      const size_t at = size_t(py) * kScreenWidth + size_t(px);
      const uint8_t bit = uint8_t(1 << (at & 7));
      if (put_[at >> 3] & bit) return;
      put_[at >> 3] |= bit;
    }
    if (py != y || (px >> 3) != (x >> 3)) put();
    x = px;
    y = py;
    bits |= uint8_t(0x80 >> (px & 7));
  });
  put();
}

}  // namespace graph
