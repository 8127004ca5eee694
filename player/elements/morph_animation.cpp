/*
 * Turns one wire-frame figure into another in place, by equalising the point counts and then
 * drawing the steps in XOR on two alternating pages. The function for the steps keeps, for each
 * page, the exact shape last drawn there, because a second identical XOR drawing is what removes
 * it. Intermediate points are computed from the untouched start figure, so rounding errors do not
 * add up.
 */
#include "player/elements/morph_animation.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/graph/graph.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/screen/screen_files.h"

namespace player {

namespace {

using toolkit::AsReal48;

WorldPoint3 Mean(WorldPoint3 a, WorldPoint3 b) {
  // The sum is taken in 32 bits: 30000 + 30000 would not fit a coordinate.
  const auto mean = [](int16_t u, int16_t v) { return int16_t(rtl::Round((int32_t(u) + v) / 2.0)); };
  return {mean(a.x, b.x), mean(a.y, b.y), mean(a.z, b.z)};
}

// Per point, the distance to its place in the new figure divided by the step count.
using PointSteps = std::vector<std::array<double, 3>>;

PointSteps StepsOf(const PointGraph& a, const PointGraph& b, int16_t steps) {
  PointSteps d(size_t(a.count));
  for (int j = 0; j < a.count; ++j) {
    const auto per = [steps](int16_t from, int16_t to) { return AsReal48((int32_t(to) - from) / double(steps)); };
    d[size_t(j)] = {per(a.points[j].x, b.points[j].x), per(a.points[j].y, b.points[j].y),
                    per(a.points[j].z, b.points[j].z)};
  }
  return d;
}

// The start shape with each point moved t steps: A + Round(t D) per coordinate, the low 16 bits.
void ShapeAt(const PointGraph& a, const PointSteps& d, int t, GraphPoints& out) {
  const auto moved = [t](int16_t from, double step) {
    return int16_t(uint16_t(uint64_t(int64_t(from) + rtl::RoundSaturating(AsReal48(t * step)))));
  };
  // The last call passes a's own points as out; that works because point j is computed whole
  // before it is stored and no other point is read.
  for (int j = 0; j < a.count; ++j) {
    const auto& s = d[size_t(j)];
    out[j] = {moved(a.points[j].x, s[0]), moved(a.points[j].y, s[1]), moved(a.points[j].z, s[2])};
  }
}

// Edge bytes first..last (1-based, within the triangle) taken from the new figure's edges.
void CopyEdgeBytes(const EdgeMatrix& from, EdgeMatrix& to, int32_t first, int32_t last) {
  first = std::max<int32_t>(first, 1);
  last = std::min<int32_t>(last, int32_t(kEdgeMatrixBytes));
  for (int32_t k = first; k <= last; ++k) to[size_t(k - 1)] = from[size_t(k - 1)];
}

}  // namespace

bool EqualisePointCounts(PointGraph& graph, int16_t target) {
  target = std::min<int16_t>(target, kMaxGraphPoints);
  while (graph.count < target) {
    const int m = graph.count;
    int n = m;
    // Both loops stop at m, so edges made in this pass wait for the next: one edge with target 5
    // gives 3 points, then 5.
    for (int i = 1; i <= m && n < target; ++i)
      for (int j = i + 1; j <= m && n < target; ++j) {
        if (!HasEdge(graph.edges, i, j)) continue;
        ++n;
        graph.points[n - 1] = Mean(graph.points[i - 1], graph.points[j - 1]);
        ClearEdge(graph.edges, i, j);
        SetEdge(graph.edges, i, n);
        SetEdge(graph.edges, n, j);
      }
    // Splitting an edge leaves two, so only a graph that had no edge at the start gets here, still
    // unchanged.
    if (n == m) return false;
    graph.count = int16_t(n);
  }
  return true;
}

void MorphShapes(PointGraph& a, PointGraph& b, int16_t steps) {
  const bool paired = a.count < b.count   ? EqualisePointCounts(a, b.count)
                      : b.count < a.count ? EqualisePointCounts(b, a.count)
                                          : true;
  if (!paired) {
    DrawPointGraph(b, graph::kCopyMode);
    a = b;
    return;
  }
  const PointSteps d = steps != 0 ? StepsOf(a, b, steps) : PointSteps{};
  const uint16_t edgeBytes = EdgeBytes(a.count);

  // The shape last drawn on each page, with its edges: the start shape on both at first.
  auto drawn = std::make_unique<std::array<PointGraph, 2>>();
  DrawPointGraph(a, graph::kXorMode);
  toolkit::CopyFrontPageToBack();
  (*drawn)[0] = (*drawn)[1] = a;
  EdgeMatrix edges = a.edges;
  int32_t slice = 1;
  for (int t = 1; t <= steps; ++t) {
    // With 100 edge bytes and 10 steps the slices are 1..11, 11..21, up to 91..100; the shared
    // byte is merely copied twice.
    const int32_t next = rtl::RoundSaturating(AsReal48(AsReal48(double(edgeBytes) / steps) + slice));
    CopyEdgeBytes(b.edges, edges, slice, std::min<int32_t>(next, edgeBytes));
    slice = next;
    const int page = t % 2;
    PointGraph& shape = (*drawn)[size_t(page)];
    graph::SetActivePage(uint16_t(page));
    // This page still holds the shape of two steps ago, or the start shape in steps 1 and 2.
    DrawPointGraph(shape, graph::kXorMode);
    ShapeAt(a, d, t, shape.points);
    shape.edges = edges;
    DrawPointGraph(shape, graph::kXorMode);
    graph::SetVisualPage(uint16_t(page));
  }
  graph::SetVisualPage(0);
  graph::SetActivePage(0);
  // After an odd step count page 0 holds the step before the last, otherwise the last; its record
  // removes either.
  DrawPointGraph((*drawn)[0], graph::kXorMode);
  if (steps != 0)
    ShapeAt(a, d, steps, a.points);
  else
    a.points = b.points;
  // Takes over any edge bytes the rounded slices did not reach.
  a.edges = b.edges;
  DrawPointGraph(a, graph::kCopyMode);
}

}  // namespace player
