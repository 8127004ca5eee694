#include "player/elements/point_graph.h"

#include <algorithm>
#include <vector>

#include "platform/graph/graph.h"
#include "player/drawing/frame_viewport.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"

namespace player {

namespace {

struct EdgeBit {
  size_t byte;
  uint8_t mask;
};

// Equal numbers must be refused: (3, 3) would give k = 4, which is the bit of the pair (4, 1).
bool HasBit(int i, int j) { return i != j && i >= 1 && j >= 1 && i <= kMaxGraphPoints && j <= kMaxGraphPoints; }

EdgeBit BitOf(int i, int j) {
  // Ordering the pair makes (3, 5) and (5, 3) share a bit: k = 6 + 3 = 9, byte 1, mask 40h. The
  // pair (400, 399) gives k = 79800, in byte 9975, the matrix's last.
  const int a = std::max(i, j), b = std::min(i, j);
  const int k = (a - 1) * (a - 2) / 2 + b;
  return {size_t(k / 8), uint8_t(0x80 >> k % 8)};
}

struct ScreenPoint3 {
  int16_t x, y, z;
};

// An edge's ends, each moved by the oblique offset of its depth.
graph::LineEnds Edge3D(ScreenPoint3 a, ScreenPoint3 b) {
  toolkit::AddObliqueOffset(a.x, a.y, a.z);
  toolkit::AddObliqueOffset(b.x, b.y, b.z);
  return {a.x, a.y, b.x, b.y};
}

}  // namespace

void ClearEdges(EdgeMatrix& edges) { edges.fill(0); }

void SetEdge(EdgeMatrix& edges, int i, int j) {
  if (!HasBit(i, j)) return;
  const EdgeBit bit = BitOf(i, j);
  edges[bit.byte] |= bit.mask;
}

void ClearEdge(EdgeMatrix& edges, int i, int j) {
  if (!HasBit(i, j)) return;
  const EdgeBit bit = BitOf(i, j);
  edges[bit.byte] &= uint8_t(~bit.mask);
}

bool HasEdge(const EdgeMatrix& edges, int i, int j) {
  if (!HasBit(i, j)) return false;
  const EdgeBit bit = BitOf(i, j);
  return (edges[bit.byte] & bit.mask) != 0;
}

PointGraph GraphOf(const PointGraphRecord& r) {
  PointGraph graph;
  graph.count = int16_t(std::min<size_t>(r.points.size(), kMaxGraphPoints));
  std::copy_n(r.edges.begin(), std::min(r.edges.size(), kEdgeMatrixBytes), graph.edges.begin());
  std::copy_n(r.points.begin(), graph.count, graph.points.begin());
  return graph;
}

void DrawWireShape(const GraphPoints& points, const EdgeMatrix& edges, int16_t n, uint16_t mode) {
  toolkit::PushGraphState();
  graph::SetWriteMode(mode);
  EnterFrameViewport();
  n = std::clamp<int16_t>(n, 0, kMaxGraphPoints);
  // The conversions of a point are the same for each of its edges: made once.
  std::vector<ScreenPoint3> screen;
  for (int i = 0; i < n; ++i)
    screen.push_back({toolkit::WorldToScreenX(points[i].x), toolkit::WorldToScreenY(points[i].y),
                      toolkit::WorldToScreenLength(points[i].z)});
  std::vector<graph::LineEnds> lines;
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (HasEdge(edges, i, j)) lines.push_back(Edge3D(screen[i - 1], screen[j - 1]));
  // One drawing: where edges meet, cross or overlap a pixel is put once, so the figure drawn
  // with XOR over its copy-mode drawing leaves nothing.
  graph::Lines(lines);
  toolkit::PopGraphState();
  LeaveFrameViewport();
}

}  // namespace player
