// Pick-list menus: the layout pixel by pixel, the keys, scrolling long lists, the mouse, and the
// screen given back.

#include "toolkit/ui/menus/graph_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "tests/support/ui_fixture.h"
#include "tests/toolkit/ui/menus/menu_fixture.h"
#include "toolkit/services/mouse/mouse_state.h"
#include "toolkit/services/mouse/soft_cursor.h"

namespace {

using namespace toolkit;
using namespace ui_test::keys;
using input_test::Pixel;
using input_test::VisiblePlanes;
using menu_test::AreaOf;
using menu_test::HighlightedRows;
using menu_test::ItemText;
using menu_test::Outcome;
using menu_test::ReadRows;
using menu_test::ShownRow;
using ui_test::InputPlan;
using ui_test::TextAt;

// The high byte is the scan code and the low byte the ASCII code, which is 0 for keys that type no
// character.
constexpr uint16_t kPgUp = 0x4900, kPgDn = 0x5100;

using MenuSetup = menu_test::MenuSetup;
using Plan = menu_test::MenuPlan;

// A menu of count items "Item 01"...
Outcome RunMenu(GraphMenu& m, int count, const Plan& plan, const MenuSetup& setup = {}) {
  // The menu stays open for the caller, who must still call MenuDone; the tests that draw it again
  // or check its saved background need it that way.
  return menu_test::RunMenu(m, menu_test::NumberedItems(count), setup, plan);
}

// For tests that need nothing from the menu after its run: it lives and is closed in here, so a
// probe may refer to it during the run but not afterwards.
Outcome RunMenuOnce(int count, const Plan& plan, const MenuSetup& setup = {}) {
  GraphMenu m;
  const Outcome o = RunMenu(m, count, plan, setup);
  MenuDone(m);
  return o;
}

// The rows of the running menu, read from a probe.
std::function<void()> Look(const GraphMenu& m, std::vector<ShownRow>& rows) {
  // Both references are held until the probe runs inside MenuRun, so the menu and the vector must
  // outlive the run. The area is worked out at that moment, from the layout as it then stands.
  return [&] { rows = ReadRows(VisiblePlanes(), AreaOf(m, 7)); };
}

// The rows show the items from `first` on (blank beyond the count) and only row `highlighted`
// is highlighted.
void ExpectRows(const std::vector<ShownRow>& rows, int first, int highlighted, int count) {
  // An empty vector means the probe never ran. ASSERT leaves just this helper; the calling test
  // goes on.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(HighlightedRows(rows), std::vector<int>{highlighted});
  for (size_t i = 0; i < rows.size(); ++i) {
    // Row 1 is element 0, so with first = 16 the tenth row must show item 25. An item past the
    // count must read as an empty text.
    const int item = first + int(i);
    EXPECT_EQ(rows[i].text, item <= count ? ItemText(item) : "") << "row " << i + 1;
  }
}

// The middle of row r's text.
int RowX(const GraphMenu& m) { return AreaOf(m, 0).x + 20; }
// Rows count from 1. With a pitch of 11, row 3 gives 2 * 11 + 4 = 26 pixels below the top of the
// area, which lies inside the row and not in the gap under it.
int RowY(const GraphMenu& m, int r) { return AreaOf(m, 0).y + (r - 1) * AreaOf(m, 0).pitch + 4; }

struct Menus : ui_test::UiTest {};

// Ties the computed sizes to absolute screen positions and then checks single pixels of a picture
// taken while the menu runs. A change to any margin, gap or colour of the menu is meant to show up
// here.
TEST_F(Menus, TheLayoutIsPixelExact) {
  EXPECT_EQ(RunUi(
                [] {
                  // A screen filled with colour 7 lets the black shadow, and the place where it
                  // ends, be told from the background.
                  graph::SetFillStyle(graph::kSolidFill, 7);
                  graph::Bar(0, 0, 639, 349);
                  GraphMenu m;
                  MenuInit(0, 0, "Colours", "Esc ends", m);
                  for (int i = 1; i <= 12; ++i) MenuAddItem(ItemText(i), m);
                  MenuDraw(m);
                  // The footer (64) is the widest text; with arrows and it wider than 64 - 30, 30
                  // more. Ten rows of 10 + 1; centred at ((639 - 94 - 24) div 2 - 10,
                  // (349 - 110 - 20) div 2 - 10).
                  EXPECT_EQ(m.Width, 94);
                  EXPECT_EQ(m.Height, 110);
                  EXPECT_EQ(m.RowHeight, 10);
                  EXPECT_EQ(m.VisibleRows, 10);
                  EXPECT_EQ(m.ScrollArrows, 1);
                  // The checks below use absolute coordinates, so a window in another place stops
                  // the test here instead of failing at one pixel after another.
                  ASSERT_EQ(m.X, 250);
                  ASSERT_EQ(m.Y, 99);
                  ui_test::Planes p;
                  // MenuRun does not return until a key ends it, so the probe and the Enter are
                  // queued beforehand. The probe comes first because the picture must show the
                  // menu still running.
                  InputPlan().Then([&] {
                    p = VisiblePlanes();
                    // Reviewed: the cyan menu with its yellow frame, the title and the footer cut
                    // into it between the scroll arrows, ten rows with the first highlighted in
                    // blue, the black shadow on the grey screen.
                    menu_test::ExpectPicture("menu");
                  }).Key(kEnter);
                  char key = 0;
                  uint16_t index = 0;
                  MenuRun(key, index, m);
                  // The far edges add the border to the inner size: 250 + 94 + 24 = 368 and 99 +
                  // 110 + 20 = 229.
                  const int x = 250, y = 99, right = 368, bottom = 229;
                  // Two diagonals are walked, from the bottom left and the top right corner. The
                  // shadow is 7 deep: (257, 236) is still black, and (258, 237) below is grey
                  // again.
                  for (int i = 1; i <= 7; ++i) {  // the shadow in the body's shadow colour
                    EXPECT_EQ(Pixel(p, x + i, bottom + i), 0);
                    EXPECT_EQ(Pixel(p, right + i, y + i), 0);
                  }
                  EXPECT_EQ(Pixel(p, x + 8, bottom + 8), 7);
                  EXPECT_EQ(Pixel(p, x, y + 20), 3);  // body: yellow frame on cyan
                  EXPECT_EQ(Pixel(p, x + 4, y + 20), 14);
                  EXPECT_EQ(Pixel(p, x + 4, y + 4), 3);
                  EXPECT_EQ(Pixel(p, x + 4, y + 5), 14);
                  EXPECT_EQ(Pixel(p, x + 10, bottom - 5), 14);
                  EXPECT_EQ(Pixel(p, right - 4, y + 50), 14);
                  EXPECT_EQ(Pixel(p, right - 4, y + 5), 14);  // the up arrow's gap ends at x - 9
                  EXPECT_EQ(Pixel(p, right - 9, y + 5), 3);
                  EXPECT_EQ(Pixel(p, right - 15, y + 2), 14);  // its tip and base
                  EXPECT_EQ(Pixel(p, right - 20, y + 7), 14);
                  EXPECT_EQ(Pixel(p, right - 10, y + 7), 14);
                  EXPECT_EQ(Pixel(p, right - 15, bottom - 2), 14);  // the down arrow
                  EXPECT_EQ(Pixel(p, right - 20, bottom - 7), 14);
                  EXPECT_EQ(Pixel(p, right - 9, bottom - 5), 3);
                  // Title and footer on their bars, centred on 309.
                  EXPECT_EQ(TextAt(p, 281, 100, 7, 0), "Colours");
                  EXPECT_EQ(Pixel(p, 281, 99), 3);
                  EXPECT_EQ(TextAt(p, 277, 222, 8, 0), "Esc ends");
                  // Rows from (262, 111), 11 apart: bars 10 high and 94 wide, row 1 highlighted.
                  EXPECT_EQ(TextAt(p, 262, 111, 7, 11), "Item 01");
                  EXPECT_EQ(Pixel(p, 262, 110), 1);
                  EXPECT_EQ(Pixel(p, 356, 119), 1);
                  EXPECT_EQ(Pixel(p, 357, 119), 3);
                  EXPECT_EQ(Pixel(p, 262, 120), 3);
                  EXPECT_EQ(TextAt(p, 262, 122, 7, 15), "Item 02");
                  EXPECT_EQ(Pixel(p, 262, 121), 3);
                  // Nine pitches below the first row: 111 + 9 * 11 = 210.
                  EXPECT_EQ(TextAt(p, 262, 210, 7, 15), "Item 10");
                  EXPECT_EQ(key, 13);
                  EXPECT_EQ(index, 1);
                  MenuDone(m);
                },
                true),
            0);
}

// In a case that fits together, first + highlighted - 1 is the item answered: 16 + 10 - 1 = 25
// after End on 25 items. The last key has to be one that ends the run, Enter or Esc, or MenuRun
// would go on waiting.
struct KeyCase {
  const char* name;
  int count;
  MenuSetup setup;
  std::vector<uint16_t> keys;  // then the rows are looked at, then the last key
  uint16_t last;
  int first, highlighted;  // the rows looked at: the item in row 1, the row highlighted
  Outcome expected;
};

TEST_F(Menus, KeysMoveTheHighlightAndScrollLongLists) {
  const MenuSetup blit = [](GraphMenu& m) { m.BlitScroll = 1; };
  const MenuSetup oneRow = [](GraphMenu& m) { m.VisibleRows = 1; };
  // The inner lambda copies s, since it is called after selection has returned.
  const auto selection = [](uint16_t s) { return [s](GraphMenu& m) { m.InitialSelection = s; }; };
  const uint16_t P = 0x1950, O = 0x184F, H = 0x2348, I = 0x1749, Q = 0x1051, G = 0x2247;
  // A list scrolls when the highlight would leave the ten rows. Nine Downs reach row 10, and the
  // tenth shows items 2 to 11. From End, nine Ups reach row 1 at item 16, and the tenth brings in
  // item 15. An initial selection of 15 becomes the bottom row, so the first item shown is 15 - 10
  // + 1 = 6.
  const std::vector<KeyCase> cases = {
      {"Down on the last of 3 is ignored", 3, {}, {kDown, kDown, kDown}, kEnter, 1, 3, {13, 3}},
      {"End shows 16 to 25 with 25 highlighted", 25, {}, {kEnd}, kEnter, 16, 10, {13, 25}},
      {"Home goes back to 1 to 10", 25, {}, {kEnd, kHome}, kEnter, 1, 1, {13, 1}},
      {"P typed moves down", 25, {}, {P}, kEnter, 1, 2, {13, 2}},
      {"O, H, I and G typed act as End, Up, PgUp and Home", 25, {}, {O, H, I}, kEnter, 16, 1, {13, 16}},
      {"G typed", 25, {}, {O, G}, kEnter, 1, 1, {13, 1}},
      {"Q typed pages down", 25, {}, {Q}, kEnter, 1, 10, {13, 10}},
      {"Down on the last row brings the next item in", 25, {}, std::vector<uint16_t>(10, kDown), kEnter, 2, 10,
       {13, 11}},
      {"Up on the first row brings the item above in", 25, {}, {kEnd, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp},
       kEnter, 15, 1, {13, 15}},
      {"PgDn goes to the last row, then pages, the last page ending at the last item", 25, {},
       {kPgDn, kPgDn, kPgDn}, kEnter, 16, 10, {13, 25}},
      {"PgUp goes to the first row, then a page up", 25, {}, {kEnd, kPgUp, kPgUp}, kEnter, 6, 1, {13, 6}},
      {"Up on the first item is ignored", 25, {}, {kUp, kPgUp, kHome}, kEnter, 1, 1, {13, 1}},
      {"End on the last page is ignored", 25, {}, {kEnd, kEnd}, kEnter, 16, 10, {13, 25}},
      {"Esc answers the highlighted item", 25, {}, {kDown, kDown}, kEsc, 1, 3, {27, 3}},
      {"an initial selection below the first page", 25, selection(15), {}, kEnter, 6, 10, {13, 15}},
      {"initial selection 0 counts as 1", 25, selection(0), {}, kEnter, 1, 1, {13, 1}},
      {"an initial selection above the count starts at 1", 5, selection(9), {}, kEnter, 1, 1, {13, 1}},
      {"one row shows each item scrolled in", 3, oneRow, {kDown, kDown, kUp}, kEnter, 2, 1, {13, 2}},
      {"moving pixels: down past the last row", 12, blit, std::vector<uint16_t>(11, kDown), kEnter, 3, 10, {13, 12}},
      {"moving pixels: up past the first row", 12, blit, {kEnd, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp},
       kEnter, 2, 1, {13, 2}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunUi(
                  [&] {
                    std::vector<ShownRow> rows;
                    const Outcome o = RunMenuOnce(
                        c.count,
                        [&](InputPlan& in, GraphMenu& m) {
                          // The order matters: the probe sits between the movement keys and the
                          // last key, so it sees the screen they led to before the run ends.
                          for (const uint16_t k : c.keys) in.Key(k);
                          in.Then(Look(m, rows)).Key(c.last);
                        },
                        c.setup);
                    EXPECT_EQ(o, c.expected);
                    ExpectRows(rows, c.first, c.highlighted, c.count);
                  },
                  true),
              0);
  }
}

TEST_F(Menus, ScrollingByMovingPixelsLeavesTheScreenAsRedrawingDoes) {
  // Both walks scroll a list of 14 in ten rows. Of 13 Downs, nine reach row 10 and four scroll,
  // ending with 5 to 14 shown. After End, nine Ups reach row 1 and two more scroll up to item 3.
  const std::vector<std::vector<uint16_t>> walks = {
      std::vector<uint16_t>(13, kDown),
      {kEnd, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp},
  };
  for (const auto& walk : walks) {
    std::vector<ui_test::Planes> screens;
    // The same walk runs with BlitScroll off and then on, and each run adds one picture, so the
    // two can be compared whole.
    for (const uint8_t blit : {0, 1}) {
      EXPECT_EQ(RunUi(
                    [&] {
                      RunMenuOnce(
                          14,
                          [&](InputPlan& in, GraphMenu&) {
                            for (const uint16_t k : walk) in.Key(k);
                            in.Then([&] { screens.push_back(VisiblePlanes()); }).Key(kEsc);
                          },
                          [&](GraphMenu& m) { m.BlitScroll = blit; });
                    },
                    true),
                0);
    }
    // A probe that did not run would leave fewer pictures, and the indexing below would go past
    // the end.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(screens[0] == screens[1]);
  }
}

TEST_F(Menus, AMenuDrawnAgainShowsItsRows) {
  EXPECT_EQ(RunUi(
                [] {
                  GraphMenu m;
                  RunMenu(m, 4, [](InputPlan& in, GraphMenu&) { in.Key(kEsc); });  // row 1 plain last
                  // Row 1 was highlighted in the first run and must now be plain, with row 2
                  // highlighted. There is no MenuInit or MenuDone in between, so the second
                  // MenuDraw works on whatever the first run left in the menu.
                  m.InitialSelection = 2;
                  MenuDraw(m);
                  std::vector<ShownRow> rows;
                  InputPlan().Then(Look(m, rows)).Key(kEnter);
                  char key = 0;
                  uint16_t index = 0;
                  MenuRun(key, index, m);
                  ExpectRows(rows, 1, 2, 4);
                  MenuDone(m);
                },
                true),
            0);
}

// The plan is given the menu because click positions depend on its layout. The rows are not read
// here: a closing Esc answers the highlighted item, so the outcome alone tells where a click moved
// the highlight.
struct ClickCase {
  const char* name;
  int count;
  MenuSetup setup;
  Plan plan;
  Outcome expected;
};

TEST_F(Menus, ClicksBecomeKeys) {
  // Ten rows for three items leave rows 4 to 10 blank, so the click on row 6 hits a row without an
  // item. The plain Esc that follows still answers item 1.
  const MenuSetup tenRows = [](GraphMenu& m) { m.VisibleRows = 10; };
  // Starting on item 12 of 12 leaves room to move up, so one step from the title band gives 11.
  const MenuSetup atTheEnd = [](GraphMenu& m) { m.InitialSelection = 12; };
  const std::vector<ClickCase> cases = {
      {"a click on the highlighted row is Enter", 5, {},
       [](InputPlan& in, GraphMenu& m) { in.Click(RowX(m), RowY(m, 1)); }, {13, 1}},
      {"a click on another row moves the highlight", 5, {},
       [](InputPlan& in, GraphMenu& m) { in.Click(RowX(m), RowY(m, 3)).Key(kEsc); }, {27, 3}},
      {"and a second click there is Enter", 5, {},
       [](InputPlan& in, GraphMenu& m) { in.Click(RowX(m), RowY(m, 3)).Click(RowX(m), RowY(m, 3)); }, {13, 3}},
      {"a blank row below the last item does nothing", 3, tenRows,
       [](InputPlan& in, GraphMenu& m) { in.Click(RowX(m), RowY(m, 6)).Key(kEsc); }, {27, 1}},
      {"a right click is Esc", 5, {}, [](InputPlan& in, GraphMenu& m) { in.Click(RowX(m), RowY(m, 3), 2); },
       {27, 1}},
      {"a click outside is Esc", 5, {}, [](InputPlan& in, GraphMenu& m) { in.Click(m.X - 1, RowY(m, 3)); }, {27, 1}},
      {"the window's edge counts as inside", 5, {},
       [](InputPlan& in, GraphMenu& m) { in.Click(m.X, RowY(m, 3)).Key(kEsc); }, {27, 3}},
      // One click, handed in as the pending event: a button held in a band goes on scrolling.
      {"a click in the title band is Up", 12, atTheEnd,
       [](InputPlan& in, GraphMenu& m) {
         m.PendingMouse = {1, int16_t(RowX(m)), int16_t(m.Y + 3), 1};
         in.Key(kEsc);
       },
       {27, 11}},
      {"a click in the footer band is Down", 12, {},
       [](InputPlan& in, GraphMenu& m) {
         m.PendingMouse = {1, int16_t(RowX(m)), int16_t(m.Y + m.Height + m.ExtraHeight - 3), 1};
         in.Key(kEsc);
       },
       {27, 2}},
      {"holding the button in the footer band keeps scrolling", 25, {},
       [](InputPlan& in, GraphMenu& m) {
         // The pause must be long enough for the 24 steps from item 1 to 25. Further steps do no
         // harm, because Down on the last item is ignored, so the result does not hang on the
         // exact repeat rate.
         in.Press(RowX(m), m.Y + m.Height + m.ExtraHeight - 3, 1).Pause(2000).Release(300, 340).Key(kEsc);
       },
       {27, 25}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunUi([&] { EXPECT_EQ(RunMenuOnce(c.count, c.plan, c.setup), c.expected); }), 0);
  }
}

TEST_F(Menus, WhileARunLastsTheCursorHandlerHasTheDriverAndTheMouseStartsOnTheHighlightedRow) {
  EXPECT_EQ(RunUi([] {
              pc::FarPtr handler = 0;
              int16_t x = 0, y = 0, wantX = 0, wantY = 0;
              RunMenuOnce(
                  25,
                  [&](InputPlan& in, GraphMenu& m) {
                    // The middle of the window, and a point inside row 3: half the border, two
                    // rows down, then 4 pixels. With the sizes of the layout test that would be
                    // (309, 99 + 10 + 22 + 4 = 135).
                    wantX = int16_t(m.X + (m.Width + m.ExtraWidth) / 2);
                    wantY = int16_t(m.Y + m.ExtraHeight / 2 + 2 * (m.RowHeight + m.RowGap) + 4);
                    // Read from inside the run, because the handler is exchanged again when the
                    // run ends.
                    in.Then([&] {
                      handler = pc::M().Shared().mouse.eventHandler;
                      uint16_t buttons = 0;
                      ReadMouseRaw(buttons, x, y);
                    });
                    in.Key(kEnter);
                  },
                  [](GraphMenu& m) { m.InitialSelection = 3; });
              EXPECT_EQ(handler, MouseState.MoveHandlerToken);
              EXPECT_EQ(x, wantX);
              EXPECT_EQ(y, wantY);
              // After the run the button handler is back with the driver, and no stray key is left
              // over from the mouse for whoever reads the keyboard next.
              EXPECT_EQ(MouseState.MoveHandlerInstalled, 0);
              EXPECT_EQ(pc::M().Shared().mouse.eventHandler, MouseState.ButtonHandlerToken);
              EXPECT_TRUE(input_test::TakeKeys().empty());
            }),
            0);
}

TEST_F(Menus, DoneGivesTheScreenBackByteForByte) {
  for (const bool inFile : {false, true}) {
    SCOPED_TRACE(inFile ? "file" : "heap");
    EXPECT_EQ(RunUi([&] {
                // With little heap left the saved background has to go to a file; the check of
                // FileName below proves that each pass took the way it names.
                if (inFile) ui_test::ExhaustHeap(2000);
                // On noise, a pixel that is not restored or lands in the wrong place shows up,
                // which a plain screen could hide.
                input_test::FillPlanesWithNoise(5);
                const ui_test::Planes before = VisiblePlanes();
                GraphMenu m;
                const Outcome o = RunMenu(m, 25, [](InputPlan& in, GraphMenu& menu) {
                  in.Move(20, 20).Key(kDown).Key(kEnd).Click(RowX(menu), RowY(menu, 4)).Key(kEnter);
                });
                // Down goes to item 2, End shows 16 to 25, and the click on row 4 highlights 16 +
                // 3 = 19, which Enter answers. The extra parentheses keep the macro from splitting
                // the braces at the comma.
                EXPECT_EQ(o, (Outcome{13, 19}));
                // Checked before MenuDone, which gives the background back.
                EXPECT_EQ(m.BackgroundSaved, 1);
                EXPECT_EQ(m.Background.FileName.empty(), !inFile);
                MenuDone(m);
                EXPECT_EQ(VisiblePlanes(), before);
              }),
              0);
  }
}

}  // namespace
