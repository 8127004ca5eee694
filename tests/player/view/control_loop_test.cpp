// The control loop's key table, row by row and in each form a row's key comes in, and the mouse
// with the status bar's buttons.

#include "player/view/control_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "player/show/film_loop.h"
#include "player/show/show_state.h"
#include "player/view/show_cursor.h"
#include "player/view/view_changes.h"
#include "tests/player/controls_fixture.h"
#include "tests/support/input_fixture.h"
#include "toolkit/services/lists/collection_kinds.h"
#include "toolkit/services/maths/view_math.h"

namespace {

using controls_test::FindText;
using controls_test::Place;
using controls_test::TextNow;
using namespace controls_test::keys;
using ui_test::keys::kEnter;
using ui_test::keys::kEsc;
using ui_test::keys::kIns;
using ui_test::PixelNow;

// A marker for the table, not a command: the test replaces it with ByteOf of the key before
// comparing.
constexpr uint8_t kLeavesWithItsKey = 0;
constexpr uint8_t kStaysThenX = 'x';  // the row stays on the frame; the 'x' typed after it leaves
// A pixel put into the frame window: a redraw clears it to the background's pixel value 0.
constexpr int kMarkerX = 300, kMarkerY = 100, kMarkerColour = 14, kBackground = 0;
// The middle one of three records, so that the outcomes differ in the film's position: 0 after
// going back, 2 after going forward or staying, 3 at the end of the show.
constexpr int kFilmRecords = 3, kCurrentRecord = 1;

// One row of the key table. The defaults describe a key that stays on the frame and redraws
// nothing, so a row names only what differs from that.
struct KeyRow {
  const char* name;
  std::vector<uint16_t> forms;  // the key, and the keys whose codes act alike
  // Shift is held for the whole of ControlFrame, so it also covers the keys in then and the
  // closing 'x'.
  bool shift = false;
  std::vector<uint16_t> then{};  // keys after it, before the 'x' (closing a dialog)
  uint8_t leaves = kStaysThenX;  // FrameCommand on return; kLeavesWithItsKey: the key's byte
  // Whether the marker pixel must be gone when the loop returns.
  bool redraws = false;
  // Runs once the frame and the film are open, before the marker is drawn and the keys are queued.
  std::function<void()> setup = [] {};
  std::function<void()> probe = [] {};  // 30 ms after the key
  std::function<void()> check = [] {};  // after the return
};

// A key word has the character in its low byte and the scan code in its high byte; keys without a
// character have a low byte of 0. So 0x8500 gives 0x85 and Char('x') gives 'x'. It is also why
// 0x4800 and 'H', which is 0x48, share a row.
uint8_t ByteOf(uint16_t key) { return uint8_t(key) != 0 ? uint8_t(key) : uint8_t(key >> 8); }

// Names go on in the order given, so the last one is the top of the stack.
void PushNames(std::initializer_list<const char*> names) {
  for (const char* name : names) player::GotoStack->Append(toolkit::NewHeapString(name));
}

void ExpectCursorAt(int x, int y) {
  EXPECT_EQ(player::CursorPos.X, x);
  EXPECT_EQ(player::CursorPos.Y, y);
}

// The arrow with its tip at (x, y): the white of its second and third rows, and the black
// outline beside them.
void ExpectArrowAt(int x, int y) {
  EXPECT_EQ(PixelNow(x + 1, y + 1), 15) << x << "," << y;
  EXPECT_EQ(PixelNow(x + 1, y + 2), 15) << x << "," << y;
  EXPECT_EQ(PixelNow(x + 2, y + 2), 15) << x << "," << y;
  EXPECT_EQ(PixelNow(x + 3, y + 2), 0) << x << "," << y;
}

// The view a frame starts with. Rows whose dialog is closed by Esc use it to show that nothing was
// taken over.
void ExpectViewUnchanged() {
  EXPECT_EQ(toolkit::ViewState.OriginX, 0);
  EXPECT_EQ(toolkit::ViewState.OriginY, 0);
  EXPECT_EQ(rtl::ToDouble(toolkit::ViewState.Scale), 1.0);
}

// Ending the show drops every stacked name and puts the film past its last record, so there is
// nothing left to read.
void ExpectEndOfShow() {
  EXPECT_EQ(player::GotoStack->Count(), 0);
  EXPECT_EQ(rtl::FilePos(player::FilmFile), kFilmRecords);
}

// Makes a probe that looks for the text in the given colour. Only the pointer is captured and the
// probe runs much later, so pass string literals.
std::function<void()> ShowsText(const char* utf8, int colour) {
  return [utf8, colour] { EXPECT_NE(FindText(pc::Utf8ToCp866(utf8), colour), (Place{-1, -1})) << utf8; };
}

std::vector<KeyRow> KeyTable() {
  return {
      {.name = "view reset",
       .forms = {kAltC, Char('.')},
       .redraws = true,
       .setup =
           [] {
             // Away from the defaults in every field, so that a reset which misses one is noticed.
             // The fixed-point scale counts in 256ths: 512 goes with 2.0, and 256 with the 1.0
             // expected below.
             toolkit::ViewState = {50, 60, 512, rtl::ToReal48(2.0)};
           },
       .check =
           [] {
             ExpectViewUnchanged();
             EXPECT_EQ(toolkit::ViewState.FixedScale, 256);
             // The scale shown on the status bar must follow the reset, not just the stored view.
             EXPECT_EQ(TextNow(265, 339, 8, 15), "   1.000");
           }},
      {.name = "home", .forms = {0x4700, Char('G')}, .leaves = 0x47, .setup = [] { PushNames({"S1.FRM", "S2.FRM"}); },
       .check = [] { EXPECT_EQ(player::GotoStack->Count(), 0); }},
      {.name = "cursor up",
       .forms = {0x4800, Char('H')},
       .probe = [] { ExpectArrowAt(150, 130); },
       .check =
           [] {
             // The cursor starts at (150, 150) and CursorStep is 20, so one step up ends at 150 -
             // 20 = 130.
             ExpectCursorAt(150, 130);
             // The vertical read-out grows upwards: 1.3 * 130 = 169, and 350 - 169 = 181.
             EXPECT_EQ(TextNow(467, 339, 8, 15), "     181");  // Trunc(350 - 1.3 * 130)
           }},
      {.name = "cursor left",
       .forms = {0x4B00, Char('K')},
       .probe = [] { ExpectArrowAt(130, 150); },
       .check =
           [] {
             ExpectCursorAt(130, 150);
             // Across, the read-out is simply the cursor's column while the origin is 0 and the
             // scale 1.
             EXPECT_EQ(TextNow(367, 339, 8, 15), "     130");
           }},
      {.name = "cursor right", .forms = {0x4D00, Char('M')}, .probe = [] { ExpectArrowAt(170, 150); },
       .check = [] { ExpectCursorAt(170, 150); }},
      {.name = "cursor down", .forms = {0x5000, Char('P')}, .probe = [] { ExpectArrowAt(150, 170); },
       .check = [] { ExpectCursorAt(150, 170); }},
      {.name = "scroll up", .forms = {0x4800, Char('H')}, .shift = true, .redraws = true,
       .check = [] { EXPECT_EQ(toolkit::ViewState.OriginY, 100); ExpectCursorAt(150, 150); }},
      {.name = "scroll left", .forms = {0x4B00, Char('K')}, .shift = true, .redraws = true,
       .check = [] { EXPECT_EQ(toolkit::ViewState.OriginX, -100); }},
      {.name = "scroll right", .forms = {0x4D00, Char('M')}, .shift = true, .redraws = true,
       .check = [] { EXPECT_EQ(toolkit::ViewState.OriginX, 100); }},
      {.name = "scroll down", .forms = {0x5000, Char('P')}, .shift = true, .redraws = true,
       .check = [] { EXPECT_EQ(toolkit::ViewState.OriginY, -100); }},
      {.name = "help", .forms = {kF1, Char(';')}, .then = {kEsc},
       .probe = ShowsText("F1              - помощь", 14)},
      {.name = "scale", .forms = {kF2, Char('<')}, .then = {kEsc}, .probe = ShowsText("Масштаб:", 14),
       .check = ExpectViewUnchanged},
      {.name = "scroll step", .forms = {kF3, Char('=')}, .then = {kEsc}, .probe = ShowsText("Шаг скроллинга:", 14),
       .check = [] { EXPECT_EQ(player::ScrollStep, 100); }},
      {.name = "map scale", .forms = {kF4, Char('>')}, .then = {kEsc}, .probe = ShowsText("Масштаб карты:", 14),
       .check = [] { EXPECT_EQ(rtl::ToDouble(player::MapScale), rtl::ToDouble(rtl::ToReal48(0.005))); }},
      {.name = "map", .forms = {kF5, Char('?')}, .then = {kEsc}, .redraws = true,
       .probe = [] { EXPECT_TRUE(player::MapMode); },
       .check =
           [] {
             // Esc leaves the map and not the frame: the mode is off, the frame has its own view
             // back, and it takes the 'x' to end the loop.
             EXPECT_FALSE(player::MapMode);
             ExpectViewUnchanged();
           }},
      {.name = "cursor step", .forms = {kF6, Char('@')}, .then = {kEsc}, .probe = ShowsText("Шаг курсора:", 14),
       .check = [] { EXPECT_EQ(player::CursorStep, 20); }},
      {.name = "redraw", .forms = {kF7, Char('A')}, .redraws = true},
      {.name = "activate", .forms = {kEnter, kSpace, kAltD}},
      {.name = "back", .forms = {kPgUp, Char('I')}, .leaves = player::kLeaveFrame,
       .check = [] { EXPECT_EQ(rtl::FilePos(player::FilmFile), kCurrentRecord - 1); }},
      {.name = "forward", .forms = {kPgDn, Char('Q')}, .leaves = player::kLeaveFrame,
       .check = [] { EXPECT_EQ(rtl::FilePos(player::FilmFile), kCurrentRecord + 1); }},
      {.name = "print", .forms = {kCtrlP, kAltQ}, .then = {kEsc}},  // Esc closes the method menu
      // The first method, both corners taken with Ins: nothing is printed, the frame is drawn
      // again and stays.
      {.name = "print ended by Ins", .forms = {kCtrlP, kAltQ}, .then = {kEnter, kIns, kIns}, .redraws = true},
      {.name = "end of the show", .forms = {kAltX, Char('-')}, .leaves = player::kEndShow,
       .setup = [] { PushNames({"S.FRM"}); }, .check = ExpectEndOfShow},
      {.name = "end of the show by D", .forms = {kF10, Char('D')}, .leaves = player::kEndShowD,
       .setup = [] { PushNames({"S.FRM"}); }, .check = ExpectEndOfShow},
      {.name = "esc without a branch", .forms = {kEsc}},
      {.name = "no action",
       .forms = {0x4A00, Char('J'), 0x4C00, Char('L'), 0x4E00, Char('N'), 0x4F00, Char('O')},
       .check = [] { ExpectCursorAt(150, 150); }},
      {.name = "any other key", .forms = {Char('x'), Char('z'), Char('1'), 0x8500}, .leaves = kLeavesWithItsKey},
  };
}

class ControlLoop : public controls_test::ControlsTest {};

// Each form of a key gets a show of its own, so nothing a key changes carries over to the next.
TEST_F(ControlLoop, EveryRowOfTheKeyTable) {
  for (const KeyRow& row : KeyTable()) {
    for (const uint16_t key : row.forms) {
      SCOPED_TRACE(std::string(row.name) + " with key " + std::to_string(key));
      EXPECT_EQ(RunShow([&] {
                  ShowFrame();
                  OpenFilm(std::vector<std::string>(kFilmRecords, "F.FRM"), kCurrentRecord);
                  row.setup();
                  // Drawn after the frame and the setup, so that only a redraw made by the loop
                  // itself can clear it.
                  graph::PutPixel(kMarkerX, kMarkerY, kMarkerColour);
                  // Shift is a state beside the key word: the scroll rows type the same codes as
                  // the cursor rows, and this alone tells them apart.
                  if (row.shift) controls_test::HoldShift();
                  ui_test::InputPlan plan;
                  // The probe belongs to the input plan and so runs inside ControlFrame, while a
                  // dialog or the map is still open.
                  plan.Key(key).Then(row.probe);
                  for (const uint16_t then : row.then) plan.Key(then);
                  // Queued for every row. A row that stays needs it to end the loop; one that
                  // leaves has returned by then, with its own command in FrameCommand instead of
                  // 'x'.
                  plan.Key(Char('x'));
                  player::ControlFrame();
                  if (row.shift) controls_test::LetShift();
                  EXPECT_EQ(player::FrameCommand, row.leaves == kLeavesWithItsKey ? ByteOf(key) : row.leaves);
                  EXPECT_EQ(PixelNow(kMarkerX, kMarkerY), row.redraws ? kBackground : kMarkerColour);
                  row.check();
                }),
                0);
    }
  }
}

// One use of the mouse, or of a key with the mouse resting on a button, and how the loop must end.
struct PointerCase {
  const char* name;
  std::function<void(ui_test::InputPlan&)> input;  // before the 'x'
  uint8_t leaves;
  int filmPosition;
};

// The mouse button held past the click timer's 9 ticks: one click at its press position.
void ClickAt(ui_test::InputPlan& plan, int x, int y) { plan.Click(x, y).Pause(600); }

// The back button covers x 541 to 572 and y 334 to 349, both ends included: its corners are
// clicked, then points one pixel outside at x 540, y 333 and x 573. With the mouse on back, even
// Space, Ctrl-P and PgDn go back, so the button wins over the key. PgUp is the exception: on
// forward it still goes back.
std::vector<PointerCase> PointerCases() {
  // The film already stands after the current record while its frame is shown, so kOn fits both
  // staying and going forward; the command in leaves tells the two apart.
  constexpr int kBack = kCurrentRecord - 1, kOn = kCurrentRecord + 1;
  return {
      {"click in the frame", [](auto& p) { ClickAt(p, 400, 200); }, kStaysThenX, kOn},
      {"click on back", [](auto& p) { ClickAt(p, 556, 341); }, player::kLeaveFrame, kBack},
      {"click on print", [](auto& p) { ClickAt(p, 589, 341); p.Key(kEsc); }, kStaysThenX, kOn},
      {"click on forward", [](auto& p) { ClickAt(p, 622, 341); }, player::kLeaveFrame, kOn},
      {"back's top-left corner", [](auto& p) { ClickAt(p, 541, 334); }, player::kLeaveFrame, kBack},
      {"back's bottom-right corner", [](auto& p) { ClickAt(p, 572, 349); }, player::kLeaveFrame, kBack},
      {"left of back", [](auto& p) { ClickAt(p, 540, 340); }, kStaysThenX, kOn},
      {"above back", [](auto& p) { ClickAt(p, 556, 333); }, kStaysThenX, kOn},
      {"between back and print", [](auto& p) { ClickAt(p, 573, 340); }, kStaysThenX, kOn},
      {"double click on forward", [](auto& p) { p.Click(622, 341).Click(622, 341); }, player::kLeaveFrame, kOn},
      {"Enter on forward", [](auto& p) { p.Move(622, 341).Key(kEnter); }, player::kLeaveFrame, kOn},
      {"Space on back", [](auto& p) { p.Move(556, 341).Key(kSpace); }, player::kLeaveFrame, kBack},
      {"Ctrl-P on back", [](auto& p) { p.Move(556, 341).Key(kCtrlP); }, player::kLeaveFrame, kBack},
      {"PgDn on back", [](auto& p) { p.Move(556, 341).Key(kPgDn); }, player::kLeaveFrame, kBack},
      {"PgUp on forward", [](auto& p) { p.Move(622, 341).Key(kPgUp); }, player::kLeaveFrame, kBack},
  };
}

TEST_F(ControlLoop, TheMouseAndTheStatusBarsButtons) {
  for (const PointerCase& c : PointerCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunShow([&] {
                ShowFrame();
                OpenFilm(std::vector<std::string>(kFilmRecords, "F.FRM"), kCurrentRecord);
                ui_test::InputPlan plan;
                c.input(plan);
                plan.Key(Char('x'));
                player::ControlFrame();
                EXPECT_EQ(player::FrameCommand, c.leaves);
                // A double click on forward must also end here at 2, having moved on by one record
                // and not two.
                EXPECT_EQ(rtl::FilePos(player::FilmFile), c.filmPosition);
              }),
              0);
  }
}

