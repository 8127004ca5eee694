// Filled areas: the fill patterns, Bar and FillPoly.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/graph/state.h"

namespace graph {
namespace {

// Patterns 2..11, rows top to bottom, bit 7 leftmost: horizontal lines; thin and thick rising
// diagonals; thick and thin falling diagonals; a square grid; a diagonal cross-hatch; sparse dots
// (the plotter's edit boxes); a half-tone checker; dense dots.
constexpr uint8_t kPatterns[10][8] = {
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81}, {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, {0x11, 0x11, 0x11, 0xFF, 0x11, 0x11, 0x11, 0xFF},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, {0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11, 0x00},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD},
};

struct Vertex {
  int x, y;
};

// The crossing of an edge with a pixel row: x = num / den, den > 0.
struct Crossing {
  int64_t num, den;
  bool operator<(const Crossing& o) const { return num * o.den < o.num * den; }
  int64_t Floor() const { return num >= 0 ? num / den : -((-num + den - 1) / den); }
  int64_t Ceil() const { return -Crossing{-num, den}.Floor(); }
};

}  // namespace

void FillSpan(Surface& page, int y, int x1, int x2) {
  const FillSettings& fill = S().fill;
  uint8_t row;
  switch (fill.pattern) {
    case kEmptyFill: row = 0x00; break;
    case kSolidFill: row = 0xFF; break;
    case kUserFill: row = S().userPattern[size_t(y & 7)]; break;
    default: row = kPatterns[fill.pattern - 2][y & 7];
  }
  page.FillRun(y, x1, x2, uint8_t(fill.colour), row);
}

void Bar(int x1, int y1, int x2, int y2) {
  Drawing d;
  const Clip& a = d.Area();
  const int top = std::max(AbsY(std::min(y1, y2)), a.y1), bottom = std::min(AbsY(std::max(y1, y2)), a.y2);
  const int left = std::max(AbsX(std::min(x1, x2)), a.x1), right = std::min(AbsX(std::max(x1, x2)), a.x2);
  if (left > right) return;
  for (int y = top; y <= bottom; ++y) FillSpan(d.Page(), y, left, right);
}

void FillPoly(uint16_t count, const Point* points) {
  Drawing d;
  if (count < 2 || points == nullptr) {
    Fail(kBadArgument);
    return;
  }
  std::vector<Vertex> p;
  for (uint16_t i = 0; i < count; ++i) p.push_back(Vertex{AbsX(points[i].x), AbsY(points[i].y)});
  struct Edge {
    Vertex a, b;
    int top, bottom;
  };
  std::vector<Edge> edges;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vertex a = p[i], b = p[(i + 1) % p.size()];
    if (a.y != b.y) edges.push_back(Edge{a, b, std::min(a.y, b.y), std::max(a.y, b.y)});
  }
  const auto [low, high] = std::minmax_element(p.begin(), p.end(), [](Vertex a, Vertex b) { return a.y < b.y; });
  const Clip& area = d.Area();
  std::vector<Crossing> crossings[2];
  for (int y = std::max(low->y, area.y1); y <= std::min(high->y, area.y2); ++y) {
    // The polygon's cross-sections just below (0) and just above (1) the row's centre line:
    // together they hold every centre inside the polygon or on its boundary.
    for (const int side : {0, 1}) {
      std::vector<Crossing>& row = crossings[side];
      row.clear();
      for (const Edge& e : edges) {
        if (side == 0 ? y < e.top || y >= e.bottom : y <= e.top || y > e.bottom) continue;
        Crossing c{int64_t(e.a.x) * (e.b.y - e.a.y) + int64_t(y - e.a.y) * (e.b.x - e.a.x), e.b.y - e.a.y};
        if (c.den < 0) c = Crossing{-c.num, -c.den};
        row.push_back(c);
      }
      std::sort(row.begin(), row.end());
      if (side == 1 && row.size() == crossings[0].size() &&
          std::equal(row.begin(), row.end(), crossings[0].begin(),
                     [](const Crossing& u, const Crossing& v) { return !(u < v) && !(v < u); }))
        break;  // the same runs again
      for (size_t k = 0; k + 1 < row.size(); k += 2) {
        const int64_t left = std::max<int64_t>(row[k].Ceil(), area.x1);
        const int64_t right = std::min<int64_t>(row[k + 1].Floor(), area.x2);
        if (left <= right) FillSpan(d.Page(), y, int(left), int(right));
      }
    }
  }
  LineSet outline(d, CurrentPen(), true);
  for (size_t i = 0; i < p.size(); ++i) {
    const Vertex& next = p[(i + 1) % p.size()];
    outline.Add(p[i].x, p[i].y, next.x, next.y);
  }
}

}  // namespace graph
