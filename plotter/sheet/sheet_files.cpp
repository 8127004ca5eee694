/*
 * Puts dialogs between the plotter screen and the methodology files: saving is carried through
 * here, while for loading only a name is returned and the caller reads the file.
 */
#include "plotter/sheet/sheet_files.h"

#include "platform/pc/cp866.h"
#include "platform/rtl/pstring.h"
#include "platform/textkit/file_names.h"
#include "plotter/sheet/methodology_file.h"
#include "toolkit/ui/dialogs/input_dialog.h"
#include "toolkit/ui/dialogs/message_box.h"
#include "toolkit/ui/menus/file_chooser.h"

namespace plotter {
namespace {

constexpr uint8_t kNameFieldWidth = 20;

}  // namespace

void SaveSheetAs(const PlotterData& sheet) {
  rtl::String255 answer;
  toolkit::AskString(pc::Utf8ToCp866("Функции"), pc::Utf8ToCp866("Введите имя файла"), answer, kNameFieldWidth);
  if (answer.empty()) return;
  // An answer of "work.txt" becomes "work.met".
  const std::string name = textkit::ForceExtension(answer.view(), "met");
  if (!SaveMethodologyFile(sheet, name))
    toolkit::ShowMessageBoxStyled(pc::Utf8ToCp866("Ошибка"), pc::Utf8ToCp866("Не могу открыть ") + name, false);
}

std::string ChooseSheetFile() {
  // Stays empty when nothing is picked, which the caller takes as a cancel.
  std::string name;
  toolkit::ChooseFile(name, "*.met", false, pc::Utf8ToCp866(" Выберите методику "), " *.MET ");
  return name;
}

}  // namespace plotter
