#pragma once
// The show's status bar, the strip below the frame window: a separating line, the buttons back,
// print and forward, the frame's name, the scale and cursor read-outs and the pause mark. Texts
// are in the built-in 8x8 font, justified left and bottom; every routine keeps the caller's
// graphics settings. The rest of the strip is not cleared.

#include <cstdint>

#include "player/show/show_state.h"

namespace player {

// Screen rectangles of the buttons, bounds included; the control loop tests the cursor on them.
constexpr ScreenRect kBackButton{541, 334, 572, 349};
constexpr ScreenRect kPrintButton{574, 334, 605, 349};
constexpr ScreenRect kForwardButton{607, 334, 638, 349};

// The line and the buttons, then the name, the labels and both read-outs.
void DrawStatusBar();
// The name part of the frame stream's file name, without directory and extension.
void DrawFrameName();
void DrawStatusLabels();
// ViewState's Scale, 3 decimals in 8 characters.
void DrawScaleReadout();
// The cursor's world position; nothing while the map is shown.
void DrawCursorReadout();
void ShowPauseMark();
void ErasePauseMark();

// The values the cursor read-out shows: X = FixDiv(CursorPos X, FixedScale) + OriginX in 16-bit
// arithmetic, Y = Trunc(350 - 1.3 * (FixDiv(CursorPos Y, FixedScale) - OriginY)). Where the
// quotient would fault (a FixedScale of 0, a quotient beyond 16 bits) it saturates.
int16_t CursorReadoutX();
int32_t CursorReadoutY();

}  // namespace player
