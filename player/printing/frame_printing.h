#pragma once
// Printing the frame (Ctrl-P and the status bar's print button): the viewer picks a print method,
// marks the area on an overview of the frame at the map's scale and gives the paper width in
// centimetres; the frame is drawn again at the print scale in bands of at most 640 x 350 pixels
// on the screen itself, and each band goes into a screen hardcopy of the method.

#include <cstdint>

namespace player {

// The printer is tested first; the view, the screen and the settings come back at the end, and
// from the area on the frame window is (0, 0)-(639, 329) for the rest of the show. FrameCommand
// keeps the last dialog key (the control loop then stays on the frame). A paper width is refused
// as no number when its dots are 0 or beyond the line the method's hardcopy takes.
void PrintFrame();

// Two points picked with a band of that line style and colour; true when they were taken (Space),
// with the corners ordered.
bool PickRectangle(int16_t lineStyle, int16_t colour, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);

}  // namespace player
