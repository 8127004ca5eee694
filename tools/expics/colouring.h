#pragma once
// The drawings of the colouring exercise: "g.pcx" (a mushroom) and b1.pcx and b2.pcx (two
// butterflies). Each is a set of light grey areas outlined in dark grey, a palette of 8 x 8
// colour chips at the top right (each chip ringed in dark grey, so that a fill of the background
// stops short of it) and, at the top left, a small coloured sample of the drawing that shows the
// child which colour goes where.

#include "tools/expics/canvas.h"

namespace expics {

Canvas MushroomDrawing();
Canvas Butterfly1Drawing();
Canvas Butterfly2Drawing();

}  // namespace expics
