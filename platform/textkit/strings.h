#pragma once
// The text toolkit's string routines on CP866 text: its case conversion, comparisons, and
// numbers and padding for fixed-width texts. They touch nothing of the machine.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace textkit {

// The toolkit's upper case: a..z, and the bytes 81h..A7h by the capital table of code page 437
// (an accented letter becomes its capital where that code page has one, else the plain Latin
// capital). Cyrillic text in CP866 is therefore changed in those bytes; callers rely on it.
uint8_t UpcaseChar(uint8_t c);
std::string StUpcase(std::string_view s);
// The toolkit's lower case: A..Z only; every other byte stays.
std::string StLocase(std::string_view s);

// -1, 0 or 1 as a is before, equal to or after b: byte by byte, and without regard to case by
// the CP866 letters' cases (Latin and Cyrillic).
int CompString(std::string_view a, std::string_view b);
int CompUCString(std::string_view a, std::string_view b);

// A number in decimal.
std::string Long2Str(int32_t value);
// Blanks in front (LeftPad) or behind (Pad) up to width characters; a longer text stays whole.
std::string LeftPad(std::string_view s, size_t width);
std::string Pad(std::string_view s, size_t width);

}  // namespace textkit
