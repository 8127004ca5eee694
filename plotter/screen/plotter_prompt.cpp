#include "plotter/screen/plotter_prompt.h"

#include <cstdint>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/textkit/crt.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace plotter {
namespace {

constexpr int kHintX = 510, kHintY = 330;
constexpr uint16_t kHintColour = 10;
constexpr uint32_t kBlinkMs = 250, kButtonPauseMs = 100;

bool MousePresent() { return toolkit::MouseState.Present != 0; }

// A waiting key is read and dropped, an extended one with both its reads.
bool TakeKey() {
  if (!textkit::KeyPressed()) return false;
  if (textkit::ReadKey() == 0) textkit::ReadKey();
  return true;
}

// The press that ended a wait is used up, as a key is read: once the buttons are up and the
// mouse layer has resolved the press, its click is taken and dropped, so that it does not act
// again where it went down.
void UseUpPress() {
  uint16_t buttons = 0;
  int16_t x = 0, y = 0;
  do toolkit::GetMouseState(buttons, x, y);
  while (toolkit::MouseButtons() != 0 || toolkit::MouseState.LeftPending || toolkit::MouseState.RightPending);
}

}  // namespace

void WaitKeyPrompt(bool showHint) {
  const uint16_t colour = graph::GetColor();
  const int x = graph::GetX(), y = graph::GetY();
  std::vector<uint8_t> under;
  if (showHint) {
    under.resize(graph::ImageSize(kHintX, kHintY, graph::kMaxX, graph::kMaxY));
    graph::GetImage(kHintX, kHintY, graph::kMaxX, graph::kMaxY, under.data());
  }
  if (MousePresent()) toolkit::SetMousePosition(kHintX, kHintY);
  const std::string hint = pc::Utf8ToCp866("нажмите клавишу");
  uint16_t blink = 0;
  for (bool ended = false; !ended;) {
    blink = blink == kHintColour ? 0 : kHintColour;
    graph::SetColor(blink);
    if (showHint) {
      toolkit::StrokeOutTextXY(kHintX, kHintY, hint);
      textkit::Delay(kBlinkMs);
    }
    ended = TakeKey();
    if (MousePresent() && toolkit::MouseButtons() != 0) {
      textkit::Delay(kButtonPauseMs);
      UseUpPress();
      ended = true;
    }
  }
  if (showHint) graph::PutImage(kHintX, kHintY, under.data(), graph::kCopyPut);
  graph::MoveTo(x, y);
  if (MousePresent()) toolkit::SetMousePosition(int16_t(x), int16_t(y));
  graph::SetColor(colour);
  toolkit::HideDriverCursor();
}

void WaitMouseRelease() {
  if (!MousePresent()) return;
  uint16_t buttons = 0;
  int16_t x = 0, y = 0;
  do toolkit::GetMouseState(buttons, x, y);
  while (toolkit::MouseButtons() != 0);
  toolkit::SetMousePosition(x, y);
}

}  // namespace plotter
