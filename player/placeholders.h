#pragma once
// Services of player and toolkit modules that are not part of the player yet, under the names
// and with the arguments the player calls them by. Each does nothing, or the least its callers
// rely on, until its module takes its place; player/README.md lists them.

#include <cstdint>

namespace player {

// Stroked text: no font loaded, no angle, left/top, scales 1.0.
void ResetStrokeFont();
constexpr uint8_t kStrokeLeft = 0;
constexpr uint8_t kStrokeTop = 2;
void SetStrokeJustify(uint8_t horiz, uint8_t vert);
// Loads FontName into the stroked-font renderer and scales it so that a capital A is TextScale
// world units high.
void ResetTextScale();

// The mouse layer: the software cursor's images, the driver's handlers, the driver's range.
void PrepareSoftCursor();
void MouseInit();
bool MousePresent();
void SetMouseRange(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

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
