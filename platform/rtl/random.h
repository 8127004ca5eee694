#pragma once
// The language's pseudo-random generator: a 32-bit linear congruence, seed * 134775813 + 1.
// The seed is 0 at start, so every run draws the same sequence until Randomize.

#include <cstdint>

namespace rtl {

extern uint32_t RandSeed;

// Seeds the generator from the DOS clock (INT 21h 2Ch: hour and minute in the high word, second
// and hundredths in the low one). Headless, the clock is the virtual one, so runs repeat.
void Randomize();

// 0 <= result < n; 0 when n is 0.
uint16_t Random(uint16_t n);
// 0 <= result < 1.
double Random();

}  // namespace rtl
