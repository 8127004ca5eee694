#pragma once
// The control loop of the frame on the screen: it moves the show cursor with the mouse and the
// keys, turns keys and the status bar's buttons into commands, changes the view and redraws,
// opens the help, the map and the settings dialogs and activates the frame's objects, until a
// command leaves the frame; that command is left in FrameCommand for the film loop. In an
// unattended show it only waits.

namespace player {

// On return FrameCommand holds the command that leaves the frame, the show cursor is erased and
// the frame's objects and figures are gone (ResetFrameLists).
void ControlFrame();

}  // namespace player
