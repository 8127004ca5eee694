#pragma once
// The viewer's settings dialogs: the scale (F2), the scroll step (F3), the map's scale (F4) and
// the cursor step (F6). Each asks for a number in the one-line input dialog; an empty answer
// (Esc, Cancel) changes nothing, and a number beyond the setting's range takes the nearer bound,
// so that no typed text stops the program.

namespace player {

// The scale, 0.02..100, keeping the world point at the screen's centre; the frame is redrawn.
// Not a number: the error box "Неправильное число " with the text.
void AskScale();
// The scroll step, 0..65535; a text that is not an integer is ignored silently.
void AskScrollStep();
// The map's scale, 0.001..100; not a number: the error box.
void AskMapScale();
// The cursor step: an integer whose low byte is not 0 gives that byte; anything else shows the
// error box.
void AskCursorStep();

}  // namespace player
