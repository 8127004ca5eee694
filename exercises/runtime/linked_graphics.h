#pragma once
// The graphics driver and the small stroked font linked into each exercise program.

namespace exercise {

// Module initialisation: registers the linked EGA/VGA driver, then the linked small font, with
// the graphics library. A refusal writes "Error registering driver: " (or "Error registering
// font: ") and the library's error text as one line to standard output and ends the program as
// an error stop (exit code 0).
void RegisterLinkedGraphics();

}  // namespace exercise
