/*
 * Builds a dialog with one field and two buttons, runs it once and hands the result back through
 * s. The buttons carry the Enter and Esc key codes as their press keys, so pressing one ends the
 * dialog as the key itself would.
 */
#include "toolkit/ui/dialogs/input_dialog.h"

#include "platform/graph/graph.h"
#include "toolkit/ui/dialogs/dialog.h"

namespace toolkit {
namespace {

constexpr ColourSet kWindowColours{15, 3, 1, 0};
constexpr ColourSet kPromptColours{14, 3, 1, 0};
constexpr ColourSet kButtonColours{0, 15, 1, 8};
constexpr ColourSet kFieldOnGrey{15, 1, 1, 8}, kFieldOnOther{0, 7, 1, 0};
constexpr uint8_t kMaxLength = 80;

}  // namespace

void AskString(std::string_view title, std::string_view prompt, rtl::String255& s, uint8_t visible) {
  const ColourSet field = graph::GetBkColor() == 7 ? kFieldOnGrey : kFieldOnOther;
  Dialog dialog;
  DialogInit(200, 100, 1, kWindowColours, title, kWindowColours, "", kWindowColours, dialog);
  PushButton ok, cancel;
  ButtonInit(0, 30, "  Ok  ", kButtonColours, kButtonColours, kEnterKeyCode, 0, nullptr, 3, ok);
  ButtonInit(0, 30, "Cancel", kButtonColours, kButtonColours, kEscKeyCode, 0, nullptr, 3, cancel);
  if (visible > 0) {
    DialogAddField(10, 6, prompt, kPromptColours, 10, s, field, false, CharSet::All(), visible, kMaxLength, dialog);
  } else {
    DialogAddField(10, 6, prompt, kPromptColours, 10, "", field, true, CharSet::All(), 0, 0, dialog);
  }
  DialogAddButton(&ok, dialog);
  DialogAddButton(&cancel, dialog);
  DialogDraw(dialog);
  char key = 0;
  DialogRun(key, dialog);
  // The text is taken before DialogDone, while the dialog still holds its field.
  s = DialogGetText(1, dialog);
  DialogDone(dialog);
  ButtonDone(ok);
  ButtonDone(cancel);
  // Esc drops what was typed and does not bring the old text back; the caller cannot tell this
  // from Ok on an empty field.
  if (key == kEscChar) s = "";
}

}  // namespace toolkit
