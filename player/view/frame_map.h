#pragma once
// The overview map (F5): the frame drawn at the map's scale around the screen's centre, with a
// rectangle of the view's size that the viewer places to choose the part of the world shown.

namespace player {

// Esc keeps the view as it was; Enter moves the view's corner to the rectangle's, at the view's
// own scale. The key is left in FrameCommand; the frame is drawn again at the resulting view.
void ShowMap();

}  // namespace player
