#pragma once
// Services of player modules that are not part of the player yet, under the names
// and with the arguments the player calls them by. Each does nothing, or the least its callers
// rely on, until its module takes its place; player/README.md lists them.

#include <cstdint>

namespace player {

// Prints the frame on the screen (the print dialog of the control loop).
void PrintFrame();

// Hit-tests every object of ActiveObjects at the screen point, in list order, the number of
// objects taken before the first test; each object whose zone holds the point is activated.
void HitTestActiveObjects(int16_t x, int16_t y);

}  // namespace player