// The tip stays at the mouse position everywhere. Near the right or bottom edge the arrow's body
// is turned to the other side of the tip, so that it still fits on the screen.
TEST_F(ControlLoop, TheCursorFollowsTheMouseAndItsArrowTurnsAtTheEdges) {
  struct Case {
    int x, y;                // the mouse, the arrow's tip
    int whiteX, whiteY;      // inside the arrow drawn for that place
    int otherX, otherY;      // not white: where another arrow would be
  };
  // The arrow reaches 10 pixels across and 15 down from where it is drawn, hence the corner case:
  // 639 - 10 = 629 and 349 - 15 = 334. In the two edge cases the pixel that must not be white is
  // the one an unturned arrow would whiten, one right of the tip and one below.
  const Case cases[] = {
      {150, 150, 151, 151, 149, 151},  // normal
      {630, 100, 629, 101, 631, 101},  // right edge: pointing up and left, over x 620..630
      {100, 340, 101, 339, 101, 341},  // bottom edge: pointing down, over y 325..340
      {639, 349, 637, 347, 634, 347},  // corner: drawn from (629, 334)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(RunShow([&] {
                ShowFrame();
                OpenFilm({"F.FRM"}, 0);
                ui_test::InputPlan plan;
                // The pixels are looked at from within the plan, while the loop is still running
                // with its cursor on the screen.
                plan.Move(c.x, c.y).Then([&] {
                  ExpectCursorAt(c.x, c.y);
                  EXPECT_EQ(PixelNow(c.whiteX, c.whiteY), 15);
                  EXPECT_NE(PixelNow(c.otherX, c.otherY), 15);
                });
                plan.Key(Char('x'));
                player::ControlFrame();
              }),
              0);
  }
}

