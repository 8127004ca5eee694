#pragma once
// CP866, the code page of every text inside the system, and its conversion at the host's edges.
// 00h..1Fh and 7Fh are the Unicode control codes (CR, LF and BEL stay controls), FFh is U+00A0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The Unicode code point of a CP866 byte.
char32_t Cp866ToUnicode(uint8_t c);
// The CP866 byte of a code point, if it has one.
std::optional<uint8_t> UnicodeToCp866(char32_t u);

std::string Cp866ToUtf8(std::string_view cp866);
// Characters without a CP866 code (and malformed UTF-8) become '?'.
std::string Utf8ToCp866(std::string_view utf8);
// For names: nothing unless every character has a CP866 code.
std::optional<std::string> Utf8ToCp866Strict(std::string_view utf8);

// Case rules of CP866 for the Latin and Cyrillic letters (Ё/ё and the Ukrainian and
// Belarusian letters included).
uint8_t UpCase866(uint8_t c);
uint8_t LowCase866(uint8_t c);
std::string UpCase866(std::string_view s);

}  // namespace pc
