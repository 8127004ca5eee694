/*
 * Checks the software-drawn mouse arrow by comparing the whole visible page, pixel by pixel, with
 * a copy taken before drawing. Drawing saves the pixels under the arrow and erasing puts them
 * back, with MouseState.CursorVisible telling whether an arrow is on the screen. On top of that
 * pair stand show and hide, which may nest, and a driver move handler that redraws the arrow as
 * the pointer moves. That handler displaces the button handler of the mouse layer and has to give
 * it back on removal or at program exit.
 */
#include "toolkit/services/mouse/soft_cursor.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string_view>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/rtl/exit_chain.h"
#include "tests/support/input_fixture.h"
#include "toolkit/services/mouse/mouse_input.h"

namespace {

using namespace toolkit;
using input_test::Pointer;
using input_test::TakeKeys;
using input_test::VisiblePlanes;
using Planes = std::vector<uint8_t>;

// B black, W white, '.' the screen as it was; the tip is the top-left pixel.
constexpr std::array<std::string_view, 16> kArrow = {
    "BB.........", "BWB........", "BWWB.......", "BWWWB......", "BWWWWB.....", "BWWWWWB....",
    "BWWWWWWB...", "BWWWWWWWB..", "BWWWWWWWWB.", "BWWWWWWWWWB", "BWWWWWB....", "BWW.BWWB...",
    "BW..BWWB...", ".....BWWB..", ".....BWWB..", "......BWWB."};

// The box position is not the pointer position once the arrow is turned: mirrored, the tip is in
// column 10, and upside down it is in row 15.
struct Arrow {
  int left, top;  // of the arrow's 11x16 box
  bool upsideDown, mirrored;
};

// The whole visible page: `before` with the arrow over it.
void ExpectArrow(const Planes& before, const Arrow& a) {
  const Planes now = VisiblePlanes();
  // Every pixel of the page is compared, so stray drawing outside the box fails too. The assertion
  // returns at the first mismatch instead of reporting up to 224000 of them.
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      const int column = x - a.left, row = y - a.top;
      char c = '.';
      if (column >= 0 && column < 11 && row >= 0 && row < 16)
        c = kArrow[size_t(a.upsideDown ? 15 - row : row)][size_t(a.mirrored ? 10 - column : column)];
      const int expected = c == 'B' ? 0 : c == 'W' ? 15 : input_test::Pixel(before, x, y);
      ASSERT_EQ(input_test::Pixel(now, x, y), expected) << x << "," << y;
    }
}

struct SoftCursor : input_test::InputTest {
  // The body with the mouse layer started, the arrows prepared and noise on the screen.
  void RunWithCursor(const std::function<void()>& body) {
    EXPECT_EQ(RunGraphics([&] {
                // Noise goes on last, so it is what the arrow covers. On a plain background,
                // pixels restored from the wrong place could look right.
                PrepareSoftCursor();
                uint16_t buttons = 0;
                MouseInit(buttons);
                input_test::FillPlanesWithNoise(5);
                body();
              }),
              0);
  }
};

// The arrow turns when x is past 620 or y past 329, somewhat before it would leave the screen. At
// (630, 100) the box starts at 630 - 10 = 620, and at (100, 340) it starts at 340 - 15 = 325, so
// the tip stays on the pointer position.
TEST_F(SoftCursor, ArrowTurnsAtTheEdgesAndEraseRestoresThePixels) {
  const struct {
    int16_t x, y;
    Arrow arrow;
  } cases[] = {
      {100, 100, {100, 100, false, false}}, {620, 329, {620, 329, false, false}},
      {630, 100, {620, 100, false, true}},  {100, 340, {100, 325, true, false}},
      {639, 349, {629, 334, true, true}},   {621, 330, {611, 315, true, true}},
      {0, 0, {0, 0, false, false}},
  };
  RunWithCursor([&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
      const Planes before = VisiblePlanes();
      DrawSoftCursor(c.x, c.y);
      EXPECT_EQ(MouseState.CursorVisible, 1);
      ExpectArrow(before, c.arrow);
      EraseSoftCursor(c.x, c.y);
      EXPECT_EQ(MouseState.CursorVisible, 0);
      EXPECT_EQ(VisiblePlanes(), before);
    }
  });
}

