#pragma once
// Point graphs: wire-frame figures of up to 400 points in three dimensions, with one edge bit for
// every pair of points, drawn through the oblique projection.
//
// The edge bit of the pair (i, j), points numbered from 1, a = max(i, j), b = min(i, j), is bit
// k = (a - 1)(a - 2) / 2 + b of the triangle: byte k div 8, mask 80h shifted right by k mod 8.

#include <array>
#include <cstdint>

#include "player/frame/frame_records.h"

namespace player {

constexpr size_t kEdgeMatrixBytes = 9976;  // the edge bytes of 400 points
using EdgeMatrix = std::array<uint8_t, kEdgeMatrixBytes>;
using GraphPoints = std::array<WorldPoint3, kMaxGraphPoints>;

struct PointGraph {
  int16_t count = 0;
  GraphPoints points{};
  EdgeMatrix edges{};
};

void ClearEdges(EdgeMatrix& edges);
// i = j, or a number outside 1..400, has no bit: nothing is set or cleared, and it has no edge.
void SetEdge(EdgeMatrix& edges, int i, int j);
void ClearEdge(EdgeMatrix& edges, int i, int j);
bool HasEdge(const EdgeMatrix& edges, int i, int j);

// The graph of a figure record: the whole edge matrix cleared, then the record's edge bytes and
// points.
PointGraph GraphOf(const PointGraphRecord& r);

// Every edge (i < j, its bit set) of the n points as a line in the current colour and line
// style, with the write mode (0 copy, 1 XOR), inside the frame viewport: each end converted
// (x and y as points, z as a length) and moved by the oblique offset of its depth. The edges
// are one drawing: a pixel where they meet, cross or overlap is put once, so in XOR mode the
// figure drawn over its copy-mode drawing leaves colour 0 and drawn twice leaves the screen as
// it was. The graphics settings come back afterwards, and the whole screen is the viewport.
void DrawWireShape(const GraphPoints& points, const EdgeMatrix& edges, int16_t n, uint16_t mode);
inline void DrawPointGraph(const PointGraph& graph, uint16_t mode) {
  DrawWireShape(graph.points, graph.edges, graph.count, mode);
}

}  // namespace player
