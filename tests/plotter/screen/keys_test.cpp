// The keys of the plotter screen: the cursor moves by its step within the screen, '+' and '-'
// change the step (Shift: 10 and 1), and the moves are taken by the character alone. The
// cursor's place is read where the screen puts the mouse after every key.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "tests/support/plotter_fixture.h"

namespace plotter_test {
namespace {

using plotter::PlotterData;

// Each value holds a scan code in the high byte and the character in the low byte: 0x2348 ends in
// 0x48, 'H'. The characters H, K, M and P have the same codes as the scan codes of the up, left,
// right and down arrows, so these letters move the cursor; 0x6D, 'm', matches none of them.
constexpr uint16_t kLetterH = 0x2348, kLetterK = 0x254B, kLetterM = 0x324D, kLetterP = 0x1950, kLowerM = 0x326D;

// The step starts at 5. 251 presses of '+' would make it 256, so it stays at 255 and one move
// right gives 320 + 255 = 575. A move that would leave the range is dropped whole: the 34th step
// up would reach 0, so the cursor rests at 5.
TEST_F(PlotterTest, KeysMoveTheCursorByItsStepWithinTheScreen) {
  const struct {
    const char* what;
    std::function<void(InputPlan&)> keys;
    std::pair<int, int> where;
  } cases[] = {
      {"the start", [](InputPlan&) {}, {320, 170}},
      {"up", [](InputPlan& p) { p.Key(keys::kUp); }, {320, 165}},
      {"down", [](InputPlan& p) { p.Key(keys::kDown); }, {320, 175}},
      {"left", [](InputPlan& p) { p.Key(keys::kLeft); }, {315, 170}},
      {"right", [](InputPlan& p) { p.Key(keys::kRight); }, {325, 170}},
      {"the letters H, K, M, P", [](InputPlan& p) { p.Key(kLetterH).Key(kLetterM).Key(kLetterM).Key(kLetterP).Key(kLetterP).Key(kLetterK); }, {325, 175}},
      {"a letter of another case", [](InputPlan& p) { p.Key(kLowerM); }, {320, 170}},
      {"'+' adds one", [](InputPlan& p) { p.Key(keys::kPlus).Key(keys::kRight); }, {326, 170}},
      {"'+' stops at 255", [](InputPlan& p) { Repeat(p, keys::kPlus, 251).Key(keys::kRight); }, {575, 170}},
      {"'-' takes one", [](InputPlan& p) { p.Key(keys::kMinus).Key(keys::kRight); }, {324, 170}},
      {"'-' stops at 1", [](InputPlan& p) { Repeat(p, keys::kMinus, 5).Key(keys::kRight); }, {321, 170}},
      {"Shift '+' gives 10", [](InputPlan& p) { HoldShift(p, true).Key(keys::kPlus); HoldShift(p, false).Key(keys::kRight); }, {330, 170}},
      {"Shift '-' gives 1", [](InputPlan& p) { HoldShift(p, true).Key(keys::kMinus); HoldShift(p, false).Key(keys::kRight); }, {321, 170}},
      {"down to 340 and on to 345", [](InputPlan& p) { Repeat(p, keys::kDown, 34).Key(keys::kDown); }, {320, 345}},
      {"not down from 345", [](InputPlan& p) { Repeat(p, keys::kDown, 36); }, {320, 345}},
      {"not up to 0", [](InputPlan& p) { Repeat(p, keys::kUp, 35); }, {320, 5}},
      {"not left to 0", [](InputPlan& p) { Repeat(p, keys::kLeft, 65); }, {5, 170}},
      {"not right to 639", [](InputPlan& p) { Repeat(p, keys::kRight, 65); }, {635, 170}},
  };
  for (const auto& c : cases) {
    std::pair<int, int> where;
    RunUi([&] {
      PlotterData sheet;
      // A new sheet and screen for each case, so that place and step start afresh.
      RunScreenOn(sheet, [&](InputPlan& p) {
        c.keys(p);
        // The place is read after the case's keys have had time to act and before Esc ends the
        // screen.
        p.Pause(200).Then([&] { where = MousePosition(); }).Key(keys::kEsc);
      });
    });
    // Had the reading not run, this would be (0, 0), which no case expects.
    EXPECT_EQ(where, c.where) << c.what;
  }
}

}  // namespace
}  // namespace plotter_test