TEST_F(SoftCursor, DrawsOnceAndErasesOnlyWhatItDrew) {
  RunWithCursor([&] {
    const Planes before = VisiblePlanes();
    EraseSoftCursor(100, 100);  // nothing drawn
    EXPECT_EQ(VisiblePlanes(), before);
    DrawSoftCursor(100, 100);
    DrawSoftCursor(100, 100);  // drawn already: the saved pixels stay the screen's
    // A draw at another place is ignored as well while an arrow is visible; saving again would
    // lose the pixels under the first one.
    DrawSoftCursor(300, 200);
    EraseSoftCursor(100, 100);
    EXPECT_EQ(VisiblePlanes(), before);
    // The second erase must do nothing, as the saved pixels have been used.
    EraseSoftCursor(100, 100);
    EXPECT_EQ(VisiblePlanes(), before);
  });
}

// The place is remembered from the draw, so even coordinates off the screen restore the right
// pixels, including those of a turned arrow.
TEST_F(SoftCursor, EraseRestoresWhereTheArrowWasDrawnWhateverPositionItIsGiven) {
  RunWithCursor([&] {
    const Planes before = VisiblePlanes();
    DrawSoftCursor(100, 100);
    EraseSoftCursor(300, 200);
    EXPECT_EQ(VisiblePlanes(), before);
    DrawSoftCursor(630, 340);
    EraseSoftCursor(-5, 1000);
    EXPECT_EQ(MouseState.CursorVisible, 0);
    EXPECT_EQ(VisiblePlanes(), before);
    DrawSoftCursor(10, 20);
    EraseSoftCursorLast();
    EXPECT_EQ(VisiblePlanes(), before);
  });
}

// Just outside each edge of the 640x350 page, plus the int16_t extremes. CursorVisible must stay
// 0, or a later erase would put back pixels that were never saved.
TEST_F(SoftCursor, OffTheScreenNothingIsDrawn) {
  const struct {
    int16_t x, y;
  } cases[] = {{640, 100}, {-1, 100}, {100, 350}, {100, -1}, {-32768, 32767}};
  RunWithCursor([&] {
    const Planes before = VisiblePlanes();
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
      DrawSoftCursor(c.x, c.y);
      EXPECT_EQ(MouseState.CursorVisible, 0);
      EXPECT_EQ(VisiblePlanes(), before);
    }
  });
}

// SoftCursorHide returns true only if it took an arrow away, and each caller shows the arrow again
// only on true. The inner pair therefore leaves the cursor hidden for the outer one. Showing twice
// is not counted, so a single hide is enough.
TEST_F(SoftCursor, HideAndShowNest) {
  RunWithCursor([&] {
    Planes before = VisiblePlanes();
    SetMousePosition(200, 150);
    SoftCursorShow();
    SoftCursorShow();
    ExpectArrow(before, {200, 150, false, false});
    const bool outer = SoftCursorHide();
    EXPECT_EQ(VisiblePlanes(), before);
    const bool inner = SoftCursorHide();
    EXPECT_TRUE(outer);
    EXPECT_FALSE(inner);
    graph::SetFillStyle(graph::kSolidFill, 4);
    graph::Bar(190, 140, 260, 200);  // drawing while hidden
    // The copy is renewed because the bar changed the page. The next show has to save these new
    // pixels, not reuse the earlier ones.
    before = VisiblePlanes();
    if (inner) SoftCursorShow();
    EXPECT_EQ(VisiblePlanes(), before);
    SetMousePosition(250, 160);
    // Showing takes the current mouse position, so the arrow appears where the pointer went while
    // it was hidden.
    if (outer) SoftCursorShow();
    ExpectArrow(before, {250, 160, false, false});
    EXPECT_EQ(MouseState.CursorX, 250);
    EXPECT_TRUE(SoftCursorHide());
    EXPECT_EQ(VisiblePlanes(), before);
  });
}

