// The pieces exercise's own data: its variable block as registered, the choice of set-up, and
// every set-up's target rule against its edge cases, on the check function itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/pieces/check.h"
#include "exercises/pieces/pieces_variables.h"
#include "exercises/pieces/setups.h"
#include "exercises/runtime/script_runtime.h"
#include "platform/pc/machine.h"
#include "tests/support/program_fixture.h"
#include "tests/support/quz4_solutions.h"

namespace quz4_test {
namespace {

using exercise::StateBlock;
using exercise::pieces::CheckAnswer;
using exercise::pieces::PiecesVariables;
using exercise::pieces::Setup;
using exercise::pieces::SetupNumber;
using exercise::pieces::Verdict;

class PiecesCheck : public rtl_test::ProgramTest {};

struct Registered {
  const char* name;
  uint16_t offset;
};

// The block as its state file holds it: `__Mark2` registered second, the rest in block order.
const Registered kRegistration[] = {
    {"__Mark1", 0}, {"__Mark2", 1310}, {"D", 2}, {"M", 4}, {"B", 6}, {"X", 8}, {"Y", 10}, {"CL", 12}, {"I", 14},
    {"N", 16}, {"E", 18}, {"CF", 24}, {"CT", 26}, {"CZ", 28}, {"CR", 30}, {"CB", 32}, {"K", 34}, {"F", 36},
    {"J", 38}, {"C", 40}, {"EZ", 62}, {"XA", 64}, {"YA", 86}, {"L1", 108}, {"L2", 114}, {"L3", 120}, {"C1", 126},
    {"C2", 132}, {"CS", 138}, {"H", 140}, {"HN", 142}, {"CLT", 144}, {"ST1", 146}, {"R", 402}, {"S", 408},
    {"ST", 414}, {"W", 670}, {"BOOL", 672}, {"W1", 674}, {"W2", 676}, {"V", 678}, {"U1", 934}, {"U2", 935},
    {"U3", 936}, {"U4", 937}, {"U", 938}, {"PTH", 940}, {"CX", 1196}, {"CY", 1198}, {"U5", 1200}, {"U6", 1201},
    {"U7", 1202}, {"U8", 1203}, {"U9", 1204}, {"P1", 1205}, {"P2", 1206}, {"P3", 1207}, {"P4", 1208},
    {"P5", 1209}, {"P6", 1210}, {"T1", 1211}, {"T2", 1212}, {"T3", 1213}, {"T4", 1214}, {"T5", 1215},
    {"T6", 1216}, {"XV", 1218}, {"YV", 1264},
};

TEST_F(PiecesCheck, VariablesAreRegisteredWithTheOffsetsOfTheStateFile) {
  Run([] {
    exercise::InitScriptRuntime();
    StateBlock& block = exercise::RuntimeInit("QUZ4");
    PiecesVariables v(block);
    exercise::pieces::RegisterPiecesVariables(v);
    const auto& registry = exercise::VariableRegistry();
    ASSERT_EQ(registry.size(), std::size(kRegistration));
    for (size_t i = 0; i < registry.size(); ++i) {
      EXPECT_EQ(registry[i].Name, kRegistration[i].name) << i;
      EXPECT_EQ(registry[i].Address, kRegistration[i].offset) << kRegistration[i].name;
    }
    EXPECT_EQ(registry[1].Address - registry[0].Address, 1310);  // `StateSize`
  });
}

TEST(PiecesSetups, TheSelectorIsComparedExactlyAndAnythingElseIsSetup23) {
  const struct {
    const char* selector;
    int setup;
  } cases[] = {{"1", 1}, {"10", 10}, {"22", 22}, {"23", 23}, {"0", 23}, {"01", 23}, {"abc", 23},
               {"", 23}, {" 5", 23}, {"5 ", 23}, {"DIFF", 23}, {"24", 23}};
  for (const auto& c : cases) EXPECT_EQ(SetupNumber(rtl::String255(c.selector)), c.setup) << c.selector;
}

struct RuleCase {
  const char* what;
  int setup;
  std::vector<Placement> placements;  // on top of the start corners
  Verdict verdict;
};

const RuleCase kEdges[] = {
    // Exactly the tolerance away in x and in y passes; one pixel more fails.
    {"4 at +10 +10", 4, {{5, 516, 155}}, Verdict::kSolved},
    {"4 at -10 -10", 4, {{5, 496, 135}}, Verdict::kSolved},
    {"4 at +11 in x", 4, {{5, 517, 145}}, Verdict::kWrong},
    {"4 at +11 in y", 4, {{5, 506, 156}}, Verdict::kWrong},
    {"4 at -11 in x", 4, {{5, 495, 145}}, Verdict::kWrong},
    {"9 at +30 -30", 9, {{2, 320, 157}, {5, 260, 299}}, Verdict::kSolved},
    {"9 at +31", 9, {{2, 321, 187}, {5, 290, 269}}, Verdict::kWrong},
    {"11 at +25 +25", 11, {{2, 270, 245}, {4, 313, 195}, {5, 245, 280}, {6, 338, 280}}, Verdict::kSolved},
    {"11 at +26", 11, {{2, 271, 220}, {4, 338, 220}, {5, 245, 280}, {6, 338, 280}}, Verdict::kWrong},
    // Two pieces on two slots, in either order, but not both on one.
    {"2 swapped", 2, {{1, 64, 309}, {2, 371, 331}}, Verdict::kSolved},
    {"2 on one slot", 2, {{1, 371, 331}, {2, 371, 331}}, Verdict::kWrong},
    {"3 swapped", 3, {{1, 375, 291}, {2, 210, 213}}, Verdict::kSolved},
    {"3 one in place", 3, {{1, 210, 213}}, Verdict::kWrong},
    // Slots that take either of two pieces, or both at once.
    {"11 with piece 7", 11, {{2, 245, 220}, {4, 338, 220}, {5, 245, 280}, {7, 338, 280}}, Verdict::kSolved},
    {"11 with 6 and 7", 11, {{2, 245, 220}, {4, 338, 220}, {5, 245, 280}, {6, 338, 280}, {7, 338, 280}},
     Verdict::kSolved},
    {"11 without 6 or 7", 11, {{2, 245, 220}, {4, 338, 220}, {5, 245, 280}}, Verdict::kWrong},
    {"17 with 8 and 7", 17, {{8, 472, 186}, {7, 567, 186}}, Verdict::kSolved},
    {"17 with all four", 17, {{2, 472, 186}, {8, 472, 186}, {5, 567, 186}, {7, 567, 186}}, Verdict::kSolved},
    {"17 with piece 4", 17, {{2, 472, 186}, {4, 567, 186}}, Verdict::kWrong},
    {"18 with 2 and 4", 18, {{2, 472, 186}, {4, 567, 186}}, Verdict::kSolved},
    {"18 with piece 5", 18, {{2, 472, 186}, {5, 567, 186}}, Verdict::kWrong},
    {"18 with piece 7", 18, {{8, 472, 186}, {7, 567, 186}}, Verdict::kWrong},
    // The dragging limit leaves a corner at 625 - 77 = 548: still within 20 of 567.
    {"17 at the right limit", 17, {{2, 472, 186}, {5, 548, 186}}, Verdict::kSolved},
    // Bands: y from the lower bound up to one below the next line, both x bounds inclusive.
    {"21 at y 254 and 235", 21,
     {{1, 200, 254}, {2, 250, 235}, {3, 350, 250}, {4, 400, 260}, {5, 500, 275}, {6, 550, 280}}, Verdict::kSolved},
    {"21 at y 255", 21,
     {{1, 200, 255}, {2, 250, 250}, {3, 350, 250}, {4, 400, 260}, {5, 500, 275}, {6, 550, 280}}, Verdict::kWrong},
    {"21 at x 165 and 275", 21,
     {{1, 165, 240}, {2, 275, 250}, {3, 325, 245}, {4, 430, 269}, {5, 475, 270}, {6, 583, 289}}, Verdict::kSolved},
    {"21 at x 164", 21,
     {{1, 164, 240}, {2, 250, 250}, {3, 350, 250}, {4, 400, 260}, {5, 500, 275}, {6, 550, 280}}, Verdict::kWrong},
    {"21 at x 276", 21,
     {{1, 200, 240}, {2, 276, 250}, {3, 350, 250}, {4, 400, 260}, {5, 500, 275}, {6, 550, 280}}, Verdict::kWrong},
    {"21 at y 270 in the second band", 21,
     {{1, 200, 240}, {2, 250, 250}, {3, 350, 250}, {4, 400, 270}, {5, 500, 275}, {6, 550, 280}}, Verdict::kWrong},
    {"21 at y 290 in the third band", 21,
     {{1, 200, 240}, {2, 250, 250}, {3, 350, 250}, {4, 400, 260}, {5, 500, 275}, {6, 550, 290}}, Verdict::kWrong},
    {"21 three in one band", 21,
     {{1, 200, 240}, {2, 250, 250}, {3, 220, 245}, {4, 400, 260}, {5, 500, 275}, {6, 550, 280}}, Verdict::kWrong},
    // The order of set-up 22 holds at the start and whatever pieces 7 to 22 and all y values do.
    {"22 at the start", 22, {}, Verdict::kSolved},
    {"22 pieces 7 to 22 moved", 22, {{7, 0, 0}, {13, 600, 340}, {14, 10, 10}, {22, 300, 300}}, Verdict::kSolved},
    {"22 y moved", 22, {{1, 45, 340}, {6, 246, 0}}, Verdict::kSolved},
    {"22 piece 1 far right", 22, {{1, 588, 96}}, Verdict::kWrong},
    {"22 piece 4 right of 6", 22, {{4, 300, 96}}, Verdict::kWrong},
    // Set-up 23 tests the corner of piece 1 in its ranges only.
    {"23 at 250 235", 23, {{1, 250, 235}}, Verdict::kSolved},
    {"23 at 270 250", 23, {{1, 270, 250}, {2, 0, 0}, {3, 600, 300}}, Verdict::kSolved},
    {"23 at 271 240", 23, {{1, 271, 240}}, Verdict::kWrong},
    {"23 at 249 240", 23, {{1, 249, 240}}, Verdict::kWrong},
    {"23 at 260 234", 23, {{1, 260, 234}}, Verdict::kWrong},
    {"23 at 260 251", 23, {{1, 260, 251}}, Verdict::kWrong},
    // Set-up 7 needs piece 13; set-up 1 names the first piece missing and never looks at piece 3.
    {"7 without piece 13", 7, {{4, 114, 233}, {2, 326, 233}, {3, 525, 233}}, Verdict::kWrong},
    {"1 piece 1 missing", 1, {{2, 280, 250}}, Verdict::kSecondRowLacks},
    {"1 piece 1 missing, 2 too", 1, {}, Verdict::kSecondRowLacks},
    {"1 piece 2 missing", 1, {{1, 300, 180}}, Verdict::kThirdRowLacks},
    {"1 piece 1 at +21", 1, {{1, 301, 160}, {2, 280, 250}}, Verdict::kSecondRowLacks},
    {"1 piece 3 anywhere", 1, {{1, 260, 140}, {2, 280, 250}, {3, 0, 0}}, Verdict::kSolved},
};

// Every set-up but 22 fails at its start corners; set-up 1 by naming piece 1.
Verdict AtTheStart(int setup) {
  if (setup == 1) return Verdict::kSecondRowLacks;
  return setup == 22 ? Verdict::kSolved : Verdict::kWrong;
}

void PlaceStart(PiecesVariables& v, int setup) {
  const auto& s = Setup(setup);
  exercise::pieces::AssignSetup(v, s);
}

Verdict Check(PiecesVariables& v, const RuleCase& c) {
  PlaceStart(v, c.setup);
  for (const Placement& p : c.placements) {
    v.XV[p.piece] = p.x;
    v.YV[p.piece] = p.y;
  }
  return CheckAnswer(v, c.setup);
}

const char* Name(Verdict verdict) {
  switch (verdict) {
    case Verdict::kSolved: return "solved";
    case Verdict::kWrong: return "wrong";
    case Verdict::kSecondRowLacks: return "second row lacks";
    case Verdict::kThirdRowLacks: return "third row lacks";
  }
  return "?";
}

TEST_F(PiecesCheck, RulesAgainstTheirAnswersAndEdgeCases) {
  Run([] {
    StateBlock block;
    PiecesVariables v(block);
    for (int setup = 1; setup <= exercise::pieces::kSetupCount; ++setup)
      EXPECT_STREQ(Name(Check(v, {"start", setup, {}, Verdict::kWrong})), Name(AtTheStart(setup))) << setup;
    for (int setup = 1; setup <= exercise::pieces::kSetupCount; ++setup)
      EXPECT_STREQ(Name(Check(v, {"answer", setup, Solution(setup), Verdict::kWrong})), "solved") << setup;
    for (const RuleCase& c : kEdges) EXPECT_STREQ(Name(Check(v, c)), Name(c.verdict)) << c.what;
  });
}

// Each rule writes the script position of its statement; set-up 1's tests write none.
TEST_F(PiecesCheck, RulesWriteTheirScriptPositions) {
  const struct {
    int setup;
    uint8_t line, column;
  } positions[] = {{2, 56, 20}, {3, 56, 21}, {4, 57, 23}, {5, 55, 26}, {6, 55, 29}, {7, 55, 32},
                   {8, 55, 35}, {9, 55, 38}, {10, 55, 41}, {11, 55, 44}, {12, 55, 47}, {13, 55, 50},
                   {14, 55, 53}, {15, 55, 56}, {16, 55, 59}, {17, 55, 62}, {18, 55, 65}, {19, 55, 68},
                   {20, 55, 71}, {21, 55, 74}, {22, 55, 77}, {23, 55, 79}};
  Run([&positions] {
    StateBlock block;
    PiecesVariables v(block);
    for (const auto& p : positions) {
      pc::M().PokeW(exercise::kScriptPosition, 0);
      Check(v, {"start", p.setup, {}, Verdict::kWrong});
      EXPECT_EQ(pc::M().PeekW(exercise::kScriptPosition), p.column << 8 | p.line) << p.setup;
    }
    pc::M().PokeW(exercise::kScriptPosition, 0x1F05);
    Check(v, {"start", 1, {}, Verdict::kWrong});
    EXPECT_EQ(pc::M().PeekW(exercise::kScriptPosition), 0x1F05);
  });
}

// A rule sets the terms it uses and U; the other terms keep what they held.
TEST_F(PiecesCheck, RulesAssignOnlyTheirOwnTerms) {
  Run([] {
    StateBlock block;
    PiecesVariables v(block);
    const auto setAll = [&v] {
      for (exercise::Boolean* b : {&v.U1, &v.U2, &v.U3, &v.U4, &v.U5, &v.U6, &v.U7, &v.U8, &v.U9, &v.P1, &v.P2,
                                   &v.P3, &v.P4, &v.P5, &v.P6, &v.T1, &v.T2, &v.T3, &v.T4, &v.T5, &v.T6, &v.U})
        b->value = 7;
    };
    // Set-up 4 tests one piece straight into U.
    setAll();
    Check(v, {"4", 4, {}, Verdict::kWrong});
    EXPECT_EQ(v.U.value, 0);
    EXPECT_EQ(v.U1.value, 7);
    // Set-up 2 with piece 1 on its first slot: the four terms in order.
    setAll();
    Check(v, {"2", 2, {{1, 371, 331}}, Verdict::kWrong});
    EXPECT_EQ((std::vector<int>{v.U1.value, v.U2.value, v.U3.value, v.U4.value, v.U5.value}),
              (std::vector<int>{1, 0, 0, 0, 7}));
    // Set-up 21: a term for every piece and band.
    setAll();
    Check(v, {"21", 21, Solution(21), Verdict::kSolved});
    EXPECT_EQ((std::vector<int>{v.U1.value, v.U2.value, v.U3.value, v.P3.value, v.P4.value, v.T5.value, v.T6.value,
                                v.U4.value, v.P1.value, v.T1.value}),
              (std::vector<int>{1, 1, 0, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(v.U7.value, 7);
    // Set-up 22: U1 to U6 and P1, nothing of the bands.
    setAll();
    Check(v, {"22", 22, {}, Verdict::kSolved});
    EXPECT_EQ((std::vector<int>{v.U1.value, v.U2.value, v.U3.value, v.U4.value, v.U5.value, v.U6.value,
                                v.P1.value, v.P2.value, v.T1.value, v.U7.value}),
              (std::vector<int>{1, 0, 1, 1, 1, 0, 1, 7, 7, 7}));
    // Set-up 1 leaves U and every term alone.
    setAll();
    Check(v, {"1", 1, Solution(1), Verdict::kSolved});
    EXPECT_EQ(v.U.value, 7);
    EXPECT_EQ(v.U1.value, 7);
  });
}

}  // namespace
}  // namespace quz4_test
