#pragma once
// The plotter screen's cursor: the software arrow outside the graph area (mode 0), and inside it
// (mode 1, x >= 10 and 15 <= y <= 290) a cross-hair of XOR lines in colour 1 with the world
// coordinates of its place read out at the top right. Before it is first shown its mode is 5,
// in which nothing is drawn or removed.

#include <cstdint>

#include "plotter/sheet/plotter_data.h"

namespace plotter {

struct PlotterCursor {
  explicit PlotterCursor(const PlotterData& sheet) : sheet(&sheet) {}

  const PlotterData* sheet;
  int16_t shownX = -1, shownY = -1;  // where it is shown
  uint8_t mode = 5;
};

// Draws or removes the cursor of the current mode at (x, y).
void ShowPlotterCursor(const PlotterCursor& cursor, int x, int y);
void HidePlotterCursor(const PlotterCursor& cursor, int x, int y);
// Moves it to (x, y), taken at most at (627, 349); nothing when it is shown there already.
void MovePlotterCursor(PlotterCursor& cursor, int x, int y);

}  // namespace plotter
