// The overview map and its view-rectangle picker: the view comes back exactly after Esc, moves
// with the rectangle after Enter, and never changes its scale.

#include "player/view/frame_map.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graph/graph.h"
#include "player/show/show_state.h"
#include "player/view/show_cursor.h"
#include "player/view/view_changes.h"
#include "player/view/view_rectangle.h"
#include "tests/player/controls_fixture.h"
#include "tests/support/input_fixture.h"
#include "toolkit/services/maths/view_math.h"

namespace {

using controls_test::keys::Char;
using ui_test::keys::kEnter;
using ui_test::keys::kEsc;
using ui_test::keys::kDown;
using ui_test::keys::kLeft;
using ui_test::keys::kRight;
using ui_test::keys::kUp;
using ui_test::PixelNow;

// Plays planned keys and mouse input into the map and into its rectangle picker, each time in a
// show of its own, and checks what they leave behind. The plan comes before ShowMap or
// PickViewRectangle, because these calls return only after they have taken their input.
// ViewAfterMap carries the resulting view out of the show for the tests that compare origins; the
// other tests check the view, the pixels or the screen planes inside the show's body. The key left
// at the end tells the outcome: 13 for a view taken, 27 for a cancel.
constexpr int kLightRed = 12;

class Map : public controls_test::ControlsTest {
 protected:
  // The view after the map with that input, from origin (100, -50) at scale 1 and the map's scale.
  toolkit::ViewStateRecord ViewAfterMap(double mapScale, const std::function<void(ui_test::InputPlan&)>& input,
                                        uint8_t key) {
    // Filled inside the show's body and returned after it, so the caller compares what ShowMap
    // left and not what the end of the show makes of it.
    toolkit::ViewStateRecord after;
    EXPECT_EQ(RunShow([&] {
                ShowFrame("origin 100 -50\n");
                player::MapScale = rtl::ToReal48(mapScale);
                ui_test::InputPlan plan;
                input(plan);
                plan.Pause(1000).Key(kEsc).Key(kEsc);  // should the input not end the map
                player::ShowMap();
                // The spare Esc keys end the map with 27, so an input that should finish with 13
                // but does not fails here instead of leaving the map waiting.
                EXPECT_EQ(player::FrameCommand, key);
                EXPECT_FALSE(player::MapMode);
                after = toolkit::ViewState;
              }),
              0);
    return after;
  }
};

TEST_F(Map, EscGivesBackTheViewExactly) {
  EXPECT_EQ(RunShow([] {
              ShowFrame("origin 123 -45\nscale 0.75\n");
              const toolkit::ViewStateRecord before = toolkit::ViewState;
              // The rectangle moves before Esc, so the test also proves that a cancel drops the
              // move. The Then step runs while ShowMap waits, when MapMode must be set.
              ui_test::InputPlan().Then([] { EXPECT_TRUE(player::MapMode); }).Key(kRight).Key(kEsc);
              player::ShowMap();
              EXPECT_EQ(player::FrameCommand, 27);
              EXPECT_EQ(toolkit::ViewState.OriginX, before.OriginX);
              EXPECT_EQ(toolkit::ViewState.OriginY, before.OriginY);
              // The scales are compared as stored, without a conversion to double, so a change in
              // the last bit fails too.
              EXPECT_EQ(toolkit::ViewState.Scale, before.Scale);
              EXPECT_EQ(toolkit::ViewState.FixedScale, before.FixedScale);
            }),
            0);
}

TEST_F(Map, EnterKeepsTheViewUpToTheMapsRounding) {
  // One map pixel is 1 / map scale world units.
  for (const double mapScale : {0.5, 0.005}) {
    SCOPED_TRACE(mapScale);
    const toolkit::ViewStateRecord after = ViewAfterMap(mapScale, [](auto& plan) { plan.Key(kEnter); }, 13);
    // The view's corner becomes a whole map pixel and then world units again, which may lose up to
    // one pixel: 2 units at scale 0.5, 200 units at 0.005.
    EXPECT_LE(std::abs(after.OriginX - 100), 1 / mapScale);
    EXPECT_LE(std::abs(after.OriginY + 50), 1 / mapScale);
    EXPECT_EQ(rtl::ToDouble(after.Scale), 1.0);
  }
}

TEST_F(Map, TheRectangleMovesTheView) {
  struct Case {
    const char* name;
    std::function<void(ui_test::InputPlan&)> input;
    uint8_t key;
    int dx, dy;  // world units the origin moves
  };
  // At map scale 0.5 a pixel is 2 world units; the keys move by CursorStep, 20 pixels.
  const Case cases[] = {
      {"right", [](auto& p) { p.Key(kRight).Key(kEnter); }, 13, 40, 0},
      {"M and P", [](auto& p) { p.Key(Char('M')).Key(Char('P')).Key(kEnter); }, 13, 40, -40},
      {"left and up", [](auto& p) { p.Key(kLeft).Key(kUp).Key(kEnter); }, 13, -40, 40},
      {"down", [](auto& p) { p.Key(kDown).Key(kEnter); }, 13, 0, -40},
      {"the mouse, then a left click", [](auto& p) { p.Move(191, 98).Pause(100).Click(191, 98).Pause(600); }, 13, 60,
       -20},
      // A right click released where it was pressed is Backspace; one that moves is a click.
      {"a right click cancels", [](auto& p) { p.Move(191, 98).Press(191, 98, 2).Release(193, 98); }, 27, 0, 0},
      {"both buttons do neither", [](auto& p) { p.Press(161, 88, 3).Move(163, 88).Release(163, 88).Key(kEnter); },
       13, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const toolkit::ViewStateRecord after = ViewAfterMap(0.5, c.input, c.key);
    // The tolerance is one map pixel. The mouse case moves the corner from (161, 88) to (191, 98),
    // 30 pixels right and 10 down, so the origin moves by +60 and -20: world y grows upwards.
    EXPECT_NEAR(after.OriginX, 100 + c.dx, 2);
    EXPECT_NEAR(after.OriginY, -50 + c.dy, 2);
    EXPECT_EQ(rtl::ToDouble(after.Scale), 1.0);
  }
}

TEST_F(Map, TheRectangleHasTheViewsSizeAtTheMapsScale) {
  EXPECT_EQ(RunShow([] {
              ShowFrame();
              player::MapScale = rtl::ToReal48(0.5);
              // The view's corner (1, -1) lands at (161, 88); the frame window's 638 x 328 pixels
              // are 319 x 164 on the map.
              ui_test::InputPlan()
                  .Then([] {
                    for (auto [x, y] : {std::pair{161, 88}, {480, 88}, {161, 252}, {480, 252}, {300, 88}, {161, 150}})
                      EXPECT_EQ(PixelNow(x, y), kLightRed) << x << "," << y;
                    EXPECT_EQ(PixelNow(300, 150), 0);
                    // The right edge is at 161 + 319 = 480, so 481 is the first pixel outside. The
                    // black pixel at (300, 150) shows that only the outline is drawn.
                    EXPECT_EQ(PixelNow(481, 88), 0);
                  })
                  .Key(kEsc);
              player::ShowMap();
            }),
            0);
}

TEST_F(Map, ThePickerKeepsTheRectangleOnTheScreenAndRemovesIt) {
  struct Case {
    int16_t x, y;
    std::vector<uint16_t> keys;
    int16_t toX, toY;
    uint8_t key;
  };
  // M, P, K and H have the codes 0x4D, 0x50, 0x4B and 0x48, the scan codes of the right, down,
  // left and up arrows, and move the corner as those do. Only the corner is held to 0..639 and
  // 0..349: at (639, 349) the 50 by 30 rectangle reaches past the screen.
  const Case cases[] = {
      {100, 100, {Char('M'), Char('P'), kEnter}, 120, 120, 13},
      {100, 100, {Char('K'), Char('H'), kEsc}, 80, 80, 27},
      {630, 345, {kRight, kDown, kEnter}, 639, 349, 13},
      {10, 5, {kLeft, kUp, kEnter}, 0, 0, 13},
      {100, 100, {Char('a'), kEnter}, 100, 100, 13},  // other keys move nothing
  };
  for (const bool mouse : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (mouse ? " with a mouse" : ""));
      EXPECT_EQ(RunShow(
                    [&] {
                      const ui_test::Planes before = input_test::VisiblePlanes();
                      ui_test::InputPlan plan;
                      for (const uint16_t key : c.keys) plan.Key(key);
                      // The picker changes its position arguments, so it gets fresh copies and the
                      // case stays intact for its second round.
                      int16_t x = c.x, y = c.y;
                      uint8_t key = 0;
                      player::PickViewRectangle(x, y, 50, 30, key);
                      EXPECT_EQ(key, c.key);
                      // Esc gives back the moved place too, (80, 80) in the second case; the
                      // picker reports the cancel only through the key.
                      EXPECT_EQ(x, c.toX);
                      EXPECT_EQ(y, c.toY);
                      EXPECT_EQ(player::CursorPos.X, c.toX);
                      EXPECT_EQ(player::CursorPos.Y, c.toY);
                      EXPECT_EQ(input_test::VisiblePlanes(), before);
                    },
                    !mouse),
                0);
    }
  }
}

}  // namespace
