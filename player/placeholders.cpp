#include "player/placeholders.h"

#include "player/error_box.h"
#include "player/show_state.h"

namespace player {

void DrawShowCursor() {}
void EraseShowCursor() {}

void DrawStatusBar() {}
void ShowPauseMark() {}
void ErasePauseMark() {}

void WaitForInput() { DrainKeyboard(); }

// No dialog yet: the key that closes it is Enter.
void ShowErrorBox(std::string_view) { FrameCommand = kActivate; }

}  // namespace player
