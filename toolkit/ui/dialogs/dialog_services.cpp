#include "toolkit/ui/dialogs/dialog_services.h"

#include <memory>

#include "platform/graph/graph.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/text_file.h"
#include "platform/textkit/crt.h"
#include "toolkit/services/lists/lists.h"
#include "toolkit/services/mouse/mouse_driver.h"
#include "toolkit/services/mouse/mouse_state.h"
#include "toolkit/services/screen/graph_state.h"

namespace toolkit {

UiColourTable UiColours = {{{
    {15, 3, 1, 0},   // 1 dialog bodies and static text, message-box body and lines, menu rows
    {14, 3, 1, 0},   // 2 dialog and message-box titles, menu body
    {11, 1, 1, 8},   // 3 highlighted menu row, the file chooser's menu
    {15, 1, 1, 8},   // 4
    {0, 3, 1, 0},    // 5 menu title and footer
    {0, 7, 1, 0},    // 6 edit boxes
    {15, 1, 1, 8},   // 7 the input dialog
    {0, 15, 1, 8},   // 8 push buttons
    {15, 0, 1, 3},   // 9
    {15, 12, 1, 8},  // 10 error-style message box body and footer
    {14, 12, 1, 8},  // 11 error-style message box title and button
    {0, 12, 1, 8},   // 12 error-style message box lines
}}};

namespace {

constexpr uint8_t kUnbalancedBracketError = 7;

// The callers' viewports, innermost last; made by the first bracket of the run.
std::unique_ptr<BlockList> ViewportStack;

}  // namespace

void BeginDrawing() {
  PushGraphState();
  if (!ViewportStack) ViewportStack = std::make_unique<BlockList>();
  graph::SetWriteMode(graph::kCopyMode);
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
  graph::SetTextStyle(graph::kDefaultFont, graph::kHorizontal, 1);
  graph::SetTextJustify(graph::kLeftText, graph::kTopText);
  const graph::ViewSettings view = graph::GetViewSettings();
  ViewportStack->Add(&view, sizeof view);
  graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), true);
  SetMousePage(0);
}

void EndDrawing() {
  const uint16_t count = ViewportStack ? ViewportStack->Count() : 0;
  if (count == 0) {
    rtl::Write(rtl::Output(), "\a");
    rtl::RunError(kUnbalancedBracketError);
  }
  graph::ViewSettings view{};
  ViewportStack->Get(&view, sizeof view, count);
  ViewportStack->Delete(count);
  graph::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
  PopGraphState();
}

void FlushInput() {
  while (textkit::KeyPressed()) textkit::ReadKey();
  if (!MouseState.Present) return;
  uint16_t buttons = 0;
  int16_t x = 0, y = 0;
  do {
    DialogReadMouse(buttons, x, y);
  } while (buttons != 0);
}

void SetMousePage(uint16_t page) {
  if (MouseState.Present) CallMouseDriver(0x1D, page);
}

bool InRange(int32_t x, int32_t lo, int32_t hi) { return lo <= x && x <= hi; }

void CursorShowIfInstalled() {
  if (MouseState.MoveHandlerInstalled) SoftCursorShow();
}

bool CursorHideIfInstalled() { return MouseState.MoveHandlerInstalled && SoftCursorHide(); }

void DialogMoveMouse(int16_t x, int16_t y) { SoftCursorMoveTo(x, y); }

void DialogReadMouse(uint16_t& buttons, int16_t& x, int16_t& y) { ReadMouseRaw(buttons, x, y); }

void SetCursorInstallHook(std::function<void()> hook) { MouseState.BeforeHandlerInstall = std::move(hook); }

}  // namespace toolkit
