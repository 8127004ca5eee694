// FloodFill: runs of pixels grown from the seed with a stack of its own, never recursion, so any
// region of the screen fills in bounded memory.

#include <utility>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/state.h"

namespace graph {

void FloodFill(int x, int y, uint16_t border) {
  Drawing d;
  const Clip& a = d.Area();
  x = AbsX(x);
  y = AbsY(y);
  if (!a.Holds(x, y)) return;
  Surface& page = d.Page();
  const uint8_t borderColour = uint8_t(border & 15);
  const int width = a.x2 - a.x1 + 1;
  // Filled pixels are marked: with a pattern, or a fill colour equal to the border's, their new
  // colour tells nothing about whether they were filled.
  std::vector<uint8_t> filled(size_t(width) * size_t(a.y2 - a.y1 + 1));
  auto mark = [&](int px, int py) -> uint8_t& { return filled[size_t(py - a.y1) * size_t(width) + size_t(px - a.x1)]; };
  auto open = [&](int px, int py) { return !mark(px, py) && page.Get(px, py) != borderColour; };

  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > a.x1 && open(left - 1, sy)) --left;
    while (right < a.x2 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) mark(px, sy) = 1;
    FillSpan(page, sy, left, right);
    // One seed for every run of open pixels touching this run in the rows above and below.
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < a.y1 || ny > a.y2) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        if (o && !inRun) seeds.emplace_back(px, ny);
        inRun = o;
      }
    }
  }
}

}  // namespace graph
