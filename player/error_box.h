#pragma once
// The show's one-line error box.

#include <string_view>

namespace player {

// The message (CP866, cut to 80 characters) in a modal box titled " Ошибка " with an "  Ok  "
// button; the show cursor is taken off first. The key that closes the box lands in FrameCommand.
void ShowErrorBox(std::string_view message);

}  // namespace player
