/*
 * Builds a dialog from plain descriptions of lines and buttons, runs it until a key ends it and
 * returns that key. The dialog and its buttons live only for the call.
 */
#include "player/show/show_dialogs.h"

#include <vector>

#include "toolkit/ui/dialogs/dialog.h"

namespace player {

namespace {

constexpr uint8_t kDoubleFrame = 1;
constexpr toolkit::ColourSet kWindowColours{15, 3, 1, 0};
constexpr toolkit::ColourSet kLineColours{14, 3, 1, 0};
constexpr int kButtonColourSet = 8;  // the dialog unit's push buttons, blue since the show's start
constexpr uint8_t kButtonDepth = 3;

}  // namespace

uint8_t RunShowDialog(std::string_view title, std::string_view footer, std::span<const DialogLine> lines,
                      std::span<const DialogButton> buttons) {
  toolkit::Dialog dialog;
  toolkit::DialogInit(0, 0, kDoubleFrame, kWindowColours, title, kWindowColours, footer, kWindowColours, dialog);
  // A line of text is a field with a label alone: its content is empty and its gap and lengths are
  // 0.
  for (const DialogLine& line : lines)
    toolkit::DialogAddField(line.x, line.y, line.text, kLineColours, 0, "", kWindowColours, true, toolkit::CharSet{}, 0,
                            0, dialog);
  const toolkit::ColourSet buttonColours = toolkit::UiColours[kButtonColourSet];
  // Sized once before the loop, because the dialog is given pointers to the elements and a growing
  // vector would move them.
  std::vector<toolkit::PushButton> pushButtons(buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    const DialogButton& b = buttons[i];
    toolkit::ButtonInit(b.x, b.y, b.caption, buttonColours, buttonColours, b.key, 0, nullptr, kButtonDepth,
                        pushButtons[i]);
    toolkit::DialogAddButton(&pushButtons[i], dialog);
  }
  toolkit::DialogDraw(dialog);
  char key = 0;
  toolkit::DialogRun(key, dialog);
  // The dialog is finished first, since it was given pointers to the buttons.
  toolkit::DialogDone(dialog);
  for (toolkit::PushButton& button : pushButtons) toolkit::ButtonDone(button);
  // The cast keeps codes above 7Fh in the range 128 to 255 where char is signed.
  return uint8_t(key);
}

}  // namespace player
