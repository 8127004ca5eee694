#pragma once
// The player's program as the show's fuzz targets run it: started once as the player starts, and
// put back between two inputs as a show puts its state back between two frames.

namespace fuzz {

// The folder's fixture files (show_fixtures.h), the player's module initialisations, its show
// screen and the show's windows.
void StartShow();

// Before an input: the EGA's 640 x 350 mode set again (a cleared screen and the graphics
// library's settings), the view and the frame header as at the start, no stroked font, no
// branch taken, outside the frame viewport and the map.
void StartInput();

// The frame stream's position never leaves its file, whichever file of the folder is shown as a
// frame (by the sizes TakeFileSizes took after the input's files were put): a target's watch. A
// file shorter than its header has its command stream start past its end, and reads nothing.
void TakeFileSizes();
void WatchFrameStream();

// After an input: every graphics state pushed was popped; the frame's objects, figures,
// trailing block, frame stream and stroked font are given back.
void FinishInput();

}  // namespace fuzz
