#include "platform/graph/raster.h"

namespace graph {
namespace {

// Bit patterns of the predefined line styles, bit 15 first: solid; dotted (one pixel in four);
// centre (a long and a short dash); dashed (ten on, six off).
constexpr uint16_t kStylePattern[4] = {0xFFFF, 0x8888, 0xFE38, 0xFFC0};

}  // namespace

Pen CurrentPen() {
  const LineSettings& line = S().line;
  return Pen{line.style == kUserLine ? line.pattern : kStylePattern[line.style], line.thickness >= 3, S().colour,
             S().writeMode == kXorMode};
}

LineSet::LineSet(Drawing& d, const Pen& pen, bool shared) : d_(d), pen_(pen) {
  if (shared && pen.xorMode) put_.resize(kScreenWidth * kScreenHeight / 8);
}

void LineSet::Add(int x1, int y1, int x2, int y2) {
  Surface& page = d_.Page();
  TraceLine(x1, y1, x2, y2, pen_, d_.Area(), [&](int x, int y) {
    if (!put_.empty()) {
      const size_t at = size_t(y) * kScreenWidth + size_t(x);
      const uint8_t bit = uint8_t(1 << (at & 7));
      if (put_[at >> 3] & bit) return;
      put_[at >> 3] |= bit;
    }
    if (pen_.xorMode)
      page.Xor(x, y, pen_.colour);
    else
      page.Set(x, y, pen_.colour);
  });
}

}  // namespace graph
