// The settings dialogs with what a viewer may type: numbers in and out of range, numbers too
// large for any type, texts that are no number, and no answer at all.

#include "player/view/view_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "player/view/show_cursor.h"
#include "player/view/view_changes.h"
#include "tests/player/controls_fixture.h"
#include "toolkit/services/maths/view_math.h"

namespace {

using controls_test::FindText;
using controls_test::Place;
using controls_test::TextNow;
using ui_test::keys::kEnter;
using ui_test::keys::kEsc;
using ui_test::PixelNow;

constexpr int kMarkerX = 300, kMarkerY = 100, kMarker = 14;
constexpr const char* kNoAnswer = nullptr;  // Esc in the input dialog

struct Answer {
  const char* typed;  // kNoAnswer: Esc
  double value;       // the setting afterwards
  bool errorBox;
};

class ViewDialogs : public controls_test::ControlsTest {
 protected:
  // The dialog run with the answer typed and Enter; the error box, when one comes, is closed with
  // Enter. Whether it came, and whether the frame was drawn again.
  struct Outcome {
    bool errorBox = false, redrawn = false;
  };
  Outcome Run(const std::function<void()>& dialog, const char* typed) {
    Outcome outcome;
    EXPECT_EQ(RunShow([&] {
                ShowFrame();
                graph::PutPixel(kMarkerX, kMarkerY, kMarker);
                ui_test::InputPlan plan;
                if (typed == kNoAnswer)
                  plan.Key(kEsc);
                else
                  plan.Type(pc::Utf8ToCp866(typed)).Key(kEnter);
                plan.Then([&] {
                  const std::string message = pc::Utf8ToCp866("Неправильное число ") + (typed ? typed : "");
                  outcome.errorBox = FindText(message, 14) != Place{-1, -1};
                });
                plan.Key(kEnter);
                dialog();
                outcome.redrawn = PixelNow(kMarkerX, kMarkerY) != kMarker;
              }),
              0);
    return outcome;
  }

  template <class Read>
  void ExpectAnswers(const std::function<void()>& dialog, Read read, std::initializer_list<Answer> answers,
                     bool redraws = false) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(a.typed ? a.typed : "Esc");
      const Outcome outcome = Run(dialog, a.typed);
      EXPECT_DOUBLE_EQ(read(), a.value);
      EXPECT_EQ(outcome.errorBox, a.errorBox);
      EXPECT_EQ(outcome.redrawn, redraws && !a.errorBox && a.typed != kNoAnswer && std::string(a.typed) != " ");
    }
  }
};

double Real(rtl::Real48 r) { return rtl::ToDouble(r); }
double AsReal(double d) { return Real(rtl::ToReal48(d)); }

TEST_F(ViewDialogs, Scale) {
  ExpectAnswers(
      player::AskScale, [] { return Real(toolkit::ViewState.Scale); },
      {{"2", 2, false},
       {"0.5", 0.5, false},
       {"0.001", AsReal(0.02), false},
       {"-3", AsReal(0.02), false},
       {"500", 100, false},
       {"1e9999", 100, false},  // beyond the real's range
       {"1,5", 1, true},        // a decimal comma
       {"abc", 1, true},
       {" ", 1, false},
       {kNoAnswer, 1, false}},
      true);
}

// The scale in 1/256 steps, and in the status line with three decimals.
TEST_F(ViewDialogs, TheScaleKeepsTheCentrePoint) {
  const struct {
    const char* typed;
    int16_t fixed;
    const char* shown;
  } cases[] = {{"2", 512, "   2.000"},     {"0.3", 77, "   0.300"},       {"0.02", 5, "   0.020"},
               {"100", 25600, " 100.000"}, {"7.25", 1856, "   7.250"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(RunShow([&] {
                ShowFrame("origin 100 -40\n");
                const int16_t x = toolkit::ScreenToWorldX(320), y = toolkit::ScreenToWorldY(175);
                ui_test::InputPlan().Type(c.typed).Key(kEnter);
                player::AskScale();
                EXPECT_NEAR(toolkit::ScreenToWorldX(320), x, 1);
                EXPECT_NEAR(toolkit::ScreenToWorldY(175), y, 1);
                EXPECT_EQ(toolkit::ViewState.FixedScale, c.fixed);
                EXPECT_EQ(TextNow(265, 339, 8, 15), c.shown);
              }),
              0);
  }
}

TEST_F(ViewDialogs, ScrollStep) {
  ExpectAnswers(
      player::AskScrollStep, [] { return double(player::ScrollStep); },
      {{"250", 250, false},
       {"70000", 65535, false},
       {"99999999999", 65535, false},  // beyond 32 bits
       {"-5", 0, false},
       {"$10", 16, false},
       {"abc", 100, false},  // ignored without a word
       {kNoAnswer, 100, false}});
}

TEST_F(ViewDialogs, MapScale) {
  ExpectAnswers(
      player::AskMapScale, [] { return Real(player::MapScale); },
      {{"0.5", 0.5, false},
       {"0.0001", AsReal(0.001), false},
       {"1000", 100, false},
       {"x", AsReal(0.005), true},
       {kNoAnswer, AsReal(0.005), false}});
}

TEST_F(ViewDialogs, CursorStep) {
  ExpectAnswers(
      player::AskCursorStep, [] { return double(player::CursorStep); },
      {{"5", 5, false},
       {"257", 1, false},  // the step is a byte
       {"-1", 255, false},
       {"99999999999", 255, false},  // saturated at 2147483647
       {"256", 20, true},
       {"0", 20, true},
       {"abc", 20, true},
       {kNoAnswer, 20, false}});
}

TEST_F(ViewDialogs, EachShowsItsSettingAndPrompt) {
  struct Case {
    std::function<void()> dialog;
    const char *title, *prompt, *text;
  };
  const Case cases[] = {
      {player::AskScale, "Показ", "Масштаб:", "1.00"},
      {player::AskScrollStep, "Показ", "Шаг скроллинга:", "100"},
      {player::AskMapScale, "Показ", "Масштаб карты:", "0.0050"},
      {player::AskCursorStep, "Параметры", "Шаг курсора:", "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    EXPECT_EQ(RunShow([&] {
                ShowFrame();
                ui_test::InputPlan().Then([&] {
                  EXPECT_NE(FindText(pc::Utf8ToCp866(c.title), 15), (Place{-1, -1}));
                  const Place prompt = FindText(pc::Utf8ToCp866(c.prompt), 14);
                  ASSERT_NE(prompt, (Place{-1, -1}));
                  // The field follows the prompt after a gap of 10 pixels, black on light grey.
                  const int fieldX = prompt.x + 8 * int(pc::Utf8ToCp866(c.prompt).size()) + 10;
                  EXPECT_EQ(FindText(c.text, 0), (Place{fieldX, prompt.y}));
                }).Key(kEsc);
                c.dialog();
              }),
              0);
  }
}

}  // namespace
