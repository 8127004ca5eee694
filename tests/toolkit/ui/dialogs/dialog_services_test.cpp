// The drawing bracket, the input services and the handler sets.

#include "toolkit/ui/dialogs/dialog_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/textkit/crt.h"
#include "tests/support/ui_fixture.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/services/mouse/mouse_state.h"
#include "toolkit/services/mouse/soft_cursor.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/ui/dialogs/handler_sets.h"

namespace {

using namespace toolkit;
using ui_test::InputPlan;

struct DialogServices : ui_test::UiTest {};

// Failures in here are reported at this helper's lines, so the numbers in the message have to tell
// which call went wrong. The bounds used in this test differ from one another except for the whole
// screen, which is expected twice.
void ExpectViewport(int x1, int y1, int x2, int y2, bool clip) {
  const graph::ViewSettings v = graph::GetViewSettings();
  EXPECT_EQ(v.x1, x1);
  EXPECT_EQ(v.y1, y1);
  EXPECT_EQ(v.x2, x2);
  EXPECT_EQ(v.y2, y2);
  EXPECT_EQ(bool(v.clip), clip);
}

TEST_F(DialogServices, NestedBracketsGiveTheWholeScreenAndRestoreEachCallersViewportAndSettings) {
  EXPECT_EQ(RunUi([] {
              // These settings differ from the ones the bracket is expected to set, so a setting
              // left untouched by BeginDrawing shows inside the bracket and one left unrestored by
              // the last EndDrawing shows after it. The colour is compared after the end alone,
              // the write mode inside alone.
              graph::SetViewPort(10, 20, 300, 200, false);
              graph::SetColor(4);
              graph::SetWriteMode(graph::kXorMode);
              graph::SetLineStyle(graph::kDashedLine, 0, 3);
              graph::SetTextStyle(graph::kDefaultFont, graph::kVertical, 2);
              graph::SetTextJustify(graph::kRightText, graph::kBottomText);
              BeginDrawing();
              ExpectViewport(0, 0, 639, 349, true);
              EXPECT_FALSE(WriteModeIsXor());
              EXPECT_EQ(graph::GetLineSettings().style, graph::kSolidLine);
              EXPECT_EQ(graph::GetLineSettings().thickness, 1);
              EXPECT_EQ(graph::GetTextSettings().direction, graph::kHorizontal);
              EXPECT_EQ(graph::GetTextSettings().charSize, 1);
              EXPECT_EQ(graph::GetTextSettings().horiz, graph::kLeftText);
              EXPECT_EQ(graph::GetTextSettings().vert, graph::kTopText);
              // The viewport changes between the two BeginDrawing calls, so the two brackets have
              // different states to give back: the inner end must return 100,100 to 200,150 and
              // the outer one 10,20 to 300,200. A single saved state overwritten by the second
              // call would fail the last viewport check.
              graph::SetViewPort(100, 100, 200, 150, true);
              BeginDrawing();
              ExpectViewport(0, 0, 639, 349, true);
              EndDrawing();
              ExpectViewport(100, 100, 200, 150, true);
              EndDrawing();
              ExpectViewport(10, 20, 300, 200, false);
              EXPECT_EQ(graph::GetColor(), 4);
              EXPECT_EQ(graph::GetLineSettings().style, graph::kDashedLine);
              EXPECT_EQ(graph::GetTextSettings().direction, graph::kVertical);
              EXPECT_EQ(graph::GetTextSettings().horiz, graph::kRightText);
            }),
            0);
}

TEST_F(DialogServices, AnEndWithoutABracketRingsOnceAndStopsWithError7) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::string reached;
  const int code = RunUi([&] {
    BeginDrawing();
    EndDrawing();
    // The pair above is complete, so this call finds no open bracket. The program has to stop
    // inside it, which is why the assignment after it must not be reached and the string stays
    // empty.
    EndDrawing();
    reached = "after the end";
  });
  // Both captures end before the checks, because gtest prints its failure messages to standard
  // output and they would otherwise be swallowed. Comparing the whole output with one bell
  // character also shows that nothing else was printed.
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 7);
  EXPECT_EQ(out, "\a");
  EXPECT_NE(err.find("run-time error 7"), std::string::npos) << err;
  EXPECT_EQ(reached, "");
}

TEST_F(DialogServices, FlushInputDropsTheKeysAndWaitsUntilTheButtonIsReleased) {
  EXPECT_EQ(RunUi([] {
              const pc::Time start = pc::M().Now();
              InputPlan().Type("abc").Press(300, 100, 1).Pause(500).Release(300, 100);
              pc::M().Delay(450);  // the keys are in, the button is down
              FlushInput();
              // About 450 ms have passed when FlushInput is called. Emptying the key buffer alone
              // would return near that time, so a reading of 1000 ms or more proves that the call
              // waited for the release.
              EXPECT_GE(pc::ToMs(pc::M().Now() - start), 1000u);  // the release comes at 100 + 900 ms
              EXPECT_FALSE(textkit::KeyPressed());
              EXPECT_EQ(MouseButtons(), 0);
            }),
            0);
}

