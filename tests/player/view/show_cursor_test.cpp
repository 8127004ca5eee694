// The show cursor's helpers: key moves inside the clamping window, the depth keys, the mouse
// kept in step, the waits for input, the shift test, the origin clamp, the scroll tests and the
// point transforms of the figure animation with the figure register.

#include "player/view/show_cursor.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/textkit/crt.h"
#include "player/drawing/figure_register.h"
#include "player/drawing/point_transforms.h"
#include "player/show/show_state.h"
#include "player/view/view_changes.h"
#include "tests/player/controls_fixture.h"
#include "tests/support/input_fixture.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/services/mouse/mouse_state.h"
#include "toolkit/services/mouse/soft_cursor.h"
#include "toolkit/ui/dialogs/dialog_services.h"

namespace {

using controls_test::keys::Char;
using rtl::ToReal48;

// Checks the show cursor's helpers and the view and point arithmetic around them, mostly from
// tables of cases. Tests that need a screen, a mouse or the keyboard run in a show through the
// fixture, where cursor and mouse start at (150, 150); the clamp, scroll and transform tests call
// the functions directly and reset the globals they change. The helpers talk through shared state:
// FrameCommand brings in the key and takes the answer, CursorPos holds the place and depth, and
// the mouse follows the place where the cursor is drawn. That drawn place differs from CursorPos
// as soon as the depth is not zero.
struct Pixel {
  int x, y;
  bool operator==(const Pixel&) const = default;
};

// Reads the mouse itself and not CursorPos, so the tests can tell whether the two are in step.
Pixel MousePosition() {
  uint16_t buttons = 0;
  int16_t x = 0, y = 0;
  toolkit::ReadMouseRaw(buttons, x, y);
  return {x, y};
}

// Leaves out the depth, which the tests check separately through CursorPos.Z.
Pixel Cursor() { return {player::CursorPos.X, player::CursorPos.Y}; }

class ShowCursor : public controls_test::ControlsTest {};

TEST_F(ShowCursor, MoveCursorByKey) {
  struct Case {
    uint8_t key;
    Pixel from, to;
    int16_t z = 0;
  };
  // The keys step by 20 pixels, the corner keys in both directions at once, and the result is held
  // to 1..639 and 1..349. With depth the limit applies to the drawn x: 620 + 20 would be drawn at
  // 666, so x stops at 613, as 613 + 26 = 639.
  const Case cases[] = {
      {0x47, {150, 150}, {130, 130}}, {0x48, {150, 150}, {150, 130}}, {0x49, {150, 150}, {170, 130}},
      {0x4A, {150, 150}, {150, 150}}, {0x4B, {150, 150}, {130, 150}}, {0x4C, {150, 150}, {150, 150}},
      {0x4D, {150, 150}, {170, 150}}, {0x4E, {150, 150}, {150, 150}}, {0x4F, {150, 150}, {130, 170}},
      {0x50, {150, 150}, {150, 170}}, {0x51, {150, 150}, {170, 170}},
      {0x47, {1, 1}, {1, 1}},          // Home in the window's corner stays there
      {0x4A, {700, -5}, {639, 1}},     // a key that moves nothing still clamps
      {0x51, {630, 340}, {639, 349}},
      {0x4D, {620, 100}, {613, 100}, 100},  // depth 100 draws 26 pixels right: the drawn x stops at 639
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " from " + std::to_string(c.from.x) + "," + std::to_string(c.from.y));
    // A new show for each case keeps the mouse and the cursor window of one case out of the next.
    EXPECT_EQ(RunShow([&] {
                player::CursorPos = {int16_t(c.from.x), int16_t(c.from.y), c.z};
                player::FrameCommand = c.key;
                player::MoveCursorByKey();
                EXPECT_EQ(Cursor(), c.to);
                int16_t x = int16_t(c.to.x), y = int16_t(c.to.y);
                // The mouse must stand where the cursor is drawn, so the expected place gets the
                // same oblique offset. In the last case (613, 100) at depth 100 becomes (639, 85).
                toolkit::AddObliqueOffset(x, y, c.z);
                EXPECT_EQ(MousePosition(), (Pixel{x, y}));
              }),
              0);
  }
}

