// The three exercises' variable blocks as they are registered: every name in registration order
// with its offset from `__Mark1` and its width, as their state files hold them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/colouring/colouring_variables.h"
#include "exercises/dots/dots_variables.h"
#include "exercises/runtime/script_runtime.h"
#include "exercises/word/word_variables.h"
#include "tests/exercises/check_fixture.h"

namespace quz123_test {
namespace {

// Checks the memory layout of three exercises' variable blocks against tables written out by hand.
// For each exercise the test starts the script runtime anew, registers the variables over the
// block it gets back, and walks the resulting registry in step with the table. Position matters as
// well as content, so inserting or moving one variable shifts the entries after it out of line.
// Saved state depends on these offsets, which makes a mismatch here a change of file format.
struct Registered {
  const char* name;
  uint16_t offset;
  uint16_t width;
};

// `__Mark2` registered second, the rest in block order.
const std::vector<Registered> kColouring = {
    {"__Mark1", 0, 2}, {"__Mark2", 1588, 2}, {"D", 2, 2},     {"M", 4, 2},      {"B", 6, 2},       {"X", 8, 2},
    {"Y", 10, 2},      {"CL", 12, 2},        {"I", 14, 2},    {"N", 16, 2},     {"E", 18, 6},      {"CF", 24, 2},
    {"CT", 26, 2},     {"CZ", 28, 2},        {"CR", 30, 2},   {"CB", 32, 2},    {"K", 34, 2},      {"F", 36, 2},
    {"J", 38, 2},      {"C", 40, 22},        {"EZ", 62, 2},   {"XA", 64, 22},   {"YA", 86, 22},    {"L1", 108, 6},
    {"L2", 114, 6},    {"L3", 120, 6},       {"C1", 126, 6},  {"C2", 132, 6},   {"CS", 138, 2},    {"H", 140, 2},
    {"HN", 142, 2},    {"CLT", 144, 2},      {"ST1", 146, 256}, {"S", 402, 6},  {"ST", 408, 256},  {"W", 664, 2},
    {"BOOL", 666, 1},  {"TC", 668, 2},       {"W1", 670, 2},  {"W2", 672, 2},   {"XV", 674, 180},  {"YV", 854, 180},
    {"Q", 1034, 1},    {"CX1", 1036, 2},     {"CX2", 1038, 2}, {"CX3", 1040, 2}, {"CX4", 1042, 2}, {"CX5", 1044, 2},
    {"CX6", 1046, 2},  {"ZNAME", 1048, 256}, {"ZVAR", 1304, 256}, {"CX7", 1560, 2}, {"CX8", 1562, 2}, {"CX9", 1564, 2},
    {"CX10", 1566, 2}, {"CX11", 1568, 2},    {"CX12", 1570, 2}, {"CX13", 1572, 2}, {"CX14", 1574, 2}, {"CX15", 1576, 2},
    {"CX16", 1578, 2}, {"CX17", 1580, 2},    {"CX18", 1582, 2}, {"CX19", 1584, 2}, {"R", 1586, 2},
};

// ST sits among the first scalars here, so CZ starts at 28 + 256 = 284, where the colouring block
// has it at 28. The last array ends at 1030 + 40 = 1070, the offset of `__Mark2`.
const std::vector<Registered> kWord = {
    {"__Mark1", 0, 2}, {"__Mark2", 1070, 2}, {"D", 2, 2},      {"M", 4, 2},      {"B", 6, 2},     {"X", 8, 2},
    {"Y", 10, 2},      {"CL", 12, 2},        {"I", 14, 2},     {"N", 16, 2},     {"E", 18, 6},    {"CF", 24, 2},
    {"CT", 26, 2},     {"ST", 28, 256},      {"CZ", 284, 2},   {"CR", 286, 2},   {"CB", 288, 2},  {"K", 290, 2},
    {"F", 292, 2},     {"J", 294, 2},        {"C", 296, 22},   {"EZ", 318, 2},   {"L1", 320, 6},  {"L2", 326, 6},
    {"L3", 332, 6},    {"C1", 338, 6},       {"C2", 344, 6},   {"CS", 350, 2},   {"H", 352, 2},   {"HN", 354, 2},
    {"CLT", 356, 2},   {"ST1", 358, 256},    {"R", 614, 6},    {"S", 620, 6},    {"XV", 626, 42}, {"YV", 668, 42},
    {"AV", 710, 22},   {"ZWORD", 732, 256},  {"LK", 988, 2},   {"XA", 990, 40},  {"YA", 1030, 40},
};

// One-byte variables pack together (Q1 at 1022, Q2 at 1023), but a word after a lone byte starts
// at the next even offset: Q takes 934, 935 stays unused and A is at 936.
const std::vector<Registered> kDots = {
    {"__Mark1", 0, 2},  {"__Mark2", 1032, 2}, {"D", 2, 2},      {"M", 4, 2},       {"B", 6, 2},      {"X", 8, 2},
    {"Y", 10, 2},       {"CL", 12, 2},        {"I", 14, 2},     {"N", 16, 2},      {"E", 18, 6},     {"CF", 24, 2},
    {"CT", 26, 2},      {"ST", 28, 256},      {"CZ", 284, 2},   {"CR", 286, 2},    {"CB", 288, 2},   {"K", 290, 2},
    {"F", 292, 2},      {"J", 294, 2},        {"C", 296, 22},   {"EZ", 318, 2},    {"L1", 320, 6},   {"L2", 326, 6},
    {"L3", 332, 6},     {"C1", 338, 6},       {"C2", 344, 6},   {"CS", 350, 2},    {"H", 352, 2},    {"HN", 354, 2},
    {"YV", 356, 120},   {"XV", 476, 120},     {"ZVAR", 596, 256}, {"KT", 852, 2},  {"XT", 854, 40},  {"YT", 894, 40},
    {"Q", 934, 1},      {"A", 936, 2},        {"SNOVA", 938, 1}, {"KI", 940, 40},  {"KJ", 980, 40},  {"QQQ", 1020, 2},
    {"Q1", 1022, 1},    {"Q2", 1023, 1},      {"BL1", 1024, 1}, {"BL2", 1025, 1},  {"N1", 1026, 2},  {"N2", 1028, 2},
    {"BN1", 1030, 1},   {"BN2", 1031, 1},
};

// Adds nothing to its base; it gives the suite its own name.
class ExerciseVariables : public ExerciseCheckTest {};

// `Variables` appears only in the body and cannot be deduced, so the caller has to name it.
template <class Variables>
void ExpectRegistry(const char* identifier, const std::vector<Registered>& expected) {
  exercise::InitScriptRuntime();
  exercise::StateBlock& block = exercise::RuntimeInit(identifier);
  Variables v(block);
  v.declared.RegisterAll();
  const auto& registry = exercise::VariableRegistry();
  // The loop indexes `expected` by registry position, so a differing count must stop here. ASSERT
  // leaves only this function, and the caller still goes on to the next exercise. An exact count
  // also fails if names from the previous exercise are still registered.
  ASSERT_EQ(registry.size(), expected.size()) << identifier;
  for (size_t i = 0; i < registry.size(); ++i) {
    EXPECT_EQ(registry[i].Name, expected[i].name) << identifier << " " << i;
    EXPECT_EQ(registry[i].Address, expected[i].offset) << identifier << " " << expected[i].name;
    // The width covers the whole variable, arrays included: C in the colouring block is 22 bytes
    // at 40, so EZ follows at 62.
    EXPECT_EQ(registry[i].Type.width, expected[i].width) << identifier << " " << expected[i].name;
  }
  // `StateSize`: the block up to, not including, `__Mark2`.
  EXPECT_EQ(registry[1].Address, block.Used() - 2) << identifier;
}

TEST_F(ExerciseVariables, AreRegisteredWithTheOffsetsOfTheStateFiles) {
  RunOnScreen([] {
    // Type, identifier and table must belong to the same exercise; nothing ties them together at
    // compile time.
    ExpectRegistry<exercise::colouring::ColouringVariables>("QUZ1", kColouring);
    ExpectRegistry<exercise::word::WordVariables>("QUZ2", kWord);
    ExpectRegistry<exercise::dots::DotsVariables>("QUZ3", kDots);
  });
}

}  // namespace
}  // namespace quz123_test
