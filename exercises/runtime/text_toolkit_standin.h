#pragma once
// The few text-toolkit calls the run-time makes: its upper case, its text mode, and the speaker.
// They behave as the toolkit's own (platform/textkit) and stand in for them until that library
// is part of the platform here; then these declarations give way to the toolkit's.

#include <cstdint>
#include <string>
#include <string_view>

namespace exercise::standin {

// a..z become A..Z, and the bytes 81h..A7h become their capitals of code page 437 (so CP866
// Cyrillic changes in those bytes, as with the toolkit).
std::string StUpcase(std::string_view s);

// INT 10h function 00h with the mode (3: 80 x 25 colour text).
void TextMode(uint8_t mode);

// The speaker at hz through PIT channel 2 and port 61h; NoSound switches it off.
void Sound(uint16_t hz);
void NoSound();

}  // namespace exercise::standin