TEST_F(ShowCursor, OtherKeysLeaveTheCursorAndTheMouse) {
  EXPECT_EQ(RunShow([] {
              // 0x46 and 0x52 lie just outside the range 0x47 to 0x51 that MoveCursorByKey
              // handles. One show serves all four keys, since none of them may change anything.
              for (const uint8_t key : {uint8_t(0x46), uint8_t(0x52), uint8_t('x'), uint8_t(0x1B)}) {
                player::FrameCommand = key;
                player::MoveCursorByKey();
                player::MoveCursorZ();
                EXPECT_EQ(Cursor(), (Pixel{150, 150}));
                EXPECT_EQ(player::CursorPos.Z, 0);
                EXPECT_EQ(MousePosition(), (Pixel{150, 150}));
                // An unhandled key stays in FrameCommand, so the caller can still act on it.
                EXPECT_EQ(player::FrameCommand, key);
              }
            }),
            0);
}

TEST_F(ShowCursor, DepthKeys) {
  EXPECT_EQ(RunShow([] {
              player::FrameCommand = 's';
              player::MoveCursorZ();
              EXPECT_EQ(player::CursorPos.Z, 20);
              EXPECT_EQ(player::FrameCommand, player::kStayOnFrame);
              // MoveCursorZ has replaced the key with kStayOnFrame, so it has to be set again
              // before each call. The depth goes from 20 through 0 to -20.
              player::FrameCommand = 't';
              player::MoveCursorZ();
              player::FrameCommand = 't';
              player::MoveCursorZ();
              EXPECT_EQ(player::CursorPos.Z, -20);
            }),
            0);
}

TEST_F(ShowCursor, CursorToMouseOnlyOnTheScreen) {
  struct Case {
    int16_t x, y, z;
    Pixel mouse;
  };
  // The drawn place decides, not the one passed in: 620 is on the screen, but depth 100 adds 26
  // and 646 is past 639. The last column and row are 639 and 349, so 640 and 350 are already
  // outside.
  const Case cases[] = {
      {100, 100, 0, {100, 100}},
      {100, 100, 100, {126, 85}},  // the oblique offset of depth 100
      {640, 100, 0, {150, 150}},   // off the screen: the mouse stays
      {100, 350, 0, {150, 150}},
      {620, 100, 100, {150, 150}},  // drawn at x 646
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunShow([&] {
                player::CursorToMouse(c.x, c.y, c.z);
                EXPECT_EQ(MousePosition(), c.mouse) << c.x << "," << c.y << "," << c.z;
              }),
              0);
  }
}

TEST_F(ShowCursor, MouseToCursorTakesTheDepthBack) {
  EXPECT_EQ(RunShow([] {
              // The mouse has no depth of its own, so MouseToCursor takes it from CursorPos.Z and
              // reverses the offset: 126 - 26 = 100 and 85 + 15 = 100.
              player::CursorPos.Z = 100;
              input_test::Pointer(126, 85, 0);
              // Starts at a value no result here expects, so the 0 below proves that the argument
              // was written.
              uint16_t buttons = 9;
              int16_t x = 0, y = 0;
              player::MouseToCursor(buttons, x, y);
              EXPECT_EQ(buttons, 0);
              EXPECT_EQ((Pixel{x, y}), (Pixel{100, 100}));
            }),
            0);
}

TEST_F(ShowCursor, CursorWindows) {
  EXPECT_EQ(RunShow([] {
              // PlaceCursor limits the cursor to the frame window, whose last row is 329, so y 340
              // is pulled up and the mouse goes with it.
              player::CursorPos = {150, 340, 0};
              player::PlaceCursor();
              EXPECT_EQ(Cursor(), (Pixel{150, 329}));
              EXPECT_EQ(MousePosition(), (Pixel{150, 329}));
              input_test::Pointer(600, 345, 0);
              EXPECT_EQ(MousePosition(), (Pixel{600, 329}));  // the mouse range is the frame window
              player::SetCursorWindow();
              EXPECT_EQ(player::CursorWindow.y2, 349);
              input_test::Pointer(0, 349, 0);
              // SetCursorWindow opens the rows down to 349 for the mouse as well. The left edge
              // stays at 1, so a pointer sent to 0 ends at 1.
              EXPECT_EQ(MousePosition(), (Pixel{1, 349}));
            }),
            0);
}

