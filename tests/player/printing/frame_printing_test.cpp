// Printing the frame from the control loop: the method menu, the area on the map, the paper
// width, the bands drawn at the print scale and what the printer receives; the view and the
// screen that come back, and each way the print is refused or cancelled.

#include "player/printing/frame_printing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "player/show/show_state.h"
#include "player/view/control_loop.h"
#include "tests/player/controls_fixture.h"
#include "tests/support/input_fixture.h"
#include "toolkit/services/lists/collection_kinds.h"
#include "toolkit/services/maths/view_math.h"

namespace {

using controls_test::FindText;
using controls_test::Place;
using namespace controls_test::keys;
using ui_test::keys::kDown;
using ui_test::keys::kEnter;
using ui_test::keys::kEsc;
using ui_test::keys::kIns;
using ui_test::keys::kRight;

constexpr Place kNowhere{-1, -1};
constexpr int kFilmRecords = 3, kCurrentRecord = 1;

// The area's keys: the first corner where the cursor stands (150, 150), then `right` and `down`
// steps of 20 pixels to the second. At the map's scale 0.005 a step is 4000 world units.
void PickArea(ui_test::InputPlan& plan, int right, int down) {
  plan.Key(kSpace);
  for (int i = 0; i < right; ++i) plan.Key(kRight);
  for (int i = 0; i < down; ++i) plan.Key(kDown);
  plan.Key(kSpace);
}

// What the printer file must hold: the job start, then `lines` lines of `width` bytes each.
void ExpectJob(const std::string& printed, int width, int lines) {
  ASSERT_GE(printed.size(), 9u);
  EXPECT_EQ(printed.substr(0, 4), std::string("\x1B\x41\x08\x0D", 4));
  EXPECT_EQ(printed.substr(4, 3), std::string("\x1B\x2A\x06", 3));
  EXPECT_EQ(uint8_t(printed[7]) | uint8_t(printed[8]) << 8, width);
  EXPECT_EQ(printed.size(), 4u + size_t(lines) * size_t(width + 7));
  EXPECT_EQ(printed.substr(printed.size() - 2), "\r\n");
}

class FramePrinting : public controls_test::ControlsTest {
 protected:
  // The control loop on a frame of the film; the input, then a pause and 'x' that leaves.
  void RunLoop(const std::function<void(ui_test::InputPlan&)>& input, const std::function<void()>& setup = [] {},
               const std::function<void()>& check = [] {}) {
    EXPECT_EQ(RunShow([&] {
                ShowFrame();
                OpenFilm(std::vector<std::string>(kFilmRecords, "F.FRM"), kCurrentRecord);
                setup();
                ui_test::InputPlan plan;
                input(plan);
                plan.Pause(3000).Key(Char('x'));
                player::ControlFrame();
                EXPECT_EQ(player::FrameCommand, 'x');
                check();
              }),
              0);
  }

