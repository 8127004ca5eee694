// The point picker with the keypad, the mouse and typed coordinates: the points it gives, the
// band it draws in XOR and leaves nowhere, and the cursor's depth that comes back.

#include "player/printing/point_picker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "player/show/show_state.h"
#include "player/view/show_cursor.h"
#include "tests/player/controls_fixture.h"
#include "tests/support/input_fixture.h"
#include "toolkit/services/maths/view_math.h"

namespace {

using controls_test::FindText;
using controls_test::Place;
using namespace controls_test::keys;
using ui_test::keys::kBackspace;
using ui_test::keys::kDown;
using ui_test::keys::kEnter;
using ui_test::keys::kEsc;
using ui_test::keys::kRight;
using ui_test::keys::kTab;
using ui_test::PixelNow;

constexpr int kBandColour = 12;
constexpr uint8_t kSpaceCommand = 0x20, kEscCommand = 0x1B;
constexpr uint16_t kPlus = 0x0D2B;

struct Picked {
  uint8_t command;
  player::PickedPoint first, second;
};

class PointPicker : public controls_test::ControlsTest {
 protected:
  // The picking of two points on a black frame at that view, with the input; the screen is the
  // same afterwards as before.
  Picked Pick(const std::function<void(ui_test::InputPlan&)>& input, bool noMouse = false,
              toolkit::ViewStateRecord view = {0, 0, 256, rtl::ToReal48(1.0)}) {
    Picked picked{};
    EXPECT_EQ(RunShow(
                  [&] {
                    ShowFrame("background 0\n");
                    toolkit::ViewState = view;
                    const ui_test::Planes before = input_test::VisiblePlanes();
                    ui_test::InputPlan plan;
                    input(plan);
                    plan.Pause(500).Key(kEsc).Key(kEsc);  // should the input not end the picking
                    player::PointPicker picker;
                    picker.Colour = kBandColour;
                    picker.LineStyle = 0;
                    player::PickPoints(picker);
                    picked = {player::FrameCommand, picker.Point1, picker.Point2};
                    EXPECT_EQ(input_test::VisiblePlanes(), before);
                    EXPECT_EQ(player::CursorPos.Z, 0);
                    EXPECT_EQ(player::CursorWindow.y2, player::FullCursorWindow.y2);
                  },
                  noMouse),
              0);
    return picked;
  }
};

void ExpectPoint(const player::PickedPoint& p, int x, int y) {
  EXPECT_EQ(p.x, x);
  EXPECT_EQ(p.y, y);
}

TEST_F(PointPicker, TakesTwoPointsFromTheKeys) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    uint8_t command;
    int x1, y1, x2, y2;
  };
  // The cursor starts at (150, 150) and a key moves it by 20 pixels.
  const Case cases[] = {
      {"Space, moves, Space", {kSpace, kRight, kRight, kDown, kSpace}, kSpaceCommand, 150, 150, 190, 170},
      // Only Space reports the points taken; the picking that another key ends reports that key.
      {"Ins and the letters of the codes", {0x5200, Char('M'), Char('P'), Char('Q'), Char('R')}, 'R', 150, 150, 190,
       190},
      {"Backspace gives the first point back where the cursor is",
       {kSpace, kRight, kBackspace, kRight, kSpace, kDown, kSpace}, kSpaceCommand, 190, 150, 190, 170},
      {"Del with no point does nothing", {0x5300, kSpace, kDown, kSpace}, kSpaceCommand, 150, 150, 150, 170},
      {"Enter is no end while points are counted", {kEnter, kSpace, kEnter, kRight, kSpace}, kSpaceCommand, 150,
       150, 170, 150},
      {"Home moves nothing", {0x4700, kSpace, kSpace}, kSpaceCommand, 150, 150, 150, 150},
      {"Esc before the first point", {kEsc}, kEscCommand, 150, 150, 0, 0},
      {"Esc with the band drawn", {kSpace, kRight, kDown, kEsc}, kEscCommand, 150, 150, 170, 170},
  };
  for (const bool noMouse : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (noMouse ? " without a mouse" : ""));
      const Picked p = Pick([&](auto& plan) {
        for (const uint16_t key : c.keys) plan.Key(key);
      }, noMouse);
      EXPECT_EQ(p.command, c.command);
      ExpectPoint(p.first, c.x1, c.y1);
      if (c.command != kEscCommand || c.x2 != 0) ExpectPoint(p.second, c.x2, c.y2);
    }
  }
}