TEST_F(ShowCursor, ShiftHeld) {
  EXPECT_EQ(RunShow([] {
              EXPECT_FALSE(player::ShiftHeld());
              controls_test::HoldShift();
              EXPECT_TRUE(player::ShiftHeld());
              controls_test::LetShift();
              EXPECT_FALSE(player::ShiftHeld());
              // 0x417 is the BIOS keyboard flags byte: bits 0 and 1 are the right and left Shift,
              // bits 2 and 3 Ctrl and Alt. Either Shift counts, and 0x0C sets neither.
              pc::M().Poke(0x417, 0x01);  // the right Shift
              EXPECT_TRUE(player::ShiftHeld());
              pc::M().Poke(0x417, 0x0C);  // Ctrl and Alt
              EXPECT_FALSE(player::ShiftHeld());
            }),
            0);
}

// The class has the same name as the function it tests and hides it in its members, so the call
// needs the player:: prefix.
class WaitForInput : public controls_test::ControlsTest {
 protected:
  // Seconds WaitForInput took with this input and clock start, and the FrameCommand it left.
  double Wait(const std::function<void(ui_test::InputPlan&)>& input, bool noMouse = false,
              const char* start = "1995-09-01 09:00:00") {
    Setting("TAVOLIN_START", start);
    double seconds = 0;
    EXPECT_EQ(RunShow(
                  [&] {
                    // A marker that the inputs here do not produce; if it is still there
                    // afterwards, the wait ended without a key.
                    player::FrameCommand = 99;
                    ui_test::InputPlan plan;
                    input(plan);
                    // Taken after the plan is laid and right before the call, so the time the show
                    // needs to start is not measured.
                    const pc::Time t0 = pc::M().Now();
                    player::WaitForInput();
                    seconds = double(pc::ToMs(pc::M().Now() - t0)) / 1000;
                  },
                  noMouse),
              0);
    return seconds;
  }
};

TEST_F(WaitForInput, EndsWithTheFirstInputOrAfter40Seconds) {
  // The clock's seconds come from the timer ticks, 55 ms apart.
  const double idle = Wait([](auto&) {});
  // The upper bound leaves room for one whole second of the clock and one timer tick: 41 + 0.055.
  EXPECT_GE(idle, 40);
  EXPECT_LE(idle, 41.06);
  EXPECT_EQ(player::FrameCommand, 99);
  EXPECT_NEAR(Wait([](auto& p) { p.Pause(900).Move(151, 150); }), 1.0, 0.05);  // one pixel
  EXPECT_NEAR(Wait([](auto& p) { p.Pause(1900).Key(Char('k')); }), 2.0, 0.05);
  EXPECT_EQ(player::FrameCommand, 'k');
  EXPECT_NEAR(Wait([](auto& p) { p.Pause(1900).Key(0x3B00); }), 2.0, 0.05);
  EXPECT_EQ(player::FrameCommand, 0x3B);  // an extended key leaves its scan code
  // The click lands where the mouse already is, so no movement ends the wait early. It is reported
  // only after the click timer's 9 ticks, about 0.5 seconds after the press at 1.0.
  EXPECT_NEAR(Wait([](auto& p) { p.Pause(900).Click(150, 150).Pause(600); }), 1.5, 0.1);
  EXPECT_GE(Wait([](auto&) {}, true), 40);  // without a mouse too (the setting stays for the test)
}

TEST_F(WaitForInput, KeysWaitingAtTheStartAreReadAndTheWaitGoesOn) {
  const double waited = Wait([](auto& p) {
    // Stuffed before WaitForInput is called, so both keys are already waiting when it starts. If
    // either ended the wait, the time would be near 0 and not 5 seconds.
    textkit::StuffKey(Char('a'));
    textkit::StuffKey(Char('b'));
    p.Pause(4900).Key(Char('c'));
  });
  EXPECT_NEAR(waited, 5.0, 0.05);
  EXPECT_EQ(player::FrameCommand, 'c');
}