// A step that would cross an edge is shortened to end on it: 10 - 20 stops at 1, 625 + 20 at 639
// and 335 + 20 at 349. The lowest coordinate is 1, not 0, and a cursor already there stays.
TEST_F(ControlLoop, CursorKeysStopAtTheScreensEdges) {
  struct Case {
    int x, y;
    uint16_t key;
    int toX, toY;
  };
  const Case cases[] = {
      {150, 10, 0x4800, 150, 1},   {10, 150, 0x4B00, 1, 150},    {625, 150, 0x4D00, 639, 150},
      {150, 335, 0x5000, 150, 349}, {150, 1, 0x4800, 150, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " from " + std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(RunShow([&] {
                ShowFrame();
                OpenFilm({"F.FRM"}, 0);
                // The cursor and the mouse are put at the same place, so that the key's step is
                // the only movement the loop sees.
                player::CursorPos = {int16_t(c.x), int16_t(c.y), 0};
                input_test::Pointer(c.x, c.y, 0);
                ui_test::InputPlan plan;
                plan.Key(c.key).Then([&] { ExpectCursorAt(c.toX, c.toY); }).Key(Char('x'));
                player::ControlFrame();
                // Checked again after the return, since leaving the loop must not move the cursor.
                ExpectCursorAt(c.toX, c.toY);
              }),
              0);
  }
}

TEST_F(ControlLoop, ARedrawTakesAFiguresAnimationAwayWithoutALeftOverPixel) {
  // A square with a diagonal: corners and the diagonal's ends where two or three edges meet.
  EXPECT_EQ(RunShow([] {
              ShowFrame(
                  "colour 4\nfigure 100 100 0  200 100 0  200 200 0  100 200 0  edges 1-2 2-3 3-4 4-1 1-3\n"
                  "animate-figure 1 0 40 0  0 0 0  1 1 1  0 0 0  2\n");
              ui_test::InputPlan plan;
              // The 'x' redraws nothing, so the screen examined below is the one F7 left.
              plan.Key(kF7).Key(Char('x'));
              player::ControlFrame();
              // The area takes in the square from 100 to 200 with 10 pixels to spare above and at
              // the sides and 50 below. ASSERT stops at the first pixel left over instead of
              // reporting up to 19481 of them.
              for (int y = 90; y <= 250; ++y)
                for (int x = 90; x <= 210; ++x) ASSERT_EQ(PixelNow(x, y), 0) << x << "," << y;
            }),
            0);
}

}  // namespace
