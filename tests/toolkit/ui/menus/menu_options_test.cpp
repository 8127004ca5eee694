// The menu's options that no caller of the system sets: check marks, own colours, sideways
// scrolling, the remembered position, rows drawn by MenuDraw, a pending mouse event, handlers,
// and the window's own settings.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "tests/support/ui_fixture.h"
#include "tests/toolkit/ui/menus/menu_fixture.h"
#include "toolkit/services/mouse/soft_cursor.h"
#include "toolkit/ui/menus/graph_menu.h"

namespace {

using namespace toolkit;
using namespace ui_test::keys;
using input_test::Pixel;
using input_test::VisiblePlanes;
using menu_test::AreaOf;
using menu_test::Outcome;
using menu_test::ReadRows;
using menu_test::ShownRow;
using ui_test::InputPlan;

constexpr uint16_t kSpace = 0x3920, kPlus = 0x0D2B, kMinus = 0x0C2D;

// Not centred unless set up so.
Outcome RunMenu(GraphMenu& m, const std::vector<std::string>& items, const menu_test::MenuSetup& setup,
                const menu_test::MenuPlan& plan) {
  return menu_test::RunMenu(
      m, items,
      [&](GraphMenu& menu) {
        menu.Centre = 0;
        if (setup) setup(menu);
      },
      plan);
}

std::vector<ShownRow> RowsNow(const GraphMenu& m, int chars) { return ReadRows(VisiblePlanes(), AreaOf(m, chars)); }

int RowY(const GraphMenu& m, int r) { return AreaOf(m, 0).y + (r - 1) * AreaOf(m, 0).pitch; }

const std::vector<std::string> kThree = menu_test::NumberedItems(3);

struct MenuOptions : ui_test::UiTest {};

TEST_F(MenuOptions, CheckMarksAreShownAndChangedBySpacePlusAndMinusInMode1Only) {
  const struct {
    const char* name;
    uint8_t mode;
    std::vector<uint16_t> keys;
    std::vector<bool> checked;
  } cases[] = {
      {"Space flips the highlighted item", 1, {kSpace, kDown, kSpace, kSpace}, {true, false, false}},
      {"+ checks every item", 1, {kPlus}, {true, true, true}},
      {"- unchecks every item", 1, {kPlus, kMinus}, {false, false, false}},
      {"mode 2 only shows them", 2, {kSpace, kPlus}, {false, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunUi(
                  [&] {
                    GraphMenu m;
                    ui_test::Planes seen;
                    RunMenu(
                        m, kThree,
                        [&](GraphMenu& menu) {
                          menu.MarkerMode = c.mode;
                          SetMenuItemChecked(2, c.mode == 2, menu);
                        },
                        [&](InputPlan& in, GraphMenu&) {
                          for (const uint16_t k : c.keys) in.Key(k);
                          in.Then([&] { seen = VisiblePlanes(); }).Key(kEnter);
                        });
                    EXPECT_EQ(m.Width, 64);  // the widest text and a marker
                    const menu_test::RowArea a = AreaOf(m, 8);
                    for (uint16_t n = 1; n <= 3; ++n) {
                      EXPECT_EQ(MenuItemChecked(n, m), c.checked[n - 1]) << n;
                      const int y = a.y + (n - 1) * a.pitch;
                      const int colour = Pixel(seen, a.x, y - 1) == a.highlight.Fill ? a.highlight.Colour : a.item.Colour;
                      EXPECT_EQ(ui_test::ShowsText(seen, a.x, y, "\x04", colour), c.checked[n - 1]) << n;
                      EXPECT_TRUE(ui_test::ShowsText(seen, a.x + 8, y, "Item 0" + std::to_string(n), colour)) << n;
                    }
                    MenuDone(m);
                  },
                  true),
              0);
  }
}

TEST_F(MenuOptions, AnItemWithItsOwnColourIsUnderlined) {
  EXPECT_EQ(RunUi(
                [] {
                  GraphMenu m;
                  ui_test::Planes seen;
                  RunMenu(
                      m, kThree,
                      [](GraphMenu& menu) {
                        SetMenuItemColour(2, 12, menu);
                        SetMenuItemColour(9, 12, menu);  // no such item
                      },
                      [&](InputPlan& in, GraphMenu&) { in.Then([&] { seen = VisiblePlanes(); }).Key(kEnter); });
                  const int x = AreaOf(m, 0).x, y = RowY(m, 2);
                  for (int k = x; k <= x + 56; ++k) ASSERT_EQ(Pixel(seen, k, y + 8), 12) << k;
                  EXPECT_EQ(Pixel(seen, x + 57, y + 8), m.ItemColours.Fill);
                  EXPECT_EQ(Pixel(seen, x + 3, RowY(m, 3) + 8), m.ItemColours.Fill);
                  EXPECT_EQ(m.ItemCount, 3);
                  MenuDone(m);
                },
                true),
            0);
}

TEST_F(MenuOptions, AFixedWidthCutsLongTextsAndLeftAndRightScrollTheHighlightedOne) {
  EXPECT_EQ(RunUi(
                [] {
                  GraphMenu m;
                  std::vector<std::vector<ShownRow>> seen;
                  const auto look = [&] { seen.push_back(RowsNow(m, 6)); };
                  RunMenu(
                      m, {"abcdefghij", "xy"}, [](GraphMenu& menu) { menu.FixedWidth = 48; },
                      [&](InputPlan& in, GraphMenu&) {
                        in.Key(kRight).Then(look);
                        for (int i = 0; i < 6; ++i) in.Key(kRight);
                        in.Then(look).Key(kLeft).Then(look).Key(kDown).Then(look).Key(kRight).Then(look).Key(kEsc);
                      });
                  EXPECT_EQ(m.Width, 48);
                  const std::vector<std::vector<ShownRow>> expected = {
                      {{"bcdef", true}, {"xy", false}},
                      {{"fghij", true}, {"xy", false}},  // the last character in view, no further
                      {{"efghi", true}, {"xy", false}},
                      {{"abcde", false}, {"xy", true}},  // Down goes back to the start
                      {{"abcde", false}, {"xy", true}},  // a short text does not move
                  };
                  EXPECT_EQ(seen, expected);
                  MenuDone(m);
                },
                true),
            0);
}

TEST_F(MenuOptions, AFixedWidthWidensShortTextsOnlyWhenForced) {
  EXPECT_EQ(RunUi(
                [] {
                  for (const uint8_t force : {0, 1}) {
                    GraphMenu m;
                    RunMenu(
                        m, {"ab"},
                        [&](GraphMenu& menu) {
                          menu.FixedWidth = 48;
                          menu.ForceFixedWidth = force;
                        },
                        [](InputPlan& in, GraphMenu&) { in.Key(kEnter); });
                    EXPECT_EQ(m.Width, force ? 48 : 32);
                    MenuDone(m);
                  }
                },
                true),
            0);
}

TEST_F(MenuOptions, ARememberedPositionStartsTheNextRunWhereTheLastEndedWithItsRows) {
  EXPECT_EQ(RunUi(
                [] {
                  const std::vector<std::string> items = menu_test::NumberedItems(25);
                  GraphMenu m;
                  const Outcome first = RunMenu(m, items, [](GraphMenu& menu) { menu.RememberPosition = 1; },
                                            [](InputPlan& in, GraphMenu&) { in.Key(kEnd).Key(kUp).Key(kEsc); });
                  EXPECT_EQ(first, (Outcome{27, 24}));
                  EXPECT_EQ(m.Remembered.Valid, 1);
                  EXPECT_EQ(m.Remembered.Row, 9);
                  EXPECT_EQ(m.Remembered.Top, 16);
                  std::vector<ShownRow> between = RowsNow(m, 7), during;
                  InputPlan().Then([&] { during = RowsNow(m, 7); }).Key(kEnter);
                  Outcome second;
                  MenuRun(second.key, second.index, m);
                  EXPECT_EQ(second, (Outcome{13, 24}));
                  for (const auto* rows : {&between, &during}) {
                    ASSERT_EQ(rows->size(), 10u);
                    for (size_t r = 0; r < 10; ++r)
                      EXPECT_EQ((*rows)[r], (ShownRow{items[15 + r], r == 8})) << r;
                  }
                  MenuDone(m);
                },
                true),
            0);
}

TEST_F(MenuOptions, RowsDrawnByMenuDrawAreNotRedrawnAndTheMouseStaysWhereItIs) {
  EXPECT_EQ(RunUi([] {
              GraphMenu m;
              std::vector<ShownRow> drawn;
              int16_t x = 0, y = 0;
              const Outcome o = RunMenu(
                  m, kThree,
                  [](GraphMenu& menu) {
                    menu.DrawRowsInDraw = 1;
                    menu.InitialSelection = 2;
                  },
                  [&](InputPlan& in, GraphMenu& menu) {
                    drawn = RowsNow(menu, 7);
                    in.Then([&] {
                      uint16_t buttons = 0;
                      ReadMouseRaw(buttons, x, y);
                    });
                    in.Key(kEnter);
                  });
              EXPECT_EQ(drawn, (std::vector<ShownRow>{{"Item 01", false}, {"Item 02", true}, {"Item 03", false}}));
              EXPECT_EQ(x, 630);
              EXPECT_EQ(y, 5);
              EXPECT_EQ(o, (Outcome{13, 2}));
              MenuDone(m);
            }),
            0);
}

TEST_F(MenuOptions, APendingMouseEventIsTakenOnce) {
  EXPECT_EQ(RunUi([] {
              GraphMenu m;
              const Outcome o = RunMenu(
                  m, kThree,
                  [](GraphMenu& menu) {
                    menu.PendingMouse = {1, int16_t(menu.X + 40), 0, 1};
                  },
                  [](InputPlan& in, GraphMenu& menu) {
                    menu.PendingMouse.Y = int16_t(RowY(menu, 3) + 4);
                    in.Key(kEsc);
                  });
              EXPECT_EQ(o, (Outcome{27, 3}));
              EXPECT_EQ(m.PendingMouse.Set, 0);
              MenuDone(m);
            }),
            0);
}

// What the handlers saw and do.
struct HandlerLog {
  int calls = 0;
  uint16_t activeSeen = 0;
  uint8_t setContinue = 0;
  bool endRun = false;
  std::string newText;
} gLog;

void CountingHandler() {
  ++gLog.calls;
  gLog.activeSeen = MenuActiveIndex;
  HandlerContinue = gLog.setContinue;
  if (gLog.endRun) MenuActiveIndex = 0;
  if (!gLog.newText.empty() && MenuItemPtr) MenuItemPtr->Text = gLog.newText;
}

TEST_F(MenuOptions, HandlersTakeKeysClicksAndEnterAndMayEndTheRun) {
  using SetHandlers = std::function<void(HandlerSet&, GraphMenu&)>;
  const SetHandlers onKeyX = [](HandlerSet& set, GraphMenu&) { AddKeyHandler('x', CountingHandler, set); };
  const SetHandlers onDownLetter = [](HandlerSet& set, GraphMenu&) { AddKeyHandler('P', CountingHandler, set); };
  const SetHandlers onRow2 = [](HandlerSet& set, GraphMenu& m) {
    const MouseAreaHandler area{int16_t(m.X), int16_t(RowY(m, 2)), 60, 5, CountingHandler};
    set.MouseAreas.Add(&area, sizeof area);
  };
  const SetHandlers onEnter2 = [](HandlerSet& set, GraphMenu&) {
    const FocusHandler entry{2, CountingHandler};
    set.FocusEnter.Add(&entry, sizeof entry);
  };
  const struct {
    const char* name;
    SetHandlers handlers;
    uint8_t setContinue;
    bool endRun;
    const char* newText;
    std::function<void(InputPlan&, GraphMenu&)> plan;
    Outcome expected;
    int calls;
    std::string item2;
  } cases[] = {
      {"a key handler takes its key", onKeyX, 0, false, "",
       [](InputPlan& in, GraphMenu&) { in.Key(kDown).Type("x").Key(kEnter); }, {13, 2}, 1, "Item 02"},
      {"a key it takes does nothing more", onDownLetter, 0, false, "",
       [](InputPlan& in, GraphMenu&) { in.Key(kDown).Key(kEnter); }, {13, 1}, 1, "Item 02"},
      {"a key handler may end the run as Enter", onKeyX, 0, true, "",
       [](InputPlan& in, GraphMenu&) { in.Key(kDown).Type("x"); }, {13, 2}, 1, "Item 02"},
      {"a mouse area takes its click", onRow2, 0, false, "",
       [](InputPlan& in, GraphMenu& m) { in.Click(m.X + 30, RowY(m, 2) + 3).Key(kEsc); }, {27, 1}, 1, "Item 02"},
      {"or lets the menu act on it too", onRow2, 1, false, "",
       [](InputPlan& in, GraphMenu& m) { in.Click(m.X + 30, RowY(m, 2) + 3).Key(kEsc); }, {27, 2}, 1, "Item 02"},
      {"an item's focus-enter handler changes it and the run goes on", onEnter2, 0, false, "Changed",
       [](InputPlan& in, GraphMenu&) { in.Key(kDown).Key(kEnter).Key(kEnter).Key(kEsc); }, {27, 2}, 2, "Changed"},
      {"Enter on an item without one ends the run", onEnter2, 0, false, "",
       [](InputPlan& in, GraphMenu&) { in.Key(kEnter); }, {13, 1}, 0, "Item 02"},
      {"a focus-enter handler may end the run", onEnter2, 0, true, "",
       [](InputPlan& in, GraphMenu&) { in.Key(kDown).Key(kEnter); }, {13, 2}, 1, "Item 02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunUi([&] {
                gLog = HandlerLog{};
                gLog.setContinue = c.setContinue;
                gLog.endRun = c.endRun;
                gLog.newText = c.newText;
                GraphMenu m;
                HandlerSet set;
                const Outcome o = RunMenu(m, kThree, {}, [&](InputPlan& in, GraphMenu& menu) {
                  c.handlers(set, menu);
                  SetMenuHandlers(&set, menu);
                  c.plan(in, menu);
                });
                EXPECT_EQ(o, c.expected);
                EXPECT_EQ(gLog.calls, c.calls);
                EXPECT_EQ(MenuItemAt(2, m).Text.view(), c.item2);
                EXPECT_EQ(MenuItemPtr, nullptr);
                MenuDone(m);
                HandlerSetInit(set);
              }),
              0);
  }
}

