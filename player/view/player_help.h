#pragma once
// The help screen of the show (F1): the keys of the control loop.

namespace player {

// Runs until closed; the key that closed it is left in FrameCommand.
void ShowPlayerHelp();

}  // namespace player
