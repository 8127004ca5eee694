#pragma once
// The control loop of the frame on the screen: it turns the viewer's keys into commands until
// one leaves the frame, and then leaves that command in FrameCommand for the film loop. In an
// unattended show it only waits.

namespace player {

// On return FrameCommand holds the command that leaves the frame, the show cursor is erased and
// the frame's objects and figures are gone (ResetFrameLists).
void ControlFrame();

}  // namespace player
