/*
 * Drives the mouse layer through simulated pointer events and timer ticks and reads back what a
 * program would see. A press is held back as pending until nine ticks pass, the pointer moves or
 * the same button is pressed again; it then turns into a click at the press position or into an
 * Enter, Esc or Backspace key. The tests share the global MouseState, the timer vector and the
 * driver's event handler, and they also check that program exit undoes the hooks and that a
 * missing driver makes the operations do nothing.
 */
#include "toolkit/services/mouse/mouse_input.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/bios/bios.h"
#include "platform/pc/machine.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/exit_chain.h"
#include "tests/support/input_fixture.h"
#include "toolkit/services/mouse/soft_cursor.h"

namespace {

using namespace toolkit;
using input_test::MouseReading;
using input_test::PassTicks;
using input_test::Pointer;
using input_test::ReadMouse;
using input_test::TakeKeys;
using Keys = std::vector<uint16_t>;

constexpr uint8_t kTimerHook = 0x1C;
// The same values serve as the button argument of Pointer and as the button state read back.
constexpr uint8_t kLeft = 1, kRight = 2;

struct MouseInput : input_test::InputTest {
  // The body with the mouse layer started and the pointer resting at (100, 50).
  void RunWithMouse(const std::function<void()>& body) {
    EXPECT_EQ(RunGraphics([&] {
                uint16_t buttons = 0;
                MouseInit(buttons);
                Pointer(100, 50, 0);
                body();
              }),
              0);
  }
};

// Runs `probe` at the program's end, after the exit procedures chained later than this one.
void AtExit(const std::function<void()>& probe) {
  // The previous procedure is put back before the probe runs, so the chain goes on with it
  // afterwards. Procedures run last in, first out, which is why a probe meant to see the effect of
  // another cleanup has to be chained before it.
  auto saved = std::make_shared<rtl::ExitProcedure>(rtl::ExitProc);
  rtl::ExitProc = [saved, probe] {
    rtl::ExitProc = *saved;
    probe();
  };
}

TEST_F(MouseInput, InitHooksTimerAndDriverAndTheExitUndoesBoth) {
  // The start values differ from the expected ones, so the checks after the run fail if the probe
  // was never called.
  pc::FarPtr timerBefore = 0, timerAtExit = 1, handlerAtExit = 1;
  EXPECT_EQ(RunGraphics([&] {
              // Chained ahead of MouseInit, so the probe looks at the vector and the handler after
              // the mouse layer has cleaned up.
              AtExit([&] {
                timerAtExit = rtl::GetIntVec(kTimerHook);
                handlerAtExit = pc::M().Shared().mouse.eventHandler;
              });
              timerBefore = rtl::GetIntVec(kTimerHook);
              uint16_t buttons = 9;
              MouseInit(buttons);
              EXPECT_EQ(buttons, 2);
              EXPECT_EQ(MouseState.Present, 0xFF);
              EXPECT_EQ(MouseState.SavedTimerVector, timerBefore);
              EXPECT_EQ(rtl::GetIntVec(kTimerHook), MouseState.TimerTickToken);
              EXPECT_EQ(pc::M().Shared().mouse.eventHandler, MouseState.ButtonHandlerToken);
              EXPECT_EQ(pc::M().Shared().mouse.eventMask, 0x1F);
              UnhookClickTimer();
              EXPECT_EQ(rtl::GetIntVec(kTimerHook), timerBefore);
              HookClickTimer();
              EXPECT_EQ(rtl::GetIntVec(kTimerHook), MouseState.TimerTickToken);
              // A second MouseInit leaves its argument alone, so the 9 must survive.
              buttons = 9;
              MouseInit(buttons);  // present already
              EXPECT_EQ(buttons, 9);
            }),
            0);
  EXPECT_EQ(timerAtExit, timerBefore);
  EXPECT_EQ(handlerAtExit, 0u);  // the reset dropped it
}

// Right released is absent from the cases because it ends as a Backspace key instead of a click.
TEST_F(MouseInput, SingleClickIsReportedOnceAtItsPressPositionAfterNineTicks) {
  const struct {
    const char* name;
    uint8_t button;
    bool released;
  } cases[] = {{"left released", kLeft, true}, {"left held", kLeft, false}, {"right held", kRight, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunWithMouse([&] {
      Pointer(100, 50, c.button);
      if (c.released) Pointer(100, 50, 0);
      // Unlike a movement reported through Pointer, this does not resolve the pending press. It
      // sets the live position apart from the press position, so the readings below show which of
      // the two is returned.
      SetMousePosition(200, 100);
      const uint16_t held = c.released ? 0 : c.button;
      PassTicks(8);
      EXPECT_EQ(ReadMouse(), (MouseReading{0, 200, 100}));  // a pending press hides its button
      PassTicks(1);
      EXPECT_EQ(ReadMouse(), (MouseReading{c.button, 100, 50}));
      // The click has been handed out once; from here on the live buttons and position show.
      EXPECT_EQ(ReadMouse(), (MouseReading{held, 200, 100}));
      EXPECT_EQ(TakeKeys(), Keys{});
    });
  }
}

// The second press comes eight ticks after the first, the last moment at which the first is still
// pending. It consumes the first press, so neither of them is reported as a click.
TEST_F(MouseInput, SecondPressWhilePendingBecomesEnterOrEsc) {
  const struct {
    uint8_t button;
    uint16_t key;
  } cases[] = {{kLeft, kEnterKey}, {kRight, kEscKey}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    RunWithMouse([&] {
      Pointer(100, 50, c.button);
      Pointer(100, 50, 0);
      PassTicks(8);
      Pointer(100, 50, c.button);
      EXPECT_EQ(TakeKeys(), Keys{c.key});
      EXPECT_EQ(ReadMouse().buttons, 0);         // held, but hidden once
      EXPECT_EQ(ReadMouse().buttons, c.button);  // then the live state
      Pointer(100, 50, 0);
      // Well over nine ticks, to show that the second press was not left pending and does not
      // surface later as a click.
      PassTicks(20);
      EXPECT_EQ(ReadMouse().buttons, 0);
      EXPECT_EQ(TakeKeys(), Keys{});
    });
  }
}

// The key replaces the click: the reading afterwards shows no button at all.
TEST_F(MouseInput, RightClickReleasedInPlaceBecomesBackspaceAfterNineTicks) {
  RunWithMouse([&] {
    Pointer(100, 50, kRight);
    Pointer(100, 50, 0);
    PassTicks(8);
    EXPECT_EQ(TakeKeys(), Keys{});
    PassTicks(1);
    EXPECT_EQ(TakeKeys(), Keys{kBackspaceKey});
    EXPECT_EQ(ReadMouse(), (MouseReading{0, 100, 50}));
  });
}

// No ticks pass here; the move alone decides. A click is reported at the press position (100, 50)
// although the pointer is at (120, 60) by then, while a Backspace leaves only the live position to
// read.
TEST_F(MouseInput, MovementResolvesAPendingPressAtOnce) {
  const struct {
    const char* name;
    uint8_t button;
    bool released;
    MouseReading reading;
    Keys keys;
  } cases[] = {
      {"left released", kLeft, true, {kLeft, 100, 50}, {}},
      {"left dragged", kLeft, false, {kLeft, 100, 50}, {}},
      {"right dragged", kRight, false, {kRight, 100, 50}, {}},
      {"right released in place", kRight, true, {0, 120, 60}, {kBackspaceKey}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunWithMouse([&] {
      Pointer(100, 50, c.button);
      if (c.released) Pointer(100, 50, 0);
      Pointer(120, 60, c.released ? 0 : c.button);
      EXPECT_EQ(TakeKeys(), c.keys);
      EXPECT_EQ(ReadMouse(), c.reading);
    });
  }
}

// The release at (100, 50) matches the old press position but belongs to a click already reported.
// If it were remembered, the drag from (200, 120) would be taken for a right click released in
// place and give Backspace.
TEST_F(MouseInput, ReleaseInPlaceLeftFromAnEarlierClickNeverTurnsALaterDragIntoBackspace) {
  RunWithMouse([&] {
    Pointer(100, 50, kRight);
    Pointer(150, 50, kRight);  // dragged: a right click
    EXPECT_EQ(ReadMouse(), (MouseReading{kRight, 100, 50}));
    Pointer(100, 50, kRight);
    Pointer(100, 50, 0);  // released where it was pressed, with nothing pending
    Pointer(200, 120, 0);
    Pointer(200, 120, kRight);
    Pointer(210, 120, kRight);
    EXPECT_EQ(TakeKeys(), Keys{});
    EXPECT_EQ(ReadMouse(), (MouseReading{kRight, 200, 120}));
  });
}

// The tick count restarts at 0 at midnight. A press four ticks before the end of the day sees the
// count reach 4 after eight ticks, so a plain difference of the two counts would go wrong.
TEST_F(MouseInput, PressPendingAcrossMidnightResolvesAfterNineTicks) {
  Setting("TAVOLIN_START", "1995-09-01 23:59:59");
  const struct {
    uint8_t button;
    MouseReading reading;
    Keys keys;
  } cases[] = {{kLeft, {kLeft, 100, 50}, {}}, {kRight, {0, 100, 50}, {kBackspaceKey}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    RunWithMouse([&] {
      const auto ticks = [] { return pc::M().PeekD(bios::kTickCount); };
      // The bound keeps the loop from running on if the count never hits the wanted tick; the
      // assertion then leaves the body.
      for (int i = 0; i < 100 && ticks() != pc::kTicksPerDay - 4; ++i) PassTicks(1);
      ASSERT_EQ(ticks(), pc::kTicksPerDay - 4);
      Pointer(100, 50, c.button);
      Pointer(100, 50, 0);
      PassTicks(8);
      EXPECT_EQ(ticks(), 4u);
      EXPECT_EQ(ReadMouse().buttons, 0);
      PassTicks(1);
      EXPECT_EQ(TakeKeys(), c.keys);
      EXPECT_EQ(ReadMouse(), c.reading);
    });
  }
}

// While unhooked, 30 ticks go by without effect. One tick after hooking again is enough, so the
// wait is measured by elapsed time and not by counting calls of the hook.
TEST_F(MouseInput, UnhookedTimerResolvesNothing) {
  RunWithMouse([&] {
    Pointer(100, 50, kLeft);
    UnhookClickTimer();
    PassTicks(30);
    EXPECT_EQ(ReadMouse().buttons, 0);
    HookClickTimer();
    PassTicks(1);
    EXPECT_EQ(ReadMouse(), (MouseReading{kLeft, 100, 50}));
  });
}

// A plain function, because its address can be found again inside the std::function through
// target().
void MarkerExitProc() {}

TEST_F(MouseInput, WithoutADriverEveryOperationReturnsAtOnce) {
  Setting("TAVOLIN_MOUSE", "none");
  EXPECT_EQ(RunGraphics([] {
              const pc::FarPtr timer = rtl::GetIntVec(kTimerHook);
              const rtl::ExitProcedure runTime = rtl::ExitProc;
              // With the marker in place, any exit procedure chained by MouseInit would show. The
              // real one is put back below, before the program ends.
              rtl::ExitProc = MarkerExitProc;
              uint16_t buttons = 7;
              MouseInit(buttons);
              EXPECT_EQ(buttons, 0);
              EXPECT_EQ(MouseState.Present, 0);
              ASSERT_NE(rtl::ExitProc.target<void (*)()>(), nullptr);
              EXPECT_EQ(*rtl::ExitProc.target<void (*)()>(), &MarkerExitProc);
              rtl::ExitProc = runTime;

              HookClickTimer();
              EXPECT_EQ(rtl::GetIntVec(kTimerHook), timer);
              SetMouseRange(0, 0, 10, 10);
              SetMousePosition(5, 5);
              HideDriverCursor();
              // Press, release, press would give Enter if a driver were present.
              Pointer(100, 50, kLeft);
              Pointer(100, 50, 0);
              Pointer(100, 50, kLeft);
              PassTicks(10);
              EXPECT_EQ(TakeKeys(), Keys{});
              // Arbitrary values that must come back untouched: without a driver the read
              // functions do not write to their arguments.
              MouseReading r{5, 6, 7};
              GetMouseState(r.buttons, r.x, r.y);
              EXPECT_EQ(r, (MouseReading{5, 6, 7}));
              ReadMouseRaw(r.buttons, r.x, r.y);
              EXPECT_EQ(r, (MouseReading{5, 6, 7}));
              EXPECT_EQ(MouseButtons(), 0);

              PrepareSoftCursor();
              const std::vector<uint8_t> before = input_test::VisiblePlanes();
              DrawSoftCursor(100, 100);
              SoftCursorShow();
              EXPECT_FALSE(SoftCursorHide());
              InstallCursorMoveHandler();
              EXPECT_EQ(MouseState.CursorVisible, 0);
              EXPECT_EQ(MouseState.MoveHandlerInstalled, 0);
              EXPECT_EQ(input_test::VisiblePlanes(), before);
            }),
            0);
}

}  // namespace
