// The show's own dialogs: the help screen's lines, the error box and the missing-frame question,
// with the key each leaves in FrameCommand and the frame as it was when they close.

#include <gtest/gtest.h>

#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/textkit/crt.h"
#include "player/show/error_box.h"
#include "player/show/film_loop.h"
#include "player/show/show_state.h"
#include "player/view/player_help.h"
#include "player/view/show_cursor.h"
#include "tests/player/controls_fixture.h"
#include "tests/support/input_fixture.h"

namespace {

using controls_test::FindText;
using controls_test::Place;
using ui_test::keys::kEnter;
using ui_test::keys::kEsc;

constexpr Place kNowhere{-1, -1};

class ShowDialogs : public controls_test::ControlsTest {
 protected:
  // The dialog run on a frame with the show cursor drawn; afterwards the screen must be the frame
  // without the cursor, as before it was drawn. The dialog puts the mouse on its first button;
  // the input first moves it aside, and Esc is typed after 3 s should the input not close the
  // dialog.
  void RunOnFrame(const std::function<void(ui_test::InputPlan&)>& input, const std::function<void()>& dialog) {
    EXPECT_EQ(RunShow([&] {
                ShowFrame();
                graph::PutPixel(0, 0, 14);
                graph::PutPixel(639, 349, 14);
                const ui_test::Planes before = input_test::VisiblePlanes();
                player::DrawShowCursorFlat();
                ui_test::InputPlan plan;
                plan.Move(630, 5);
                input(plan);
                ui_test::AtTime(3000, [] { textkit::StuffKey(kEsc); });
                dialog();
                EXPECT_EQ(input_test::VisiblePlanes(), before);
              }),
              0);
  }
};

TEST_F(ShowDialogs, HelpLines) {
  const char* lines[] = {
      "Alt-C           - сброс системы координат", "Shift -\x10,\x11-,\x18,\x19 - скроллинг",
      "\x11\x11/PageUp       - кадр назад",         "\x10\x10/PageDown     - кадр вперед",
      "^P              - печать кадра",            "F1              - помощь",
      "F2              - масштаб",                 "F3              - шаг скроллинга",
      "F4              - масштаб карты",           "F5              - карта",
      "F6              - шаг курсора",             "F7              - перерисовать кадр",
      "Alt-X           - выход",
  };
  for (const uint16_t key : {kEnter, kEsc}) {
    RunOnFrame(
        [&](ui_test::InputPlan& plan) {
          plan.Then([&] {
                const Place first = FindText(pc::Utf8ToCp866(lines[0]), 14);
                ASSERT_NE(first, kNowhere);
                for (int i = 1; i < 13; ++i)
                  EXPECT_EQ(FindText(pc::Utf8ToCp866(lines[i]), 14), (Place{first.x, first.y + 10 * i})) << i;
                // The title and footer on the window's frame, the button's caption in blue.
                const Place title = FindText(pc::Utf8ToCp866(" Управление в показе "), 15);
                const Place footer = FindText(pc::Utf8ToCp866(" Помощь "), 15);
                EXPECT_LT(title.y, first.y);
                EXPECT_GT(footer.y, first.y + 120);
                EXPECT_NE(FindText("Ok", 1), kNowhere);
              }).Key(key);
        },
        [&] {
          player::ShowPlayerHelp();
          EXPECT_EQ(player::FrameCommand, uint8_t(key));
        });
  }
}

TEST_F(ShowDialogs, TheErrorBoxShowsAtMost80Characters) {
  // The box of a longer message is the box of its first 80 characters, wider than the screen.
  const auto box = [this](const std::string& message) {
    ui_test::Planes shown;
    RunOnFrame(
        [&](ui_test::InputPlan& plan) {
          plan.Then([&] {
                EXPECT_NE(FindText(pc::Utf8ToCp866(" Ошибка "), 15), kNowhere);
                shown = input_test::VisiblePlanes();
              }).Key(kEsc);
        },
        [&] {
          player::ShowErrorBox(message);
          EXPECT_EQ(player::FrameCommand, 27);
        });
    return shown;
  };
  const std::string eighty = std::string(79, '-') + "Y";
  EXPECT_EQ(box(eighty + "Z and more"), box(eighty));
  EXPECT_NE(box(eighty.substr(1)), box(eighty));
}

TEST_F(ShowDialogs, MissingFrameQuestion) {
  struct Case {
    const char* name;
    std::function<void(ui_test::InputPlan&)> answer;
    bool goOn;
  };
  // The buttons: found by their captions, blue on white.
  const auto clickOn = [](const char* caption) {
    return [caption](ui_test::InputPlan& plan) {
      auto place = std::make_shared<Place>(kNowhere);
      plan.Then([caption, place] { *place = FindText(pc::Utf8ToCp866(caption), 1); });
      plan.Then([place] {
        ASSERT_NE(*place, kNowhere);
        ui_test::InputPlan().Click(place->x + 4, place->y + 4);
      });
    };
  };
  const Case cases[] = {
      {"Enter", [](auto& p) { p.Key(kEnter); }, true},
      {"Esc", [](auto& p) { p.Key(kEsc); }, false},
      {"a click on Продолжить", clickOn("Продолжить"), true},
      {"a click on Выйти", clickOn("Выйти"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOnFrame(
        [&](ui_test::InputPlan& plan) {
          plan.Then([] { EXPECT_NE(FindText(pc::Utf8ToCp866(" Нет файла GONE.FRM"), 14), kNowhere); });
          c.answer(plan);
        },
        [&] {
          EXPECT_EQ(player::AskContinue(pc::Utf8ToCp866("Нет файла GONE.FRM")), c.goOn);
          EXPECT_EQ(player::FrameCommand, c.goOn ? 13 : 27);
        });
  }
}

}  // namespace
