#include "player/placeholders.h"

#include "player/show_state.h"

namespace player {

void DrawShowCursor() {}
void EraseShowCursor() {}

void DrawStatusBar() {}
void ShowPauseMark() {}
void ErasePauseMark() {}

uint8_t ErrorDialog(std::string_view) { return kActivate; }

void WaitForInput() { DrainKeyboard(); }

}  // namespace player
