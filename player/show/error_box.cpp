/*
 * Builds a dialog of one line and one button and runs it through RunShowDialog, which returns when
 * the box is closed. The title is converted to CP866 here, but the message is passed on as it
 * comes.
 */
#include "player/show/error_box.h"

#include <string>

#include "platform/pc/cp866.h"
#include "player/show/show_dialogs.h"
#include "player/show/show_state.h"
#include "player/view/show_cursor.h"
#include "toolkit/ui/dialogs/dialog.h"

namespace player {

namespace {
constexpr size_t kMessageCapacity = 80;
}  // namespace

void ShowErrorBox(std::string_view message) {
  EraseShowCursor();
  const DialogLine line{10, 6, message.substr(0, kMessageCapacity)};
  const DialogButton ok{50, 30, "  Ok  ", toolkit::kEnterKeyCode};
  FrameCommand = RunShowDialog(pc::Utf8ToCp866(" Ошибка "), "", {&line, 1}, {&ok, 1});
}

}  // namespace player
