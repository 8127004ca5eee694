#include "platform/graph/raster.h"

#include <algorithm>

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

void DrawLine(Drawing& d, int x1, int y1, int x2, int y2, const Pen& pen) {
  Surface& page = d.Page();
  // One line never meets itself, so each pixel can go straight to the page.
  TraceLine(x1, y1, x2, y2, pen, d.Area(), [&](int x, int y) {
    if (pen.xorMode)
      page.Xor(x, y, pen.colour);
    else
      page.Set(x, y, pen.colour);
  });
}

void PixelSet::AddLine(int x1, int y1, int x2, int y2, const Pen& pen, const Clip& area) {
  TraceLine(x1, y1, x2, y2, pen, area,
            [this](int x, int y) { pixels_.emplace_back(int16_t(y), int16_t(x)); });
}

void PixelSet::Draw(Surface& page, const Pen& pen) {
  std::sort(pixels_.begin(), pixels_.end());
  pixels_.erase(std::unique(pixels_.begin(), pixels_.end()), pixels_.end());
  for (const auto& [y, x] : pixels_) {
    if (pen.xorMode)
      page.Xor(x, y, pen.colour);
    else
      page.Set(x, y, pen.colour);
  }
}

}  // namespace graph
