// A methodology file (".met") through the plotter, as its Load button takes it: the sheet read,
// the plotter screen drawn on it and left with Esc, every formula compiled and computed at the
// sheet's points; then the sheet saved under another name and read back.
//
// Besides the machine's invariants (fuzz_machine.h): a sheet that loads keeps its counts within
// 0..20 and 0..100 and its axis scales other than 0, one that does not leaves the sheet as it
// was, a sheet saved and loaded again is the same sheet, and the sheet's texts, points and trees
// give back every byte of the heap.

#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/rtl/real48.h"
#include "plotter/formulas/formula_evaluator.h"
#include "plotter/formulas/formula_trees.h"
#include "plotter/screen/plotter_screen.h"
#include "plotter/sheet/methodology_file.h"
#include "plotter/sheet/plotter_data.h"
#include "tests/fuzz/fuzz_machine.h"
#include "tests/fuzz/show_start.h"

namespace {

using plotter::PlotterData;

constexpr char kSheetName[] = "S.MET", kSavedName[] = "SAVED.MET";

void PutSheet(fuzz::Input input) { fuzz::Folder::Put(kSheetName, fuzz::Text(input)); }

bool SameReal(const rtl::Real48& a, const rtl::Real48& b) { return a.bytes == b.bytes; }

bool SameSheet(const PlotterData& a, const PlotterData& b) {
  if (a.FormulaCount != b.FormulaCount || a.PointCount != b.PointCount || a.AxisOriginX != b.AxisOriginX ||
      a.AxisOriginY != b.AxisOriginY || !SameReal(a.MaxX, b.MaxX) || !SameReal(a.MaxY, b.MaxY))
    return false;
  for (int slot = 1; slot <= a.FormulaCount; ++slot)
    if (a.FormulaText(slot) != b.FormulaText(slot)) return false;
  for (int i = 1; i <= a.PointCount; ++i)
    if (!SameReal(a.PointX(i), b.PointX(i)) || !SameReal(a.PointY(i), b.PointY(i))) return false;
  return true;
}

void CheckLoaded(const PlotterData& sheet, bool loaded) {
  if (!loaded) {
    const PlotterData fresh;
    fuzz::Check(SameSheet(sheet, fresh), "a sheet that did not load changed the sheet");
    return;
  }
  fuzz::Check(sheet.FormulaCount >= 0 && sheet.FormulaCount <= plotter::kFormulaSlots &&
                  sheet.PointCount >= 0 && sheet.PointCount <= plotter::kMaxPoints,
              "a loaded sheet's counts are out of range");
  fuzz::Check(rtl::ToDouble(sheet.MaxX) != 0 && rtl::ToDouble(sheet.MaxY) != 0, "a loaded sheet's axis scale is 0");
}

void Compute(const PlotterData& sheet) {
  plotter::FormulaTrees trees;
  trees.CompileSheet(sheet);
  for (int slot = 1; slot <= sheet.FormulaCount; ++slot) plotter::EvaluateFormula(trees.Tree(slot), sheet.Variables());
}

void SaveAndReload(const PlotterData& sheet) {
  if (!plotter::SaveMethodologyFile(sheet, kSavedName)) return;
  PlotterData again;
  const bool reloaded = plotter::LoadMethodologyFile(again, kSavedName);
  std::filesystem::remove(fuzz::Folder::Path() / kSavedName);
  fuzz::Check(reloaded && SameSheet(sheet, again), "a saved sheet read back differs");
}

void LoadSheet(fuzz::Input) {
  auto* sheet = new PlotterData();
  const bool loaded = plotter::LoadMethodologyFile(*sheet, kSheetName);
  CheckLoaded(*sheet, loaded);
  plotter::RunPlotterScreen(sheet);
  Compute(*sheet);
  SaveAndReload(*sheet);
  delete sheet;
}

}  // namespace

int main(int argc, char** argv) {
  return fuzz::ResidentMain(argc, argv,
                            {.setup = fuzz::StartShow,
                             .start = fuzz::StartInput,
                             .put = PutSheet,
                             .run = LoadSheet,
                             .finish = fuzz::FinishInput,
                             .feed = {{fuzz::key::kEsc}, 100, nullptr}});
}
