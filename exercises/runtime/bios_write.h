#pragma once
// Text through the video BIOS, the way the exercise programs write their messages.

#include <cstdint>
#include <string_view>

namespace exercise {

// Writes the characters one by one through INT 10h function 0Eh (teletype) with BL = colour and
// BH = 0: drawn in the colour in a graphics mode, into cells that keep their attributes in a text
// mode. Characters 10 and 13 move the cursor as the BIOS does.
void BiosWrite(std::string_view text, uint8_t colour);

// The colour of the run-time's messages.
constexpr uint8_t kMessageColour = 12;

}  // namespace exercise
