// A small program that saves a plotter sheet, for the tests that kill a save at each of its
// file-system calls or fill the disk under it. Parameter 1 is the DOS name to save under. With a
// parameter 2 the sheet holds that many formulas of 255 characters each, else it is the tests'
// sample sheet. The save follows the trace mark; then "saved" or "refused" on standard output.

#include <string>

#include "platform/host/make_monitor.h"
#include "platform/rtl/numbers.h"
#include "platform/rtl/parameters.h"
#include "platform/rtl/program.h"
#include "platform/rtl/text_file.h"
#include "plotter/sheet/methodology_file.h"
#include "tests/support/kill_matrix.h"
#include "tests/support/sheet_test_support.h"

namespace {

void Body() {
  plotter::PlotterData sheet;
  int16_t formulas = 0;
  if (rtl::ParamCount() >= 2 && rtl::Val(rtl::ParamStr(2), formulas) == 0) {
    for (int slot = 1; slot <= formulas && slot <= plotter::kFormulaSlots; ++slot)
      sheet.SetFormulaText(slot, std::string(255, char('A' + slot)));
    sheet.FormulaCount = formulas;
  } else {
    sheet_test::FillSample(sheet);
  }
  testsupport::MarkTrace();
  const bool saved = plotter::SaveMethodologyFile(sheet, rtl::ParamStr(1));
  rtl::WriteLn(rtl::Output(), saved ? "saved" : "refused");
}

}  // namespace

int main(int argc, char** argv) {
  return rtl::RunProgram(argc, argv, rtl::ProgramInfo{"SHEETSAV.EXE"}, host::MakeMonitor, Body);
}
