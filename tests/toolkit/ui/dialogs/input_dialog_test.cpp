// The input dialog: its layout, its colours on a grey background, and what it answers.

#include "toolkit/ui/dialogs/input_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "tests/support/ui_fixture.h"

namespace {

using namespace toolkit;
using namespace ui_test::keys;
using input_test::Pixel;
using input_test::VisiblePlanes;
using ui_test::InputPlan;
using ui_test::ShowsText;

struct InputDialog : ui_test::UiTest {};

// "Масштаб:" with a field of 10: inner 164 x 44, the window 184 x 66 at (227, 131); the field's
// label at (247, 148), its box 321..401; the buttons in gaps of (184 - 108 - 20) div 3 = 18 at
// x 252 and 324, y 169.
TEST_F(InputDialog, TheLayoutIsWhereTheSizesPutIt) {
  const std::string title = pc::Utf8ToCp866("Показ"), prompt = pc::Utf8ToCp866("Масштаб:");
  EXPECT_EQ(RunUi([&] {
              ui_test::Planes p;
              std::vector<uint8_t> rgb;
              InputPlan().Move(600, 300).Then([&] {
                p = VisiblePlanes();
                rgb = ui_test::ScreenRgb();
              }).Key(kEnter);
              rtl::String255 s("1.00");
              AskString(title, prompt, s, 10);
              EXPECT_EQ(s, "1.00");
              EXPECT_TRUE(ShowsText(p, 299, 132, title, 15));
              EXPECT_TRUE(ShowsText(p, 247, 149, prompt, 14));
              EXPECT_EQ(Pixel(p, 320, 148), 3);
              EXPECT_EQ(Pixel(p, 321, 148), 7);
              EXPECT_EQ(Pixel(p, 401, 156), 7);
              EXPECT_EQ(Pixel(p, 402, 156), 3);
              EXPECT_TRUE(ShowsText(p, 321, 149, "1.00", 0));
              EXPECT_EQ(Pixel(p, 227 + 3, 131 + 20), 15);  // frame style 1: insets 3 and 5
              EXPECT_EQ(Pixel(p, 227 + 4, 131 + 20), 3);
              EXPECT_EQ(Pixel(p, 227 + 5, 131 + 20), 15);
              for (const int x : {252, 324}) {
                EXPECT_EQ(Pixel(p, x, 169), 15) << x;
                EXPECT_EQ(Pixel(p, x - 1, 169), 3) << x;
                EXPECT_EQ(Pixel(p, x + 1, 170), 0) << x;
                EXPECT_EQ(Pixel(p, x + 57, 186), 8) << x;
              }
              EXPECT_TRUE(ShowsText(p, 255, 173, "  Ok  ", 0));
              EXPECT_TRUE(ShowsText(p, 327, 173, "Cancel", 0));
              // Reviewed: the cyan window with its double frame, the title cut into the top line,
              // the yellow label, the grey field with the caret under the first of "1.00", the
              // raised buttons with their shadows, the pointer's arrow moved out to (600, 300).
              ui_test::ExpectPicture(rgb, "ask_string");
            }),
            0);
}

TEST_F(InputDialog, OnAGreyBackgroundTheFieldIsWhiteOnBlue) {
  EXPECT_EQ(RunUi([&] {
              graph::SetBkColor(7);
              ui_test::Planes p;
              InputPlan().Then([&] { p = VisiblePlanes(); }).Key(kEnter);
              rtl::String255 s("42");
              AskString("", "N:", s, 5);
              EXPECT_EQ(s, "42");
              // "N:" is 16 wide: inner 10 + 16 + 40 + 10 = 76, widened by the buttons to 2 x 6 + 108
              // = 120; the window 140 wide at x 249, the box at 249 + 20 + 16 + 10.
              EXPECT_EQ(Pixel(p, 295, 148), 1);
              EXPECT_TRUE(ShowsText(p, 295, 149, "42", 15));
            }),
            0);
}

TEST_F(InputDialog, TheAnswerIsTheTypedTextOrEmptyAfterEscOrCancel) {
  const struct {
    const char* name;
    uint8_t visible;
    std::function<void(InputPlan&)> plan;
    std::string expected;
  } cases[] = {
      {"typed and Enter", 10, [](InputPlan& in) { in.Type("2.5").Key(kEnter); }, "2.5"},
      {"typed and Esc", 10, [](InputPlan& in) { in.Type("2.5").Key(kEsc); }, ""},
      {"typed and Cancel clicked", 10, [](InputPlan& in) { in.Type("2.5").Click(335, 175); }, ""},
      {"typed and Ok clicked", 10, [](InputPlan& in) { in.Type("2.5").Click(265, 175); }, "2.5"},
      {"at most 80 characters", 10, [](InputPlan& in) { in.Type(std::string(85, '7')).Key(kEnter); },
       std::string(80, '7')},
      {"the prompt alone answers empty", 0, [](InputPlan& in) { in.Key(kEnter); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunUi([&] {
                InputPlan in;
                c.plan(in);
                rtl::String255 s("1.00");
                AskString("Title", pc::Utf8ToCp866("Масштаб:"), s, c.visible);
                EXPECT_EQ(s, c.expected);
              }),
              0);
  }
}

}  // namespace
