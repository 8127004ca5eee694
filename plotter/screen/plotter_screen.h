#pragma once
// The plotter screen: the modal screen on which a sheet's points are clicked on a pair of axes,
// its formulas typed and computed, and the sheet saved and loaded as a methodology file. It is
// drawn over the picture on the screen, which shows through the graph area; the caller puts the
// screen back afterwards.
//
// Keys: Enter and Space act as a left and a right click at the cursor; the arrow keys (and the
// letters H, K, M, P) move it by the step, which '+' and '-' change (with Shift: 10 and 1); Esc,
// the Quit button or both mouse buttons end the screen.

#include "plotter/sheet/plotter_data.h"

namespace plotter {

// Runs the screen until it is ended. A null sheet is replaced by a new one with the defaults,
// which then belongs to the caller. The graphics settings are pushed and popped around it; the
// stroked font is left at the screen's last choice.
void RunPlotterScreen(PlotterData*& sheet);

}  // namespace plotter
