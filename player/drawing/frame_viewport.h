#pragma once
// The frame viewport: drawing clipped to FrameWindow, with the view's origin shifted so that
// world-to-screen conversions give coordinates relative to the window's corner.

namespace player {

extern bool InsideFrameViewport;

// When not inside: the viewport becomes FrameWindow (clipping on), OriginX grows by
// Round(x1 / Scale) and OriginY shrinks by Round(y1 / Scale).
void EnterFrameViewport();
// When inside: the whole screen again, the shift taken back at the current Scale.
void LeaveFrameViewport();

}  // namespace player
