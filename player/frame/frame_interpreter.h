#pragma once
// The frame interpreter: runs the command stream of the open frame stream onto the frame window,
// record by record, from offset 30 to the end of the stream. Every run starts from a cleared
// window and fresh drawing state and rebuilds the frame's objects and figures, so a redraw
// rebuilds the frame completely.

namespace player {

// animate and paced: the first showing of a frame (animations run, paced records wait
// ObjectDelay and the pause mode); both false for redraws, the map and printing.
// After every record a waiting key is read into FrameCommand (and a second one, the scan code
// of an extended key, over it); when that leaves Esc there, the rest of the frame is neither
// drawn nor loaded.
void InterpretFrame(bool animate, bool paced);

}  // namespace player