  std::string Printed() const { return HostFile("lpt1.prn"); }
  bool NothingPrinted() const { return !std::filesystem::exists(Folder() / "lpt1.prn"); }
};

TEST_F(FramePrinting, PrintsTheAreaInBands) {
  struct Case {
    const char* name;
    std::function<void(ui_test::InputPlan&)> start;   // Ctrl-P or the print button
    std::function<void(ui_test::InputPlan&)> method;  // in the menu
    int right, down;
    const char* centimetres;
    int width, lines;
  };
  const auto ctrlP = [](ui_test::InputPlan& p) { p.Key(kCtrlP); };
  const auto first = [](ui_test::InputPlan& p) { p.Key(kEnter); };
  const Case cases[] = {
      // 10 cm: Round(10 / 2.54 * 90) = 354 dots for 4000 world units; 8000 high is 708 rows,
      // bands of 350, 350 and 8 rows: 88 lines and one of 4 rows.
      {"Ctrl-P, the first method", ctrlP, first, 1, 2, "10", 354, 89},
      // Halved to 5 cm: 177 dots, each two printer columns; 354 rows, 4 to a line.
      {"the print button, the second method",
       [](auto& p) { p.Click(589, 341).Pause(600); },
       [](auto& p) { p.Key(kDown).Key(kEnter).Move(150, 150); }, 1, 2, "10", 354, 89},
      // 20 cm: 709 dots in two strips of 640 and 69; 709 rows.
      {"two column bands", ctrlP, first, 1, 1, "20", 709, 89},
      // The widest each method's line takes: 36 cm are 1276 dots of 1280 (two strips, 160
      // lines of eight rows); 37 cm halved to 18 are 638 of 640, each two printer columns.
      {"the first method's line", ctrlP, first, 1, 1, "36", 1276, 160},
      {"the second method's line", ctrlP, [](auto& p) { p.Key(kDown).Key(kEnter); }, 1, 1, "37", 1276, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Folder() / "lpt1.prn");
    RunLoop(
        [&](auto& plan) {
          c.start(plan);
          plan.Then([] { EXPECT_NE(FindText(pc::Utf8ToCp866("Выбор типа печати"), 0), kNowhere); });
          c.method(plan);
          PickArea(plan, c.right, c.down);
          plan.Then([] { EXPECT_NE(FindText(pc::Utf8ToCp866("Ширина бумаги (cm)?"), 14), kNowhere); });
          plan.Type(c.centimetres).Key(kEnter);
        },
        [] { toolkit::ViewState = {30, -20, 256, rtl::ToReal48(1.0)}; },
        [] {
          EXPECT_EQ(toolkit::ViewState.OriginX, 30);
          EXPECT_EQ(toolkit::ViewState.OriginY, -20);
          EXPECT_EQ(rtl::ToDouble(toolkit::ViewState.Scale), 1.0);
          EXPECT_EQ(player::FrameWindow.x1, 0);
          EXPECT_EQ(player::FrameWindow.y1, 0);
          EXPECT_EQ(player::FrameWindow.y2, 329);
        });
    ExpectJob(Printed(), c.width, c.lines);
  }
}

TEST_F(FramePrinting, TheScreenComesBack) {
  // The frame is drawn again in the window from (0, 0): below its top row and right of its left
  // column nothing changes.
  EXPECT_EQ(RunShow([] {
              ShowFrame("background 2\n");
              const ui_test::Planes before = input_test::VisiblePlanes();
              ui_test::InputPlan plan;
              plan.Key(kEnter);
              PickArea(plan, 1, 1);
              plan.Type("3").Key(kEnter);
              player::PrintFrame();
              const ui_test::Planes after = input_test::VisiblePlanes();
              for (int y = 1; y < 330; ++y)
                for (int x = 1; x < 640; ++x)
                  ASSERT_EQ(input_test::Pixel(after, x, y), input_test::Pixel(before, x, y)) << x << "," << y;
            }),
            0);
  EXPECT_FALSE(NothingPrinted());
}

TEST_F(FramePrinting, CancelledOrRefused) {
  struct Case {
    const char* name;
    std::function<void(ui_test::InputPlan&)> input;  // after Ctrl-P
    bool restoresWindow;
  };
  // The method (1 or 2), the width typed, the error box that shows it, Enter that closes the box.
  const auto badWidth = [](int method, std::string text) {
    return [method, text](ui_test::InputPlan& p) {
      if (method == 2) p.Key(kDown);
      p.Key(kEnter);
      PickArea(p, 1, 1);
      p.Type(text).Key(kEnter).Then([text] {
        EXPECT_NE(FindText(pc::Utf8ToCp866("Неправильное число ") + text, 14), kNowhere) << text;
      });
      p.Key(kEnter);
    };
  };
  const Case cases[] = {
      {"Esc in the menu", [](auto& p) { p.Key(kEsc); }, false},
      {"Esc in the area", [](auto& p) { p.Key(kEnter).Key(kSpace).Key(kRight).Key(kEsc); }, true},
      {"no width", [](auto& p) { p.Key(kEnter); PickArea(p, 1, 1); p.Key(kEnter); }, true},
      {"Cancel in the width", [](auto& p) { p.Key(kEnter); PickArea(p, 1, 1); p.Type("10").Key(kEsc); }, true},
      // Ins (or 'R') takes a point as Space does, but a picking it ends prints nothing.
      {"Ins in the area", [](auto& p) { p.Key(kEnter).Key(kSpace).Key(kRight).Key(kIns); }, true},
      {"Ins for both corners", [](auto& p) { p.Key(kEnter).Key(kIns).Key(kRight).Key(kIns); }, true},
      {"R in the area", [](auto& p) { p.Key(kEnter).Key(kSpace).Key(kDown).Key(Char('R')); }, true},
      {"a width that is no number", badWidth(1, "1x"), true},
      {"a width of 0", badWidth(1, "0"), true},
      {"a width of 1 cm halved to 0", badWidth(2, "1"), true},
      // Beyond the line the method's hardcopy takes: 37 cm are 1311 dots of 1280; 38 cm halved
      // to 19 are 673 of 640.
      {"the first method beyond its line", badWidth(1, "37"), true},
      {"the second method beyond its line", badWidth(2, "38"), true},
      {"far beyond the line", badWidth(1, "99999"), true},
      {"an area of no width",
       [](auto& p) { p.Key(kEnter).Key(kSpace).Key(kDown).Key(kSpace).Type("10").Key(kEnter); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In a branch: the Esc that cancels does not leave it.
    RunLoop(
        [&](auto& plan) {
          plan.Key(kCtrlP);
          c.input(plan);
        },
        [] { player::GotoStack->Append(toolkit::NewHeapString("B.FRM")); },
        [&] {
          EXPECT_EQ(player::GotoStack->Count(), 1);
          EXPECT_EQ(toolkit::ViewState.OriginX, 0);
          EXPECT_EQ(rtl::ToDouble(toolkit::ViewState.Scale), 1.0);
          EXPECT_EQ(player::FrameWindow.x1, c.restoresWindow ? 0 : 1);
        });
    EXPECT_TRUE(NothingPrinted());
  }
}

TEST_F(FramePrinting, APrinterThatIsNotReady) {
  struct Case {
    uint8_t status;
    const char* message;
  };
  for (const Case& c : {Case{0x20, "  Нет бумаги  "}, Case{0x00, "Принтер не готов"}}) {
    SCOPED_TRACE(c.message);
    input_test::FixedPort port(c.status);
    RunLoop(
        [&](auto& plan) {
          plan.Key(kCtrlP)
              .Then([&] { EXPECT_NE(FindText(pc::Utf8ToCp866(c.message), 14), kNowhere); })
              .Key(kEsc);
        },
        [&] { pc::M().MapPorts(0x379, 0x379, &port); });
    EXPECT_TRUE(NothingPrinted());
  }
}

TEST_F(FramePrinting, AFailedPrinterIsNotReadyNextTime) {
  Setting("TAVOLIN_PRINTER", "file:" + (Folder() / "missing" / "lpt1.prn").string());
  RunLoop([](auto& plan) {
    plan.Key(kCtrlP).Key(kEnter);
    PickArea(plan, 1, 1);
    plan.Type("3").Key(kEnter).Pause(3000);
    plan.Key(kCtrlP)
        .Then([] { EXPECT_NE(FindText(pc::Utf8ToCp866("Принтер не готов"), 14), kNowhere); })
        .Key(kEnter);
  });
}

}  // namespace
