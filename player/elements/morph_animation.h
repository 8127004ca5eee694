#pragma once
// One wire-frame figure turned into another over a number of steps: the smaller figure first
// gets as many points as the larger by splitting its edges, then every point moves on a straight
// line from its place in the old figure to its place in the new one while the old edges give way
// to the new ones a slice of edge bytes at a time. The steps are drawn in XOR on pages 1 and 0
// alternately, each page shown once drawn; the frame is drawn on page 0.

#include <cstdint>

#include "player/elements/point_graph.h"

namespace player {

// Adds points to the graph until it has target points, in passes: within a pass every edge
// (i, j) among the points the pass began with, i < j in order, is split at the rounded mean of
// its ends while points are missing, the new point n taking the edges (i, n) and (n, j). A pass
// that adds nothing ends the splitting (a graph without edges never grows); false then.
bool EqualisePointCounts(PointGraph& graph, int16_t target);

// a is the old figure, removed from page 0 by the caller, with its own edges; b the new one.
// Afterwards page 0 is the drawing and the visible page and shows the new figure drawn with copy
// and b's edges; a holds that figure (the last step's points, b's edges), both counts the common
// one. With a step count of 0 or below no step is drawn and the new figure stands at once; so it
// does when the counts cannot be made equal, as on a redraw.
void MorphShapes(PointGraph& a, PointGraph& b, int16_t steps);

}  // namespace player