TEST_F(MenuOptions, TheWindowsOwnSettingsPlaceAndDrawIt) {
  const struct {
    const char* name;
    std::function<void(GraphMenu&)> setup;
    int x, y, width, height, rowHeight;
    std::vector<std::pair<int, int>> pixelsFromCorner;  // (dx, dy) in the frame colour
    std::vector<std::pair<int, int>> bodyFromCorner;    // (dx, dy) in the body fill
  } cases[] = {
      {"the defaults, not centred", {}, 100, 100, 56, 33, 10, {{4, 5}, {4, 48}}, {{4, 4}, {6, 7}}},
      {"a double frame", [](GraphMenu& m) { m.DoubleFrame = 1; }, 100, 100, 56, 33, 10, {{4, 5}, {6, 7}}, {{5, 6}}},
      {"more line spacing", [](GraphMenu& m) { m.LineSpacing = 6; }, 100, 100, 56, 45, 14, {{4, 7}}, {{4, 6}}},
      {"wider margins", [](GraphMenu& m) { m.ExtraWidth = 40, m.ExtraHeight = 30; }, 100, 100, 56, 33, 10,
       {{4, 5}, {92, 5}}, {{4, 4}}},
      {"centred", [](GraphMenu& m) { m.Centre = 1; }, 269, 138, 56, 33, 10, {{4, 5}}, {{4, 4}}},
      {"text of size 2", [](GraphMenu& m) { m.CharSize = 2; }, 100, 100, 112, 57, 18, {{4, 9}}, {{4, 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunUi(
                  [&] {
                    GraphMenu m;
                    RunMenu(m, kThree, c.setup, [](InputPlan& in, GraphMenu&) { in.Key(kEnter); });
                    EXPECT_EQ(m.X, c.x);
                    EXPECT_EQ(m.Y, c.y);
                    EXPECT_EQ(m.Width, c.width);
                    EXPECT_EQ(m.Height, c.height);
                    EXPECT_EQ(m.RowHeight, c.rowHeight);
                    const ui_test::Planes p = VisiblePlanes();
                    for (const auto& [dx, dy] : c.pixelsFromCorner)
                      EXPECT_EQ(Pixel(p, m.X + dx, m.Y + dy), m.BodyColours.Colour) << dx << "," << dy;
                    for (const auto& [dx, dy] : c.bodyFromCorner)
                      EXPECT_EQ(Pixel(p, m.X + dx, m.Y + dy), m.BodyColours.Fill) << dx << "," << dy;
                    MenuDone(m);
                  },
                  true),
              0);
  }
}

TEST_F(MenuOptions, WithoutShadowOrSavedBackgroundTheMenuLeavesItsPictureAndTouchesNothingBeside) {
  EXPECT_EQ(RunUi(
                [] {
                  GraphMenu m;
                  RunMenu(
                      m, kThree,
                      [](GraphMenu& menu) {
                        menu.Shadow = 0;
                        menu.SaveBackground = 0;
                      },
                      [](InputPlan& in, GraphMenu&) { in.Key(kEnter); });
                  const int right = m.X + m.Width + m.ExtraWidth, bottom = m.Y + m.Height + m.ExtraHeight;
                  MenuDone(m);
                  const ui_test::Planes p = VisiblePlanes();
                  EXPECT_EQ(Pixel(p, right, bottom), m.BodyColours.Fill);
                  EXPECT_EQ(Pixel(p, right + 1, bottom + 1), 0);
                  EXPECT_EQ(Pixel(p, right + 3, m.Y + 10), 0);
                  EXPECT_EQ(m.BackgroundSaved, 0);
                },
                true),
            0);
}

TEST_F(MenuOptions, AnEmptyMenuRunsAndEnds) {
  EXPECT_EQ(RunUi(
                [] {
                  GraphMenu m;
                  const Outcome o = RunMenu(m, {}, {}, [](InputPlan& in, GraphMenu&) { in.Key(kDown).Key(kUp).Key(kEsc); });
                  EXPECT_EQ(o.key, 27);
                  MenuDone(m);
                },
                true),
            0);
}

}  // namespace
