#pragma once
// The show's one-line error dialog.

#include <string_view>

namespace player {

// " Ошибка " with the message (cut to 80 characters) and an "  Ok  " button; the show cursor is
// erased first and the key that closes the box is left in FrameCommand.
void ShowErrorBox(std::string_view message);

}  // namespace player
