/*
 * Converts the help lines from UTF-8 to CP866, lays them out one below the other and runs them as
 * a dialog with a single button.
 */
#include "player/view/player_help.h"

#include <array>
#include <string>

#include "platform/pc/cp866.h"
#include "player/show/show_dialogs.h"
#include "player/show/show_state.h"
#include "toolkit/ui/dialogs/dialog.h"

namespace player {

namespace {

// 10h, 11h: the font's right- and left-pointing triangles; 18h, 19h: its up and down arrows.
constexpr std::array<const char*, 13> kHelpLines = {
    "Alt-C           - сброс системы координат",
    "Shift -\x10,\x11-,\x18,\x19 - скроллинг",
    "\x11\x11/PageUp       - кадр назад",
    "\x10\x10/PageDown     - кадр вперед",
    "^P              - печать кадра",
    "F1              - помощь",
    "F2              - масштаб",
    "F3              - шаг скроллинга",
    "F4              - масштаб карты",
    "F5              - карта",
    "F6              - шаг курсора",
    "F7              - перерисовать кадр",
    "Alt-X           - выход",
};
constexpr int16_t kLinesX = 10, kFirstLineY = 6, kLineSpacing = 10;

}  // namespace

void ShowPlayerHelp() {
  // DialogLine only views its text, so these strings must outlive the dialog and stay in place; a
  // growing vector could move them and leave the views dangling.
  std::array<std::string, kHelpLines.size()> texts;
  std::array<DialogLine, kHelpLines.size()> lines;
  for (size_t i = 0; i < kHelpLines.size(); ++i) {
    texts[i] = pc::Utf8ToCp866(kHelpLines[i]);
    // Lines stand at 6, 16 and so on to 126 for the thirteenth; two more would reach the button at
    // 146.
    lines[i] = {kLinesX, int16_t(kFirstLineY + kLineSpacing * i), texts[i]};
  }
  const DialogButton ok{50, 146, "  Ok  ", toolkit::kEnterKeyCode};
  // Both converted titles are temporaries that live until the call returns. ActOnKey then replaces
  // the returned 13 or 27 with kStayOnFrame, so closing the help neither activates an object nor
  // leaves a branch.
  FrameCommand = RunShowDialog(pc::Utf8ToCp866(" Управление в показе "), pc::Utf8ToCp866(" Помощь "), lines, {&ok, 1});
}

}  // namespace player
