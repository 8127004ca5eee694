#pragma once
// The start and end of the film player Tavolin: the modules' initialisations, the banner, the
// command line, the screen and the mouse, then the film.

namespace player {

// The program's body. Exit codes: 0 after the show; 1 without a parameter (after the usage
// lines), when the graphics driver cannot be registered, or when the film cannot be opened.
void PlayerMain();

// Every module's initialisation, once, a module after the modules it uses; their exit
// procedures therefore run in the reverse order.
void InitialiseModules();
// The show's screen: the text screen's mouse state saved, the graphics driver registered (exit
// code 1 when it cannot be) and the EGA's 640 x 350 mode set, the software cursor, the mouse in
// graphics mode with its state saved, and no stroked font loaded.
void StartShowScreen();

}  // namespace player