TEST_F(WaitForInput, AWaitBegunJustBeforeMidnightEndsOnlyWithAnInput) {
  // Midnight comes 20 seconds into the wait. The key comes at 60 seconds, well past the usual 40,
  // and the wait is expected to last until then.
  EXPECT_NEAR(Wait([](auto& p) { p.Pause(59900).Key(Char('k')); }, false, "1995-09-01 23:59:40"), 60, 0.05);
}

TEST(ClampOrigin, KeepsTheViewInsideTheWorld) {
  struct Case {
    double scale;
    int16_t originX, originY;
    int16_t toX, toY;
  };
  // The view covers 640 / scale by 350 / scale world units, with the origin at its top left, and
  // the world runs from -32000 to 32000. At 0.01 the height is 35000, so the top goes to 35000 -
  // 32000 = 3000. At 0.005 it is 70000, which would need 38000, so the top stops at 32000.
  const Case cases[] = {
      {1, 31500, 0, 32000 - 640, 0},
      {1, 0, 0, 0, 0},
      {0.02, 0, 0, 0, 0},          // 640 / 0.02 is 32000 exactly: inside
      {0.01, 0, 0, -32000, 3000},  // too wide for the world: its left edge at -32000
      {1, 0, -31800, 0, 350 - 32000},
      {0.005, 0, 0, -32000, 32000},
      {0, 31500, -31800, 31500, -31800},   // no scale: left alone
      {-1, 31500, -31800, 31500, -31800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    toolkit::ViewState.OriginX = c.originX;
    toolkit::ViewState.OriginY = c.originY;
    // The scale comes from the argument; ViewState.Scale is not set here.
    player::ClampOrigin(ToReal48(c.scale));
    EXPECT_EQ(toolkit::ViewState.OriginX, c.toX);
    EXPECT_EQ(toolkit::ViewState.OriginY, c.toY);
  }
  // This test has no fixture, so it puts the shared view back itself.
  toolkit::ViewState = {};
}

TEST(ScrollView, StopsAtTheWorldsEdges) {
  using player::ScrollDirection;
  struct Case {
    ScrollDirection direction;
    double scale;
    uint16_t step;
    int16_t origin;  // the origin the direction moves
    int16_t to;
  };
  // A step that would pass the edge is refused whole, not shortened: 31900 + 100 reaches 32000,
  // while 31901 stays. Right and down count the far side of the view: 31260 + 100 + 640 = 32000
  // and -31550 - 100 - 350 = -32000. The step 65535 must stay unsigned; as a signed 16-bit number
  // it would be -1.
  const Case cases[] = {
      {ScrollDirection::kUp, 1, 100, 31900, 32000},
      {ScrollDirection::kUp, 1, 100, 31901, 31901},
      {ScrollDirection::kUp, 1, 65535, -32768, -32768},
      {ScrollDirection::kRight, 1, 100, 31260, 31360},
      {ScrollDirection::kRight, 1, 100, 31261, 31261},
      {ScrollDirection::kRight, 0.02, 1, 0, 0},  // 640 / 0.02 = 32000: any step goes beyond
      {ScrollDirection::kRight, 0.02, 0, 0, 0},
      {ScrollDirection::kLeft, 1, 100, -31900, -32000},
      {ScrollDirection::kLeft, 1, 100, -31901, -31901},
      {ScrollDirection::kLeft, 1, 65535, 32767, 32767},
      {ScrollDirection::kDown, 1, 100, -31550, -31650},
      {ScrollDirection::kDown, 1, 100, -31551, -31551},
      {ScrollDirection::kDown, 2, 100, -31725, -31825},  // 350 / 2 = 175
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.direction)) + " from " + std::to_string(c.origin));
    const bool vertical = c.direction == ScrollDirection::kUp || c.direction == ScrollDirection::kDown;
    toolkit::ViewState = {};
    toolkit::ViewState.Scale = ToReal48(c.scale);
    (vertical ? toolkit::ViewState.OriginY : toolkit::ViewState.OriginX) = c.origin;
    player::ScrollStep = c.step;
    // The result says whether the step was allowed, not whether the origin changed: a step of 0
    // that fits returns true.
    EXPECT_EQ(player::ScrollView(c.direction), c.to != c.origin || c.step == 0);
    EXPECT_EQ(vertical ? toolkit::ViewState.OriginY : toolkit::ViewState.OriginX, c.to);
  }
  toolkit::ViewState = {};
  player::ScrollStep = 100;
}

