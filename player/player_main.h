#pragma once
// The start and end of the film player Tavolin: the modules' initialisations, the banner, the
// command line, the screen and the mouse, then the film.

namespace player {

// The program's body. Exit codes: 0 after the show; 1 without a parameter (after the usage
// lines), when the graphics driver cannot be registered, or when the film cannot be opened.
void PlayerMain();

}  // namespace player
