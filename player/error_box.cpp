#include "player/error_box.h"

#include "player/placeholders.h"
#include "player/show_state.h"

namespace player {

namespace {
constexpr size_t kMessageCapacity = 80;
}  // namespace

void ShowErrorBox(std::string_view message) {
  EraseShowCursor();
  FrameCommand = ErrorDialog(message.substr(0, kMessageCapacity));
}

}  // namespace player
