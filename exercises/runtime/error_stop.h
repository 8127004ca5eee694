#pragma once
// The error stop of the exercise programs: after one of their own messages (a bad variable file,
// an unknown variable name, no mouse driver, a failed registration of the linked graphics) a
// program ends with exit code 0, which a film reads as a plain end, but nothing is saved at exit.

#include <string_view>

namespace exercise {

// Ends the program with exit code 0 as an error stop.
[[noreturn]] void ErrorStop();
// Writes the message (CP866) in colour 12 through the BIOS, then the error stop.
[[noreturn]] void StopWithMessage(std::string_view text);
// Whether the program is ending through an error stop.
bool ErrorStopped();
// At the start of a program: no error stop.
void ClearErrorStop();

}  // namespace exercise
