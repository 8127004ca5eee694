#pragma once
// The records of the command stream that draw wire-frame figures and move them: a figure is
// registered in FigureList and drawn, an animation moves a registered figure and the figure
// record after it takes its place, a morph turns a registered figure into a new one, and a
// screen image is moved along a path. Each reads the stream again where it needs to (the
// registered figure's graph, the figure that follows an animation, the path) and leaves it at
// the next record.

#include <functional>

#include "player/frame/frame_records.h"

namespace player {

// Registers the figure (its graph's position, the current colour and line settings) and draws it
// with copy; the frame viewport is entered again afterwards.
void DrawFigure(const PointGraphRecord& r);
// The figure number r.index of FigureList, drawn with the colour and line settings it was
// registered with, moves (animate) or is removed with XOR (a redraw); its entry is deleted. A
// figure record right after the animation is taken in and drawn in its place. A number that is
// no registered figure reads the record and does nothing more.
void AnimateFigureRecord(FrameReader& in, const FigureMotionRecord& r, bool animate);
// The figure number r.index turns into r.graph (animate) or is removed with XOR and replaced at
// once (a redraw); the current entry of FigureList is re-pointed to the new graph. A number that
// is no registered figure reads the record and does nothing more. The frame viewport is entered
// again afterwards.
void MorphFigure(FrameReader& in, const MorphRecord& r, bool animate);
// Walks the path that follows the record, pacing before each point (pace) and at its end. A
// path cut short by the end of the stream ends as at its terminator.
void MoveScreenImage(FrameReader& in, const MovingImageRecord& r, const std::function<void()>& pace);

}  // namespace player
