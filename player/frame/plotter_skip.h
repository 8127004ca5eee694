#pragma once
// Skipping the plotter sheet that a plotter object carries in its frame record.

#include "player/frame/frame_reader.h"

namespace player {

// At a sheet (its identifier "VezezeID"), moves past it; anywhere else leaves the position
// unchanged. A sheet whose counts lie outside 0..20 formulas and 0..100 points, or that runs
// past the end of the file, ends the stream.
void SkipPlotterBlock(FrameReader& in);

}  // namespace player
