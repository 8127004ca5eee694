// Message boxes: their lines and button where the layout puts them, both styles, and every way of
// closing one giving the screen back.

#include "toolkit/ui/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/pc/cp866.h"
#include "tests/support/ui_fixture.h"
#include "toolkit/ui/dialogs/dialog_services.h"

namespace {

using namespace toolkit;
using namespace ui_test::keys;
using input_test::Pixel;
using input_test::VisiblePlanes;
using ui_test::InputPlan;
using ui_test::TextAt;

struct MessageBoxes : ui_test::UiTest {};

struct Shown {
  ui_test::Planes planes;
  std::vector<uint8_t> rgb;
};

// The box on a black screen, looked at once the arrow has moved out of the way, closed with Enter.
Shown ShowAndLook(std::string_view title, std::string_view text, bool normal) {
  static int moves = 0;  // the pointer must move each time to take the arrow away
  Shown shown;
  InputPlan().Move(600, 300 + moves++ % 2).Then([&] {
    shown.planes = VisiblePlanes();
    shown.rgb = ui_test::ScreenRgb();
  }).Key(kEnter);
  ShowMessageBoxStyled(title, text, normal);
  return shown;
}

TEST_F(MessageBoxes, LinesAndButtonStandWhereTheLayoutPutsThem) {
  const std::string yes = pc::Utf8ToCp866("  Да  ");
  EXPECT_EQ(RunUi([&] {
              // One line: inner 64 x 39, the window 84 x 61 at (277, 134); the button 54 wide
              // in a gap of (84 - 54 - 20) div 2 at (277 + 5 + 10 - 3, 134 + 25 + 11 - 3).
              const Shown one = ShowAndLook("Msg", "Hello", true);
              EXPECT_EQ(TextAt(one.planes, 297, 151, 5, 15), "Hello");
              EXPECT_EQ(TextAt(one.planes, 292, 171, 6, UiColours[8].Colour), yes);
              EXPECT_EQ(Pixel(one.planes, 289, 167), UiColours[8].Fill ^ 15);  // the focus mark
              EXPECT_EQ(Pixel(one.planes, 291, 169), UiColours[8].Fill);
              EXPECT_EQ(Pixel(one.planes, 288, 167), UiColours[1].Fill);
              EXPECT_EQ(Pixel(one.planes, 281, 140), UiColours[1].Colour);  // the frame, inset 4
              EXPECT_EQ(TextAt(one.planes, 299, 135, 5, UiColours[2].Colour), " Msg ");
              // Two lines: the window 10 higher at (277, 129), the button 10 lower in it.
              const Shown two = ShowAndLook("Msg", "Hello\\World", true);
              EXPECT_EQ(TextAt(two.planes, 297, 146, 5, 15), "Hello");
              EXPECT_EQ(TextAt(two.planes, 297, 156, 5, 15), "World");
              EXPECT_EQ(TextAt(two.planes, 292, 176, 6, UiColours[8].Colour), yes);
              EXPECT_EQ(Pixel(two.planes, 364, 150), 0) << "the normal box casts no shadow";
              EXPECT_EQ(Pixel(two.planes, 365, 204), 0);
              // Reviewed: the cyan box with its single frame, the yellow title cut into the frame,
              // the two white lines, the white button with its focus mark, no shadow.
              ui_test::ExpectPicture(two.rgb, "message_box");
              // The error style: a light red box (235, 129)-(403, 200) with black lines, its
              // button cyan and yellow, and a grey shadow 7 pixels right and below.
              const Shown error = ShowAndLook("Error", "Something failed\\twice", false);
              EXPECT_EQ(TextAt(error.planes, 255, 146, 16, UiColours[12].Colour), "Something failed");
              EXPECT_EQ(TextAt(error.planes, 255, 156, 5, UiColours[12].Colour), "twice");
              EXPECT_EQ(Pixel(error.planes, 240, 140), 12);
              EXPECT_EQ(Pixel(error.planes, 403, 200), 12);
              for (const auto [x, y] : {std::pair{404, 130}, std::pair{410, 207}, std::pair{236, 201}})
                EXPECT_EQ(Pixel(error.planes, x, y), 8) << x << "," << y;
              EXPECT_EQ(Pixel(error.planes, 411, 140), 0);
              EXPECT_EQ(Pixel(error.planes, 235, 201), 0);
              // Reviewed: the light red box and its white frame, the yellow title, both lines
              // from the left margin, the button's cyan edge and yellow frame, the shadow.
              ui_test::ExpectPicture(error.rgb, "message_box_error");
            }),
            0);
}

TEST_F(MessageBoxes, EveryWayOfClosingGivesTheScreenBack) {
  const struct {
    const char* name;
    std::function<void(InputPlan&)> close;
  } ways[] = {
      {"Enter", [](InputPlan& in) { in.Key(kEnter); }},
      {"Esc", [](InputPlan& in) { in.Key(kEsc); }},
      {"a click on the button", [](InputPlan& in) { in.Click(300, 172); }},
      {"a right click", [](InputPlan& in) { in.Click(300, 150, 2); }},
      {"a click outside", [](InputPlan& in) { in.Click(20, 20); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    EXPECT_EQ(RunUi([&] {
                input_test::FillPlanesWithNoise(21);
                const ui_test::Planes before = VisiblePlanes();
                InputPlan in;
                way.close(in);
                ShowMessageBox("Msg", "Hello");
                EXPECT_EQ(VisiblePlanes(), before);
                EXPECT_TRUE(input_test::TakeKeys().empty());
              }),
              0);
  }
}

}  // namespace
