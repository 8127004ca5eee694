#pragma once
// The check of the word exercise: the chain of tiles from the first-letter tile, always on to the
// nearest tile in the construction field, and its letters against the word.

#include <cstdint>

#include "exercises/word/word_variables.h"

namespace exercise::word {

// The construction field: corners at x >= 300 and y >= 100.
constexpr int16_t kFieldLeft = 300, kFieldTop = 100;

enum class WordVerdict : uint8_t {
  kRight,   // the letters collected spell the word
  kWrong,   // LK letters collected, another word
  kBroken,  // no field tile within the radius limit EZ before LK letters
};

// ST := the word's first letter; from tile I = 1, K = 1, the next tile J is the lowest-numbered
// field tile whose corner lies within R of tile I's (the x and y distances summed), R trying 1,
// 4, 7, .. while below EZ. A tile taken gives its letter AV[J] to ST and becomes I, and the tile
// left behind gets the corner (0, 0). The chain ends when K reaches LK (the first letter counts
// as one, and K is compared only after it has grown) or when no tile is near enough. Writes the
// script positions of its statements.
WordVerdict FollowWord(WordVariables& v);

}  // namespace exercise::word
