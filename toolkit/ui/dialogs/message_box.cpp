/*
 * Builds a dialog of text-only fields, one for each line, with a single button below them, runs it
 * until it ends and ignores which key ended it.
 */
#include "toolkit/ui/dialogs/message_box.h"

#include <string>

#include "platform/pc/cp866.h"
#include "toolkit/ui/dialogs/dialog.h"

namespace toolkit {
namespace {

constexpr uint16_t kStepTime = 5;

}  // namespace

void ShowMessageBox(std::string_view title, std::string_view text) { ShowMessageBoxStyled(title, text, true); }

void ShowMessageBoxStyled(std::string_view title, std::string_view text, bool normal) {
  std::string shownTitle;
  if (!title.empty()) shownTitle.append(" ").append(title).append(" ");
  const ColourSet body = UiColours[normal ? 1 : 10];
  const ColourSet lines = UiColours[normal ? 1 : 12];
  const ColourSet button = UiColours[normal ? 8 : 11];
  Dialog dialog;
  DialogInit(0, 0, 0, body, shownTitle, UiColours[normal ? 2 : 11], "", body, dialog);
  int16_t n = 0;
  // For A\B the passes add A at y 5 and B at y 15. The break leaves n at 1, so the increment after
  // the loop makes it the line count, 2, and the button goes to y 35. An empty text still adds one
  // empty line.
  for (size_t start = 0;; ++n) {
    const size_t end = text.find('\\', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    DialogAddField(10, int16_t(n * 10 + 5), line, lines, 10, "", UiColours[6], true, NumberChars, 0, 0, dialog);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  ++n;
  PushButton yes;
  ButtonInit(10, int16_t(n * 10 + 15), pc::Utf8ToCp866("  Да  "), button, button, kEnterKeyCode, 0, nullptr, 3, yes);
  // Has to follow ButtonInit, which resets the whole button to its defaults.
  yes.StepTime = kStepTime;
  DialogAddButton(&yes, dialog);
  DialogDraw(dialog);
  char key = 0;
  DialogRun(key, dialog);
  ButtonDone(yes);
  DialogDone(dialog);
}

}  // namespace toolkit