TEST(PointTransforms, ScaleShiftAndTurn) {
  using player::Point3D;
  const auto same = [](Point3D a, Point3D b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  const Point3D origin{0, 0, 0};
  EXPECT_TRUE(same(player::ScaleAboutCentre3D({10, 20, 30}, origin, ToReal48(2), ToReal48(0.5), ToReal48(-1)),
                   {20, 10, -30}));
  // Halves round away from zero.
  EXPECT_TRUE(same(player::ScaleAboutCentre3D({3, -3, 13}, {0, 0, 10}, ToReal48(0.5), ToReal48(0.5), ToReal48(0.5)),
                   {2, -2, 12}));
  // The shifted sum is cut towards zero, not rounded: 10.9 gives 10, 19.1 gives 19 and -9.5 gives
  // -9.
  EXPECT_TRUE(same(player::ShiftPoint3D({10, 20, -10}, ToReal48(0.9), ToReal48(-0.9), ToReal48(0.5)), {10, 19, -9}));
  // Zero angles give the point back: the y stretch by 1.29 rounds back to where it was.
  for (int16_t y = -300; y <= 300; ++y)
    ASSERT_TRUE(same(player::TransformPoint3D({7, y, -3}, {1, 2, 3}, {}, {}, {}), {7, y, -3})) << y;
  // A quarter turn in the screen's plane: x goes to y, shrunk by 1.29 there.
  const rtl::Real48 quarter = ToReal48(std::numbers::pi / 2);
  // Turning (10, 0) gives 10 / 1.29 = 7.75, rounded to 8, downwards. The other way y is stretched
  // first: 10 * 1.29 = 12.9, rounded to 13.
  EXPECT_TRUE(same(player::TransformPoint3D({10, 0, 0}, origin, quarter, {}, {}), {0, -8, 0}));
  EXPECT_TRUE(same(player::TransformPoint3D({0, 10, 0}, origin, quarter, {}, {}), {13, 0, 0}));
}

TEST_F(ShowCursor, RegisterFigure) {
  EXPECT_EQ(RunShow([] {
              graph::SetColor(5);
              graph::SetLineStyle(graph::kUserLine, 0xF0F0, 3);
              player::RegisterFigure(1234);
              // Changed after the first registration to show that an entry keeps the colour of its
              // own moment.
              graph::SetColor(9);
              // 70000 does not fit in 16 bits, so the position must be kept in full width.
              player::RegisterFigure(70000);
              ASSERT_EQ(player::FigureList->Count(), 2);
              // The current position counts from 1 while At counts from 0, and a new entry becomes
              // the current one.
              EXPECT_EQ(player::FigureList->CurrentPosition(), 2);
              const auto* first = static_cast<const player::FigureEntry*>(player::FigureList->At(0));
              // Packed fields are read by value.
              EXPECT_EQ(int32_t(first->Position), 1234);
              EXPECT_EQ(int(first->Colour), 5);
              EXPECT_EQ(int(first->LineStyle), graph::kUserLine);
              EXPECT_EQ(uint16_t(first->LinePattern), 0xF0F0);
              EXPECT_EQ(int(first->LineThickness), 3);
              EXPECT_EQ(int32_t(static_cast<const player::FigureEntry*>(player::FigureList->Current())->Position), 70000);
            }),
            0);
}

TEST_F(ShowCursor, ADialogFirstErasesTheShowCursor) {
  EXPECT_EQ(RunShow([] {
              const ui_test::Planes before = input_test::VisiblePlanes();
              player::DrawShowCursorFlat();
              // Proves that the cursor was really visible; otherwise the check after the handler's
              // start would pass with nothing erased.
              EXPECT_NE(input_test::VisiblePlanes(), before);
              toolkit::InstallCursorMoveHandler();  // as a dialog does when it starts
              EXPECT_EQ(input_test::VisiblePlanes(), before);
              toolkit::UninstallCursorMoveHandler();
              EXPECT_EQ(toolkit::UiColours[8].Colour, 1);  // the show's blue button text
            }),
            0);
}

}  // namespace
