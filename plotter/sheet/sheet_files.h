#pragma once
// The plotter screen's Save and Load buttons: the methodology file's name asked for in a dialog
// or picked in the file chooser.

#include <string>

#include "plotter/sheet/plotter_data.h"

namespace plotter {

// Asks for a name ("Функции" / "Введите имя файла"); nothing for an empty answer or Esc.
// Otherwise the sheet is saved under the name with the extension "met" in place of any other;
// a failure is shown as "Не могу открыть " and that name.
void SaveSheetAs(const PlotterData& sheet);

// The methodology file picked in the file chooser (mask "*.met"), with its path; empty when the
// chooser was left with Esc.
std::string ChooseSheetFile();

}  // namespace plotter