TEST_F(PointPicker, TheBandFollowsTheCursorInXor) {
  Pick([](auto& plan) {
    plan.Key(kSpace).Key(kRight).Key(kRight).Key(kDown).Then([] {
      // From (150, 150) to (190, 170): its four sides, nothing inside, the arrow at the corner.
      for (auto [x, y] : {std::pair{160, 150}, {180, 150}, {150, 160}, {190, 162}, {160, 170}, {185, 170}})
        EXPECT_EQ(PixelNow(x, y), kBandColour) << x << "," << y;
      EXPECT_EQ(PixelNow(170, 160), 0);
      EXPECT_EQ(PixelNow(191, 172), 15);  // the arrow
    });
    plan.Key(kEsc);
  });
}

TEST_F(PointPicker, TakesPointsWithTheMouse) {
  // A click is reported once the click timer has waited for a second press.
  const Picked p = Pick([](auto& plan) { plan.Click(200, 100).Pause(600).Move(260, 140).Click(260, 140).Pause(600); });
  EXPECT_EQ(p.command, kSpaceCommand);
  ExpectPoint(p.first, 200, 100);
  ExpectPoint(p.second, 260, 140);
}

TEST_F(PointPicker, TheRightButtonDragsTheDepth) {
  // Upwards by 10 pixels raises Z by 10 while X and Y stay; Z comes back at the end.
  Pick([](auto& plan) {
    // The press is held past the click timer, so that the button shows.
    plan.Press(150, 150, 2).Pause(600).Press(150, 140, 2).Then([] {
      EXPECT_EQ(player::CursorPos.Z, 10);
      EXPECT_EQ(player::CursorPos.X, 150);
      EXPECT_EQ(player::CursorPos.Y, 150);
    });
    plan.Release(150, 140).Key(kEsc);
  });
}

TEST_F(PointPicker, TheNewPointDialog) {
  struct Case {
    const char* name;
    toolkit::ViewStateRecord view;
    std::vector<uint16_t> keys;  // in the dialog
    std::string typed[3];        // replacing the shown texts ("" keeps one)
    uint8_t command;
    int x, y;  // the point added
  };
  const toolkit::ViewStateRecord plain{0, 0, 256, rtl::ToReal48(1.0)};
  const toolkit::ViewStateRecord moved{100, -40, 128, rtl::ToReal48(0.5)};
  const Case cases[] = {
      // Shown: X 150, Y Trunc(350 - 1.29 * 150) = 156; read back Y = Trunc(194 / 1.29) = 150.
      {"Ok with the shown values", plain, {}, {}, kSpaceCommand, 150, 150},
      // Shown: X 100 + 300 = 400, Y Trunc(350 - 1.29 * 340) = -88; back: Trunc((-40 + 438 / 1.29) * 0.5).
      {"at another view", moved, {}, {}, kSpaceCommand, 150, 149},
      {"typed coordinates", plain, {}, {"300", "200", ""}, kSpaceCommand, 300, 116},
      {"a text that is no number is 0", plain, {}, {"+-", "350", ""}, kSpaceCommand, 0, 0},
      {"a number beyond 32 bits is 0", plain, {}, {"99999999999", "350", ""}, kSpaceCommand, 0, 0},
      {"Cancel adds nothing", plain, {kEsc}, {}, kEscCommand, 150, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picked p = Pick(
        [&](auto& plan) {
          plan.Key(kPlus).Then([] {
            EXPECT_NE(FindText(pc::Utf8ToCp866(" Новая точка "), 15), (Place{-1, -1}));
          });
          for (const uint16_t key : c.keys) plan.Key(key);
          if (c.keys.empty()) {
            for (const std::string& text : c.typed) {
              if (!text.empty()) plan.Type(text);
              plan.Key(kTab);
            }
            plan.Key(kEnter);
          }
          plan.Key(kSpace);  // the second point, where the first was added
        },
        false, c.view);
    EXPECT_EQ(p.command, c.command);
    ExpectPoint(p.first, c.x, c.y);
  }
}

}  // namespace
