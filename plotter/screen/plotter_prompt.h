#pragma once
// Waiting on the plotter screen for the user: a key or a mouse button to go on, and the release
// of the mouse buttons after a click.

namespace plotter {

// Waits for a key (read and dropped) or a mouse button (its press used up: released, and its
// click taken from the mouse layer). With the hint, "нажмите клавишу" blinks at (510, 330) in
// the current stroked font, over what it puts back afterwards. The colour and the drawing
// position are kept; the mouse ends at that position.
void WaitKeyPrompt(bool showHint);

// With a mouse: waits until no button is held, then puts the mouse where the mouse layer last
// reported it.
void WaitMouseRelease();

}  // namespace plotter
