#pragma once
// Services of player modules that are not part of the player yet, under the names
// and with the arguments the player calls them by. Each does nothing, or the least its callers
// rely on, until its module takes its place; player/README.md lists them.

namespace player {

// The show cursor drawn or erased at its projected position.
void DrawShowCursor();
void EraseShowCursor();

// The status bar below the frame window and its pause mark.
void DrawStatusBar();
void ShowPauseMark();
void ErasePauseMark();

// Waits for a key, a mouse button, a mouse move or 40 seconds; the key lands in FrameCommand.
// Until then: the keys already waiting are read into FrameCommand, without waiting.
void WaitForInput();

}  // namespace player
