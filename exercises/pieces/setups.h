#pragma once
// The 23 set-ups of the pieces exercise: each a picture, its pieces (all of one size) with their
// start corners, the place of the badge and result pictures, and the script positions of its
// statements.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exercises/frame/script_position.h"
#include "exercises/pieces/pieces_variables.h"

namespace exercise::pieces {

struct Corner {
  int16_t x = 0, y = 0;
};

// A piece's corner within t of a slot's corner in both axes.
struct SlotTest {
  int16_t piece = 0;
  int16_t x0 = 0, y0 = 0, t = 0;
};

constexpr size_t kMostSlotTests = 9;

struct SlotTests {
  std::array<SlotTest, kMostSlotTests> tests{};
  size_t count = 0;
};

// How a set-up's rule decides.
enum class Rule : uint8_t {
  kRowMessages,           // set-up 1: test 1, then test 2, each failure with its own message
  kSingle,                // U := test 1, no term assigned
  kAll,                   // terms U1.. := the tests; U := all of them
  kEitherOrder,           // two pieces on two slots in either order: (U1 and U4) or (U2 and U3)
  kLastSlotTakesEither,   // U1 and U2 and U3 and (U4 or U5)
  kEachSlotTakesEither,   // (U1 or U2) and (U3 or U4)
  kFirstSlotTakesEither,  // (U1 or U2) and U3
  kBands,                 // set-up 21
  kOrder,                 // set-up 22
  kRanges,                // set-up 23
};

struct ExerciseSetup {
  std::string_view picture;
  int16_t N = 0;
  int16_t W1 = 0, W2 = 0;  // piece width and height minus one
  int16_t CX = 0, CY = 0;  // the badge, success and failure pictures
  ScriptPos assignment;    // the statement that assigns the set-up and shows its picture
  ScriptPos check;         // the statement of its target rule (none for set-up 1)
  std::array<Corner, kMostPieces> start{};  // the start corners of pieces 1..N
  Rule rule = Rule::kAll;
  SlotTests slots;  // the tests of the rule, in the order of its terms
};

constexpr int kSetupCount = 23;

// Set-up 1..23.
const ExerciseSetup& Setup(int number);

// The set-up the selector chooses: "1" .. "22" compared exactly, in that order; anything else is
// set-up 23.
int SetupNumber(const rtl::String255& V);

// N, W1, W2, CX, CY and the start corners XV[1..N], YV[1..N] of the set-up.
void AssignSetup(PiecesVariables& v, const ExerciseSetup& setup);

}  // namespace exercise::pieces
