#include "player/placeholders.h"

#include "player/show_state.h"

namespace player {

void ResetTextScale() {}

void DrawShowCursor() {}
void EraseShowCursor() {}

void DrawStatusBar() {}
void ShowPauseMark() {}
void ErasePauseMark() {}

void WaitForInput() { DrainKeyboard(); }

void ShowErrorBox(std::string_view) { FrameCommand = kActivate; }

}  // namespace player
