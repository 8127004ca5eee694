#pragma once
// A stored figure moved, turned and scaled step by step, double-buffered: each step is drawn in
// XOR on the hidden page, which is then shown, and the step before is removed from the page that
// becomes hidden. The frame is drawn on page 0 (A000h); page 1 (A800h) is the other.

#include "player/elements/point_graph.h"
#include "player/frame/frame_records.h"

namespace player {

// The graph is the figure as the frame stores it, drawn on page 0; the motion's totals are
// reached after its steps. Every step is computed from the stored points: scaled about the
// centre by 1 + i (s - 1) / steps, turned about it by the angles i az / steps, i ay / steps,
// i ax / steps (in this order), and shifted by Trunc(i t / steps). An odd step count above 1
// loses its last step, so that the last step drawn is on page 0.
//
// Afterwards page 0 is the drawing and the visible page. When at least two steps were drawn,
// neither page shows the figure; after one step page 0 shows it at its first place again (and
// page 1 the step). A step count of 0 or below draws no step: the figure is removed from page 0.
void AnimateFigure(PointGraph& graph, const FigureMotionRecord& motion);

}  // namespace player