TEST_F(SoftCursor, ShowAndHideOnlyInTheGraphicsModeMoveInAny) {
  RunWithCursor([&] {
    const Planes before = VisiblePlanes();
    SoftCursorShow();
    EXPECT_TRUE(IsEgaHiResMode());
    SoftCursorMoveTo(400, 300);
    ExpectArrow(before, {400, 300, false, false});
    // The arrow is removed before the mode change, so that CursorVisible staying 0 below is due to
    // SoftCursorShow declining to draw.
    EraseSoftCursorLast();
    graph::RestoreCrtMode();
    EXPECT_FALSE(IsEgaHiResMode());
    SoftCursorShow();
    EXPECT_EQ(MouseState.CursorVisible, 0);
    EXPECT_FALSE(SoftCursorHide());
    // The driver's pointer still moves outside the graphics mode, which the raw reading confirms.
    SoftCursorMoveTo(16, 24);
    uint16_t buttons;
    int16_t x, y;
    ReadMouseRaw(buttons, x, y);
    EXPECT_EQ(x, 16);
    EXPECT_EQ(y, 24);
  });
}

TEST_F(SoftCursor, MoveHandlerRedrawsTheArrowAndNoClickBecomesAKey) {
  RunWithCursor([&] {
    const Planes before = VisiblePlanes();
    const pc::MouseDriverState& driver = pc::M().Shared().mouse;
    int hookCalls = 0;
    bool hookSawButtonHandler = false;
    // The callback has to run before the handlers are exchanged, while the driver still holds the
    // button handler.
    MouseState.BeforeHandlerInstall = [&] {
      ++hookCalls;
      hookSawButtonHandler = driver.eventHandler == MouseState.ButtonHandlerToken;
    };
    SoftCursorShow();
    InstallCursorMoveHandler();
    EXPECT_EQ(hookCalls, 1);
    EXPECT_TRUE(hookSawButtonHandler);
    EXPECT_EQ(driver.eventHandler, MouseState.MoveHandlerToken);
    // The mask admits movement only. Button changes no longer reach the mouse layer, so the double
    // press below yields no key and leaves nothing pending.
    EXPECT_EQ(driver.eventMask, 1);
    EXPECT_EQ(MouseState.PrevMoveHandler.Handler, MouseState.ButtonHandlerToken);
    EXPECT_EQ(MouseState.PrevMoveHandler.Mask, 0x1F);

    Pointer(400, 200, 0);
    EXPECT_EQ(MouseState.CursorX, 400);
    ExpectArrow(before, {400, 200, false, false});
    for (uint8_t buttons : {1, 0, 1, 0}) Pointer(400, 200, buttons);
    EXPECT_EQ(TakeKeys(), std::vector<uint16_t>{});
    EXPECT_EQ(MouseState.LeftPending, 0);

    UninstallCursorMoveHandler();
    EXPECT_EQ(MouseState.MoveHandlerInstalled, 0);
    EXPECT_EQ(driver.eventHandler, MouseState.ButtonHandlerToken);
    EXPECT_EQ(driver.eventMask, 0x1F);
    // The same sequence as above now gives Enter, which shows that the button handler is really
    // working again and not merely registered.
    for (uint8_t buttons : {1, 0, 1, 0}) Pointer(400, 200, buttons);
    EXPECT_EQ(TakeKeys(), std::vector<uint16_t>{kEnterKey});
    EXPECT_TRUE(SoftCursorHide());
    EXPECT_EQ(VisiblePlanes(), before);
  });
}

// The body ends with the move handler still installed, so only the exit chain can restore the old
// one.
TEST_F(SoftCursor, ProgramEndingInsideADialogGivesTheDriverItsHandlerBack) {
  pc::FarPtr handler = 0, expected = 1;
  uint16_t mask = 0;
  RunWithCursor([&] {
    // Chained after MouseInit and before InstallCursorMoveHandler, so the probe runs between their
    // cleanups. Any later, the driver reset of the mouse layer would have set the handler to 0.
    auto saved = std::make_shared<rtl::ExitProcedure>(rtl::ExitProc);
    rtl::ExitProc = [&, saved] {
      rtl::ExitProc = *saved;
      handler = pc::M().Shared().mouse.eventHandler;
      mask = pc::M().Shared().mouse.eventMask;
    };
    expected = MouseState.ButtonHandlerToken;
    InstallCursorMoveHandler();
  });
  EXPECT_EQ(handler, expected);
  EXPECT_EQ(mask, 0x1F);
}

}  // namespace
