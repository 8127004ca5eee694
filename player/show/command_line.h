#pragma once
// The player's command line: the film, then options "-t" (unattended show, each frame shown for
// a delay in milliseconds) and "-k" (the film record to start at, counted from 0).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace player {

extern std::string FilmName;
extern int16_t StartFrame;
extern bool AutoShow;
extern int32_t AutoDelay;

// Reads the options, left to right. Each is cut to 80 characters and examined only when it
// begins with '-': "-t" and "-k" convert the rest as a 32-bit number (blanks first, a sign,
// decimal digits or '$' and hexadecimal digits, nothing after); the letters are case-sensitive,
// everything else is ignored and a later option overrides an earlier one. A good "-t" number
// sets AutoDelay and AutoShow, a bad one clears both; "-k" keeps the number's low 16 bits, 0
// for a bad one.
void ReadOptions(const std::vector<std::string>& options);

}  // namespace player
