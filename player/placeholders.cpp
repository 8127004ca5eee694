#include "player/placeholders.h"

#include "player/show_state.h"

namespace player {

void ResetStrokeFont() {}
void SetStrokeJustify(uint8_t, uint8_t) {}
void ResetTextScale() {}

void PrepareSoftCursor() {}
void MouseInit() {}
bool MousePresent() { return false; }
void SetMouseRange(int16_t, int16_t, int16_t, int16_t) {}

void DrawShowCursor() {}
void EraseShowCursor() {}

void DrawStatusBar() {}
void ShowPauseMark() {}
void ErasePauseMark() {}

void WaitForInput() { DrainKeyboard(); }

}  // namespace player
