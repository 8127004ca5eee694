#pragma once
// Lines as sets of pixels: the pixels of one line with its pattern and thickness, and the sets of
// lines that put them on the page in the write mode.

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/graph/state.h"

namespace graph {

struct Pen {
  uint16_t pattern;  // bit 15 first
  bool thick;        // three pixels wide
  uint8_t colour;
  bool xorMode;
};

// Bit patterns of the predefined line styles, bit 15 first: solid; dotted (one pixel in four);
// centre (a long and a short dash); dashed (ten on, six off).
inline constexpr uint16_t kStylePattern[4] = {0xFFFF, 0x8888, 0xFE38, 0xFFC0};

// The pen of the current line settings, colour and write mode.
inline Pen CurrentPen() {
  const LineSettings& line = S().line;
  return Pen{line.style == kUserLine ? line.pattern : kStylePattern[line.style], line.thickness >= 3, S().colour,
             S().writeMode == kXorMode};
}

// Calls visit(x, y) for every pixel the pen draws of the line (x1, y1)-(x2, y2), absolute
// coordinates, that lies in the area. The pixels and the pattern's phase do not depend on which
// end comes first.
template <class Visit>
void TraceLine(int x1, int y1, int x2, int y2, const Pen& pen, const Clip& area, Visit&& visit);

// Lines put on the page. One line never meets itself; lines that share pixels (the sides of a
// rectangle, the edges of a polygon) are put as one set, each pixel once, so that they do not
// cancel out in XOR mode.
class LineSet {
 public:
  LineSet(Drawing& d, const Pen& pen, bool shared);
  void Add(int x1, int y1, int x2, int y2);

 private:
  Drawing& d_;
  Pen pen_;
  std::vector<uint8_t> put_;  // XOR mode: a bit for every pixel of the screen already put
};

// ---- template implementation

template <class Visit>
void TraceLine(int x1, int y1, int x2, int y2, const Pen& pen, const Clip& area, Visit&& visit) {
  const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  // Walk from the end with the smaller main coordinate, so either order gives the same line.
  if (steep ? y1 > y2 : x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int major = steep ? y2 - y1 : x2 - x1;
  const int minor = std::abs(steep ? x2 - x1 : y2 - y1);
  const int minorStep = (steep ? x2 > x1 : y2 > y1) ? 1 : -1;
  int error = major / 2;
  int x = x1, y = y1;
  const auto step = [&] {
    error -= minor;
    if (error < 0) {
      error += major;
      (steep ? x : y) += minorStep;
    }
    ++(steep ? y : x);
  };
  if (pen.pattern == 0xFFFF && !pen.thick) {  // every pixel, one wide: the same steps, no tests
    for (int i = 0; i <= major; ++i, step())
      if (area.Holds(x, y)) visit(x, y);
    return;
  }
  for (int i = 0; i <= major; ++i, step()) {
    if (!((pen.pattern >> (15 - (i & 15))) & 1)) continue;
    for (int across = pen.thick ? -1 : 0; across <= (pen.thick ? 1 : 0); ++across) {
      const int px = steep ? x + across : x;
      const int py = steep ? y : y + across;
      if (area.Holds(px, py)) visit(px, py);
    }
  }
}

}  // namespace graph
