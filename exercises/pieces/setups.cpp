/*
 * Holds the constant table of set-ups and copies a chosen one into the script variables. A
 * selector string becomes a number through `SetupNumber`, `Setup` turns the number into a table
 * entry, and `AssignSetup` writes the entry's sizes, badge place and start corners to the
 * variables. The rule and its slot tests stay in the table, to be read from there. The table is
 * built at compile time by `Starts` and `Slots`, and `TablesAgree` stops the build when an entry
 * contradicts itself.
 */
#include "exercises/pieces/setups.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace exercise::pieces {
namespace {

using StartCorners = std::array<Corner, kMostPieces>;

// Copies `before`, then overwrites from index `from` on. Set-up 7 passes `kBottomRow` with `from`
// 11, so its three corners land at indices 11 to 13 and become pieces 12 to 14. Corners not given
// stay (0, 0), which `TablesAgree` takes as absent. In a constant initialiser, a list running past
// `kMostPieces` fails to compile.
constexpr StartCorners Starts(std::initializer_list<Corner> corners, const StartCorners& before = {}, size_t from = 0) {
  StartCorners all = before;
  for (Corner c : corners) all[from++] = c;
  return all;
}

// The bottom row of the 44-pixel pieces of set-ups 4 to 8.
constexpr StartCorners kBottomRow = Starts({{11, 296}, {55, 296}, {99, 296}, {144, 296}, {187, 296}, {231, 296},
                                            {275, 296}, {318, 296}, {363, 296}, {406, 296}, {450, 296}});

// Keeps the tests in the order written, since a rule gives each one a meaning by its position, and
// counts them as it goes. More than `kMostSlotTests` in a constant table fails to compile.
constexpr SlotTests Slots(std::initializer_list<SlotTest> tests) {
  SlotTests slots;
  for (SlotTest t : tests) slots.tests[slots.count++] = t;
  return slots;
}

// Entry n - 1 is set-up n, so the order of the entries matters. Each lists picture, N, W1, W2, CX,
// CY, the two script positions, start corners, rule and tests. A test reads piece, x, y,
// tolerance: {5, 506, 145, 10} in set-up 4 wants piece 5 within 10 of (506, 145). Where a slot
// takes either of two pieces, its corner is repeated, as for pieces 6 and 7 at (338, 280) in
// set-up 11.
constexpr std::array<ExerciseSetup, kSetupCount> kSetups{{
    {"k1.pcx", 3, 93, 65, 225, 0, {7, 6}, {}, Starts({{537, 79}, {397, 247}, {401, 62}}),
     Rule::kRowMessages, Slots({{1, 280, 160, 20}, {2, 280, 250, 20}})},
    {"k2.pcx", 2, 28, 16, 1, 1, {8, 5}, {56, 20}, Starts({{360, 42}, {406, 42}}),
     Rule::kEitherOrder, Slots({{1, 371, 331, 20}, {1, 64, 309, 20}, {2, 371, 331, 20}, {2, 64, 309, 20}})},
    {"k3.pcx", 2, 36, 24, 452, 1, {9, 4}, {56, 21}, Starts({{365, 38}, {407, 38}}),
     Rule::kEitherOrder, Slots({{1, 210, 213, 10}, {1, 375, 291, 10}, {2, 210, 213, 10}, {2, 375, 291, 10}})},
    {"k4.pcx", 11, 44, 43, 405, 1, {7, 16}, {57, 23}, kBottomRow,
     Rule::kSingle, Slots({{5, 506, 145, 10}})},
    {"k5.pcx", 11, 44, 43, 405, 1, {8, 15}, {55, 26}, kBottomRow,
     Rule::kAll, Slots({{2, 86, 222, 10}, {3, 293, 222, 10}, {4, 464, 222, 10}})},
    {"k6.pcx", 11, 44, 43, 405, 1, {9, 14}, {55, 29}, kBottomRow,
     Rule::kSingle, Slots({{3, 505, 144, 10}})},
    {"k7.pcx", 14, 44, 43, 405, 1, {10, 13}, {55, 32}, Starts({{494, 296}, {538, 296}, {582, 296}}, kBottomRow, 11),
     Rule::kAll, Slots({{4, 114, 233, 10}, {13, 215, 233, 10}, {2, 326, 233, 10}, {3, 525, 233, 10}})},
    {"k8.pcx", 11, 44, 43, 425, 50, {15, 17}, {55, 35}, kBottomRow,
     Rule::kAll, Slots({{6, 546, 174, 10}, {8, 548, 230, 10}})},
    {"k9.pcx", 6, 99, 70, 405, 1, {16, 16}, {55, 38},
     Starts({{415, 96}, {532, 96}, {415, 181}, {532, 181}, {415, 271}, {532, 271}}),
     Rule::kAll, Slots({{2, 290, 187, 30}, {5, 290, 269, 30}})},
    {"k10.pcx", 8, 67, 40, 405, 1, {17, 15}, {55, 41},
     Starts({{442, 119}, {535, 119}, {442, 176}, {535, 176}, {442, 230}, {535, 230}, {442, 281}, {535, 281}}),
     Rule::kAll, Slots({{6, 249, 222, 30}, {5, 336, 224, 30}, {1, 249, 283, 30}, {2, 336, 283, 30}})},
    {"k11.pcx", 8, 70, 40, 405, 1, {18, 14}, {55, 44},
     Starts({{440, 128}, {522, 128}, {440, 175}, {522, 175}, {440, 228}, {522, 228}, {440, 284}, {522, 284}}),
     Rule::kLastSlotTakesEither,
     Slots({{2, 245, 220, 25}, {4, 338, 220, 25}, {5, 245, 280, 25}, {6, 338, 280, 25}, {7, 338, 280, 25}})},
    {"k12.pcx", 6, 100, 70, 405, 1, {19, 13}, {55, 47},
     Starts({{410, 93}, {531, 93}, {410, 183}, {531, 183}, {410, 270}, {531, 270}}),
     Rule::kAll, Slots({{2, 168, 186, 25}, {3, 287, 276, 25}})},
    {"k13.pcx", 6, 100, 70, 405, 1, {20, 12}, {55, 50},
     Starts({{410, 93}, {531, 93}, {410, 179}, {531, 179}, {410, 266}, {531, 266}}),
     Rule::kAll, Slots({{5, 146, 171, 25}, {1, 150, 258, 25}})},
    {"k14.pcx", 6, 112, 75, 405, 1, {14, 26}, {55, 53},
     Starts({{400, 88}, {521, 88}, {400, 173}, {521, 173}, {400, 260}, {521, 260}}),
     Rule::kSingle, Slots({{5, 151, 172, 25}})},
    {"k15.pcx", 9, 71, 46, 405, 1, {15, 25}, {55, 56},
     Starts({{342, 110}, {440, 106}, {534, 126}, {292, 191}, {382, 170}, {466, 189}, {338, 261}, {429, 249},
             {535, 257}}),
     Rule::kAll,
     Slots({{9, 48, 163, 10}, {3, 119, 163, 10}, {1, 190, 163, 10}, {5, 48, 209, 10}, {7, 119, 209, 10},
            {4, 190, 209, 10}, {8, 48, 255, 10}, {2, 119, 255, 10}, {6, 190, 255, 10}})},
    {"k16.pcx", 6, 70, 43, 420, 1, {17, 24}, {55, 59},
     Starts({{430, 133}, {519, 115}, {454, 193}, {541, 210}, {451, 282}, {536, 271}}),
     Rule::kAll,
     Slots({{1, 59, 105, 10}, {4, 201, 73, 10}, {3, 325, 95, 10}, {6, 86, 199, 10}, {2, 214, 174, 10},
            {5, 205, 240, 10}})},
    {"k17.pcx", 9, 77, 54, 1, 1, {17, 23}, {55, 62},
     Starts({{85, 107}, {226, 100}, {318, 93}, {469, 114}, {553, 98}, {74, 253}, {198, 277}, {408, 272}, {496, 256}}),
     Rule::kEachSlotTakesEither, Slots({{2, 472, 186, 20}, {8, 472, 186, 20}, {5, 567, 186, 20}, {7, 567, 186, 20}})},
    {"k18.pcx", 9, 77, 54, 1, 1, {18, 22}, {55, 65},
     Starts({{85, 107}, {226, 100}, {318, 93}, {469, 114}, {553, 98}, {74, 253}, {198, 277}, {408, 272}, {496, 256}}),
     Rule::kFirstSlotTakesEither, Slots({{2, 472, 186, 20}, {8, 472, 186, 20}, {4, 567, 186, 20}})},
    {"k19.pcx", 11, 44, 44, 1, 1, {14, 41}, {55, 68},
     Starts({{43, 288}, {87, 288}, {131, 288}, {175, 288}, {219, 288}, {263, 288}, {307, 288}, {351, 288}, {395, 288},
             {439, 288}, {483, 288}}),
     Rule::kSingle, Slots({{3, 236, 173, 10}})},
    {"k20.pcx", 6, 44, 44, 402, 52, {15, 40}, {55, 71},
     Starts({{82, 287}, {124, 287}, {169, 287}, {212, 287}, {256, 287}, {300, 287}}),
     Rule::kAll, Slots({{2, 559, 128, 10}, {3, 532, 213, 10}, {5, 554, 282, 10}})},
    {"k21.pcx", 6, 43, 27, 414, 38, {16, 39}, {55, 74},
     Starts({{24, 91}, {24, 122}, {24, 157}, {24, 192}, {24, 225}, {24, 263}}), Rule::kBands, {}},
    {"k22.pcx", 22, 37, 36, 436, 120, {17, 38}, {55, 77},
     Starts({{45, 96}, {86, 96}, {127, 96}, {166, 96}, {205, 97}, {246, 96}, {341, 160}, {380, 161}, {421, 161},
             {460, 160}, {499, 161}, {539, 160}, {578, 162}, {82, 234}, {123, 236}, {160, 235}, {201, 234},
             {239, 234}, {278, 235}, {316, 235}, {355, 234}, {394, 233}}),
     Rule::kOrder, {}},
    {"k23.pcx", 3, 43, 43, 436, 50, {17, 36}, {55, 79}, Starts({{213, 54}, {257, 54}, {301, 54}}), Rule::kRanges, {}},
}};

// How many tests a rule combines; kAll takes any number from one.
constexpr size_t TestsOfRule(Rule rule, size_t given) {
  switch (rule) {
    case Rule::kRowMessages: return 2;
    case Rule::kSingle: return 1;
    // Returning the given count makes the comparison in `TablesAgree` succeed for any number but
    // zero, which is answered with 1 and so fails.
    case Rule::kAll: return given >= 1 ? given : 1;
    case Rule::kEitherOrder: return 4;
    case Rule::kLastSlotTakesEither: return 5;
    case Rule::kEachSlotTakesEither: return 4;
    case Rule::kFirstSlotTakesEither: return 3;
    // These three rules take no slot tests, so their entries must leave the list empty.
    case Rule::kBands:
    case Rule::kOrder:
    case Rule::kRanges: return 0;
  }
  return 0;
}

// Every set-up has exactly its N start corners, none of them at (0, 0), and its tests name its
// own pieces.
constexpr bool TablesAgree() {
  for (const ExerciseSetup& setup : kSetups) {
    for (size_t k = 0; k < setup.start.size(); ++k) {
      const bool given = setup.start[k].x != 0 || setup.start[k].y != 0;
      // Comparing the two truths catches both mistakes: with N = 3, indices 0 to 2 must hold a
      // corner and indices 3 to 21 must not. A corner lying at (0, 0) would count as missing.
      if (given != (k < size_t(setup.N))) return false;
    }
    if (setup.slots.count != TestsOfRule(setup.rule, setup.slots.count)) return false;
    for (size_t i = 0; i < setup.slots.count; ++i)
      if (setup.slots.tests[i].piece < 1 || setup.slots.tests[i].piece > setup.N) return false;
  }
  return true;
}
// A new or changed entry that breaks these rules stops the build here rather than misplacing
// pieces at run time.
static_assert(TablesAgree());

}  // namespace

