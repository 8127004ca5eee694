#pragma once
// The target rules of the 23 set-ups. Every test is on a piece's top-left corner; a rule assigns
// the check terms it uses, in order, then the result U, and leaves the other terms as they were.

#include <cstdint>

#include "exercises/pieces/pieces_variables.h"

namespace exercise::pieces {

// |XV[k] - x0| <= t and |YV[k] - y0| <= t, the differences formed in 16 bits.
bool NearSlot(const PiecesVariables& v, int k, int16_t x0, int16_t y0, int16_t t);
// x1 <= XV[k] <= x2 and y1 <= YV[k] <= y2.
bool InBand(const PiecesVariables& v, int k, int16_t x1, int16_t x2, int16_t y1, int16_t y2);

enum class Verdict : uint8_t {
  kSolved,
  kWrong,
  // Set-up 1 names what is missing instead: piece 1 out of place, or else piece 2.
  kSecondRowLacks,
  kThirdRowLacks,
};

// The rule of the set-up. Set-ups 2 to 23 write the script position of their rule first and set
// the terms and U; set-up 1 tests pieces 1 and 2 only and touches no variable.
Verdict CheckAnswer(PiecesVariables& v, int setup);

}  // namespace exercise::pieces
