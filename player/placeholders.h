#pragma once
// Services of player modules that are not part of the player yet, under the names
// and with the arguments the player calls them by. Each does nothing, or the least its callers
// rely on, until its module takes its place; player/README.md lists them.

namespace player {

// Prints the frame on the screen (the print dialog of the control loop).
void PrintFrame();

}  // namespace player