// What the handlers saw: their names in the order called, and the click position of each.
std::vector<std::string> gCalls;
// Handlers take no arguments, so the position comes from the global ClickPosition at the moment of
// the call.
void Note(const char* name) {
  gCalls.push_back(std::string(name) + "@" + std::to_string(ClickPosition.X) + "," +
                   std::to_string(ClickPosition.Y));
}

TEST_F(DialogServices, HandlersAreCalledForEveryMatchingEntryInListOrder) {
  EXPECT_EQ(RunUi([] {
              HandlerSet set;
              HandlerSetInit(set);
              EXPECT_FALSE(DispatchMouseArea(1, 10, 10, set));
              EXPECT_FALSE(DispatchKey(0, '+', set));
              // The last two numbers are a width and a height, and the far edge belongs to the
              // area: this one takes a click at 100,50 but not one at 101,25. The second area lies
              // inside it, so a click at 45,25 matches both and must call both in list order.
              const MouseAreaHandler big{0, 0, 100, 50, [] { Note("big"); }};
              const MouseAreaHandler small{40, 20, 10, 10, [] { Note("small"); }};
              set.MouseAreas.Add(&big, sizeof big);
              set.MouseAreas.Add(&small, sizeof small);
              AddKeyHandler('+', [] { Note("plus"); }, set);
              // The last member ties this handler to keys dispatched with 1 as the first argument.
              // The handler made by AddKeyHandler above answers to 0 and to 1 alike.
              const KeyHandler extendedOnly{'H', [] { Note("up"); }, 1};
              set.Keys.Add(&extendedOnly, sizeof extendedOnly);
              const FocusHandler enter2{2, [] { Note("enter2"); }}, leave2{2, [] { Note("leave2"); }};
              set.FocusEnter.Add(&enter2, sizeof enter2);
              set.FocusLeave.Add(&leave2, sizeof leave2);

              // The rows depend on their order. DispatchMouseArea stores the click position even
              // when no area matches, so after the miss at 101,25 the key and focus handlers below
              // report that position. Moving a mouse row changes what the later rows must expect.
              const struct {
                std::function<bool()> dispatch;
                bool called;
                std::vector<std::string> calls;
              } cases[] = {
                  {[&] { return DispatchMouseArea(1, 45, 25, set); }, true, {"big@45,25", "small@45,25"}},
                  {[&] { return DispatchMouseArea(1, 100, 50, set); }, true, {"big@100,50"}},
                  {[&] { return DispatchMouseArea(1, 101, 25, set); }, false, {}},
                  {[&] { return DispatchKey(0, '+', set); }, true, {"plus@101,25"}},
                  {[&] { return DispatchKey(1, '+', set); }, true, {"plus@101,25"}},
                  {[&] { return DispatchKey(0, 'H', set); }, false, {}},
                  {[&] { return DispatchKey(1, 'H', set); }, true, {"up@101,25"}},
                  {[&] { return FocusEntered(2, set); }, true, {"enter2@101,25"}},
                  {[&] { return FocusLeft(2, set); }, true, {"leave2@101,25"}},
                  {[&] { return FocusEntered(3, set); }, false, {}},
              };
              for (size_t i = 0; i < std::size(cases); ++i) {
                SCOPED_TRACE(i);
                // Note appends to a global list, so it is emptied before each row; a row that
                // calls nothing then compares with an empty list.
                gCalls.clear();
                EXPECT_EQ(cases[i].dispatch(), cases[i].called);
                EXPECT_EQ(gCalls, cases[i].calls);
              }
            }),
            0);
}

// The driver's handler while a handler runs, and what is installed afterwards.
pc::FarPtr gHandlerSeen = 1;
// Starts at 1, so the 0 expected later can come only from the handler having run and read the flag
// as cleared.
uint8_t gInstalledSeen = 1;

TEST_F(DialogServices, AHandlerRunsWithTheButtonHandlerOnTheDriverAndTheCursorHandlerComesBack) {
  EXPECT_EQ(RunUi([] {
              InstallCursorMoveHandler();
              EXPECT_EQ(pc::M().Shared().mouse.eventHandler, MouseState.MoveHandlerToken);
              EXPECT_EQ(pc::M().Shared().mouse.eventMask, 0x01);
              // The handler copies the driver's state into globals, since the swap can be seen
              // only while it runs. CallHandler has to put the button handler on the driver first
              // and reinstall the cursor handler after the return, which the checks below compare
              // from both sides.
              CallHandler([] {
                gHandlerSeen = pc::M().Shared().mouse.eventHandler;
                gInstalledSeen = MouseState.MoveHandlerInstalled;
              });
              EXPECT_EQ(gHandlerSeen, MouseState.ButtonHandlerToken);
              EXPECT_EQ(gInstalledSeen, 0);
              EXPECT_EQ(MouseState.MoveHandlerInstalled, 1);
              EXPECT_EQ(pc::M().Shared().mouse.eventHandler, MouseState.MoveHandlerToken);
              // Removing the cursor handler does not leave the driver without one: the button
              // handler returns with its own wider event mask.
              UninstallCursorMoveHandler();
              EXPECT_EQ(pc::M().Shared().mouse.eventHandler, MouseState.ButtonHandlerToken);
              EXPECT_EQ(pc::M().Shared().mouse.eventMask, 0x1F);
            }),
            0);
}

}  // namespace