// The reference is to the constant table, so it stays valid for the whole run. Numbers outside 1
// to 23 throw; those from `SetupNumber` are always inside.
const ExerciseSetup& Setup(int number) {
  if (number < 1 || number > kSetupCount) throw std::logic_error("no such set-up");
  return kSetups[size_t(number) - 1];
}

// The comparison is of text, not value: "7" gives 7, but "07" matches none of the strings and
// falls through to 23.
int SetupNumber(const rtl::String255& V) {
  for (int number = 1; number < kSetupCount; ++number)
    if (V == std::to_string(number)) return number;
  return kSetupCount;
}

// `Build` calls this for every attempt, which puts dragged pieces back at their start corners.
// Elements 0 and those above N keep what they held, so loops over the pieces must run from 1 to N.
void AssignSetup(PiecesVariables& v, const ExerciseSetup& setup) {
  v.N = setup.N;
  v.W1 = setup.W1;
  v.W2 = setup.W2;
  v.CX = setup.CX;
  v.CY = setup.CY;
  for (int k = 1; k <= setup.N; ++k) {
    // Script arrays count pieces from 1 and the table from 0, so piece 1 takes `start[0]`.
    v.XV[k] = setup.start[size_t(k) - 1].x;
    v.YV[k] = setup.start[size_t(k) - 1].y;
  }
}

}  // namespace exercise::pieces
