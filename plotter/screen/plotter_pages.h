#pragma once
// The two pages the plotter screen shows on page 1 of the display, over its own picture on page
// 0, which stays as it was: the values of the formulas (Run) and the formula editor (Expres.).

#include "plotter/formulas/formula_trees.h"
#include "plotter/sheet/plotter_data.h"

namespace plotter {

// "F<i>(X1..Xn,Y1..Ym)=" and the value of each formula 1..FormulaCount for the sheet's points; a
// formula without a tree shows what its compile said instead. Waits for a key or a button; the
// mouse then goes back to the click (x, y) that opened the page.
void ShowFormulaValues(const PlotterData& sheet, const FormulaTrees& trees, int clickX, int clickY);

// Edits formulas 1, 2, ... in turn, each compiled as it is accepted; one that does not compile
// shows its message and is edited again. An empty formula ends the list, or the 20th accepted
// one does; FormulaCount is then the number accepted. Slots after it keep their texts.
void EditFormulas(PlotterData& sheet, FormulaTrees& trees);

}  // namespace plotter
