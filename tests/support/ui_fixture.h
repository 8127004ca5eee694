#pragma once
// Dialogs, buttons and the line editor driven as a user drives them: test bodies run as programs
// in the EGA graphics mode (tests/support/input_fixture.h) with the settings stack, the software
// cursor and the mouse layer started as the player starts them, and input queued ahead on the
// virtual clock. Probes run from the timer tick while a dialog waits for input, so they see the
// screen and the state of a running dialog.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/input_event.h"
#include "tests/support/input_fixture.h"

namespace ui_test {

using Planes = std::vector<uint8_t>;

class UiTest : public input_test::InputTest {
 protected:
  // The body as a program: graphics mode, settings stack, soft cursor, mouse layer (unless
  // noMouse) with the pointer resting at (630, 5). Its exit code.
  int RunUi(const std::function<void()>& body, bool noMouse = false);
};

// BIOS key codes (scan << 8 | character).
namespace keys {
constexpr uint16_t kEnter = 0x1C0D, kEsc = 0x011B, kTab = 0x0F09, kShiftTab = 0x0F00, kBackspace = 0x0E08;
constexpr uint16_t kLeft = 0x4B00, kRight = 0x4D00, kUp = 0x4800, kDown = 0x5000, kHome = 0x4700, kEnd = 0x4F00;
constexpr uint16_t kIns = 0x5200, kDel = 0x5300, kCtrlY = 0x1519, kCtrlN = 0x310E, kF12 = 0x8600;
}  // namespace keys

// Input queued for the program, one step every 100 ms from 100 ms after the plan is made.
class InputPlan {
 public:
  InputPlan();
  InputPlan& Key(uint16_t key);
  // One key per character (CP866), with a scan code that stands for any.
  InputPlan& Type(std::string_view text);
  // The host pointer moves there.
  InputPlan& Move(int x, int y);
  // The buttons go down where the pointer is, and up 40 ms later.
  InputPlan& Click(int x, int y, uint8_t buttons = 1);
  InputPlan& Press(int x, int y, uint8_t buttons);
  InputPlan& Release(int x, int y);
  // The probe runs from the first timer tick 30 ms or more after the previous step (before the
  // first step: from the next tick).
  InputPlan& Then(std::function<void()> probe);
  InputPlan& Pause(uint32_t ms);

 private:
  void Queue(pc::InputEvent e, uint32_t atMs);
  uint64_t start_;
  uint32_t t_ = 0;
};

// The probe runs once from the first timer tick at or after ms milliseconds from now.
void AtTime(uint32_t ms, std::function<void()> probe);

// The colour of a pixel of the visible page now.
int PixelNow(int x, int y);
// The n characters of the default font at (x, y) drawn in that colour ('?' for a cell that is
// no character).
std::string TextAt(const Planes& planes, int x, int y, int n, int colour);
// Whether the cells at (x, y) show exactly the glyphs of the text in that colour.
bool ShowsText(const Planes& planes, int x, int y, std::string_view text, int colour);
// Leaves about `leave` bytes as the heap's largest free block.
void ExhaustHeap(uint32_t leave);

// The visible picture, three bytes a pixel.
std::vector<uint8_t> ScreenRgb();
// Compares a picture with the reviewed reference tests/toolkit/ui/dialogs/<name>.png; a picture that
// differs (or TAVOLIN_UPDATE_REFERENCES) is written beside the test binary as <name>.png.
void ExpectPicture(const std::vector<uint8_t>& rgb, const std::string& name);

}  // namespace ui_test
