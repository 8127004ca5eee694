#pragma once
// The viewer's controls driven as a viewer drives them: test bodies run as programs in the EGA
// graphics mode with the settings stack, the software cursor and the mouse layer started as the
// player starts them (tests/support/ui_fixture.h), the show's state fresh, and input queued ahead
// on the virtual clock. A frame is shown from a text of the frame assembler and stays open for
// the body.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ui_fixture.h"

namespace controls_test {

class ControlsTest : public ui_test::UiTest {
 protected:
  // The body with the show ready and the mouse resting where the show cursor is; its exit code.
  int RunShow(const std::function<void()>& body, bool noMouse = false);

  // The frame assembled from the text as F.FRM, opened, its header read and shown a first time.
  static void ShowFrame(std::string_view text = "background 1\n");
  // A film of these frame names, open, standing after record current (the frame on the screen).
  static void OpenFilm(const std::vector<std::string>& names, int current);
  static void PutFrame(const std::string& name, std::string_view text);
  static void PutFilm(const std::string& name, const std::vector<std::string>& names);
};

// BIOS key codes of the control loop's keys (scan << 8 | character).
namespace keys {
constexpr uint16_t kF1 = 0x3B00, kF2 = 0x3C00, kF3 = 0x3D00, kF4 = 0x3E00, kF5 = 0x3F00, kF6 = 0x4000,
                   kF7 = 0x4100, kF10 = 0x4400;
constexpr uint16_t kPgUp = 0x4900, kPgDn = 0x5100, kAltC = 0x2E00, kAltX = 0x2D00, kAltD = 0x2000,
                   kAltQ = 0x1000, kCtrlP = 0x1910, kSpace = 0x3920;
// A character key: its character with a scan code that stands for any.
constexpr uint16_t Char(char c) { return uint16_t(0x1000 | uint8_t(c)); }
}  // namespace keys

// Either Shift key held from now on (the BIOS shift state), or let go.
void HoldShift();
void LetShift();

// The visible page's characters of the built-in font at (x, y), n cells, drawn in that colour.
std::string TextNow(int x, int y, int n, int colour);
// The top-left corner of the first place (row by row) where the text stands in that colour, or
// (-1, -1).
struct Place {
  int x, y;
  bool operator==(const Place&) const = default;
};
Place FindText(std::string_view text, int colour);

}  // namespace controls_test
