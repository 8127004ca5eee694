/*
 * Runs a modal loop that polls the mouse and then the keyboard, and turns both into clicks handled
 * in one place. A click runs a button, adds a point, moves the axes or edits a scale; changes go
 * straight into the caller's sheet, so leaving the screen undoes nothing. The picture under the
 * graph area is saved before the first drawing, because clearing and loading put it back before
 * they draw the axes again. Formula trees and header texts are derived from the sheet and must be
 * made again after a load.
 */
#include "plotter/screen/plotter_screen.h"

#include <algorithm>
#include <memory>

#include "platform/bios/bios.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/rtl/text_file.h"
#include "platform/textkit/crt.h"
#include "plotter/formulas/formula_trees.h"
#include "plotter/screen/graph_area.h"
#include "plotter/screen/plotter_cursor.h"
#include "plotter/screen/plotter_drawing.h"
#include "plotter/screen/plotter_geometry.h"
#include "plotter/screen/plotter_pages.h"
#include "plotter/screen/plotter_prompt.h"
#include "plotter/sheet/methodology_file.h"
#include "plotter/sheet/sheet_files.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/services/mouse/soft_cursor.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/ui/dialogs/line_editor.h"
#include "toolkit/ui/dialogs/typed_numbers.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace plotter {
namespace {

enum Key : uint8_t {
  kEnter = 13, kEsc = 27, kSpace = ' ', kPlus = '+', kMinus = '-',
  kUp = 'H', kLeft = 'K', kRight = 'M', kDown = 'P',  // extended codes, or those letters
};
enum ClickKind { kLeftClick = 1, kRightClick = 2 };
enum Button { kClear = 0, kRun = 1, kExpres = 2, kSave = 3, kLoad = 4, kQuit = 5 };
enum ButtonBits : uint16_t { kLeftButton = 1, kRightButton = 2, kBothButtons = 3 };

constexpr int kStartX = 320, kStartY = 170;
constexpr uint8_t kStartStep = 5, kShiftStep = 10;
constexpr uint8_t kEitherShift = 0x03;

bool MousePresent() { return toolkit::MouseState.Present != 0; }
bool ShiftHeld() { return (bios::ShiftFlags(pc::M()) & kEitherShift) != 0; }

// Step 1 of the run: what the screen draws with, whatever the caller left.
void TakeScreenSettings() {
  graph::SetFillStyle(graph::kEmptyFill, 0);
  toolkit::SetStrokeJustify(graph::kLeftText, graph::kTopText);
  toolkit::SelectFont(0, graph::kHorizontal, 0);
  toolkit::SetTextScaleRatio(1, 1, 1, 1);
  graph::SetViewPort(0, 0, graph::kMaxX, graph::kMaxY, true);
  graph::SetWriteMode(graph::kCopyMode);
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
}

class PlotterScreen {
 public:
  explicit PlotterScreen(PlotterData& sheet) : sheet_(sheet), cursor_(sheet) {}

  void Run();

 private:
  void ActOnKey(uint8_t key);
  void PlotterClick(int x, int y, int kind);
  void ClickButton(int button, int x, int y);
  void AddPoint(int x, int y);
  void MoveAxes(int x, int y);
  void EditHeader(bool maxY);
  void ClearPoints();
  void LoadSheet();
  void TakeHeaderTexts();

  void HideCursor() { HidePlotterCursor(cursor_, cursor_.shownX, cursor_.shownY); }
  void ShowCursor() { ShowPlotterCursor(cursor_, cursor_.shownX, cursor_.shownY); }

  PlotterData& sheet_;
  FormulaTrees trees_;
  PlotterCursor cursor_;
  SavedGraphArea area_;
  int x_ = kStartX, y_ = kStartY;
  uint8_t step_ = kStartStep;
  bool quit_ = false;
  rtl::String255 maxXText_, maxYText_;
};

void PlotterScreen::Run() {
  area_.Save();
  trees_.CompileSheet(sheet_);
  TakeHeaderTexts();
  DrawPlotterScreen(sheet_, maxXText_, maxYText_);
  if (MousePresent()) {
    toolkit::SetMousePosition(kStartX, kStartY);
    toolkit::SetMouseRange(0, 1, 636, 349);
  }
  MovePlotterCursor(cursor_, x_, y_);
  PlotPoints(sheet_);
  while (!quit_) {
    if (MousePresent()) {
      uint16_t buttons = 0;
      int16_t mx = 0, my = 0;
      toolkit::GetMouseState(buttons, mx, my);
      x_ = mx;
      y_ = my;
      MovePlotterCursor(cursor_, x_, y_);
      // The comparisons are exact, so both buttons held (3) match neither click and only end the
      // screen.
      if (buttons == kLeftButton) PlotterClick(mx, my, kLeftClick);
      if (buttons == kRightButton) PlotterClick(mx, my, kRightClick);
      if (buttons == kBothButtons) quit_ = true;
    }
    if (textkit::KeyPressed()) {
      uint8_t key = textkit::ReadKey();
      if (key == 0) key = textkit::ReadKey();
      ActOnKey(key);
      // Without this the next pass would read the mouse's old position and pull the cursor back
      // from where the arrow keys moved it.
      if (MousePresent()) toolkit::SetMousePosition(int16_t(x_), int16_t(y_));
    }
  }
  trees_.FreeAll();
  toolkit::EraseSoftCursor(int16_t(x_), int16_t(y_));
}

void PlotterScreen::ActOnKey(uint8_t key) {
  switch (key) {
    case kEnter: return PlotterClick(x_, y_, kLeftClick);
    case kSpace: return PlotterClick(x_, y_, kRightClick);
    case kEsc: quit_ = true; return;
    case kPlus:
      // The step stays within 1..255: the guards keep the byte from wrapping to 0, at which the
      // arrow keys would move nothing.
      if (ShiftHeld()) step_ = kShiftStep;
      else if (step_ < 255) ++step_;
      return;
    case kMinus:
      if (ShiftHeld()) step_ = 1;
      else if (step_ > 1) --step_;
      return;
    case kUp:
      // A move that would reach or cross the edge is dropped whole, not shortened: with a step of
      // 5, y_ 6 goes to 1, while y_ 5 stays. The other directions are tested in the same way.
      if (step_ < y_) y_ -= step_;
      break;
    case kDown:
      if (kLastCursorY - step_ > y_) y_ += step_;
      break;
    case kLeft:
      if (step_ < x_) x_ -= step_;
      break;
    case kRight:
      if (graph::kMaxX - step_ > x_) x_ += step_;
      break;
    default: return;
  }
  MovePlotterCursor(cursor_, x_, y_);
}

// Takes clicks from the mouse and from Enter and Space alike. The position is clamped first, since
// it is used both to find the target and to place the cursor at the end.
void PlotterScreen::PlotterClick(int x, int y, int kind) {
  y = std::min(y, kLastCursorY);
  x = std::min(x, kLastCursorX);
  if (y >= kButtonRowTop && y <= kButtonRowBottom) {
    if (const std::optional<int> button = ButtonAt(x)) {
      HideCursor();
      // The same call before and after the action switches the highlight on and then off, so its
      // arguments must match in both places.
      ToggleButtonHighlight(ButtonLeft(*button), kButtonRowTop, ButtonRight(*button), kButtonRowBottom);
      ClickButton(*button, x, y);
      WaitMouseRelease();
      ToggleButtonHighlight(ButtonLeft(*button), kButtonRowTop, ButtonRight(*button), kButtonRowBottom);
      ShowCursor();
    }
  } else {
    if (InGraphArea(x, y)) {
      if (kind == kLeftClick && sheet_.PointCount < kMaxPoints) AddPoint(x, y);
      // Points are stored as world coordinates worked out from the sheet at the time of the click,
      // so a click can change the axes and the scales only while there are no points.
      if (kind == kRightClick && sheet_.PointCount == 0) MoveAxes(x, y);
    }
    if (sheet_.PointCount == 0 && y < 10) {
      if (x < 100) EditHeader(false);
      else if (x > 120 && x < 240) EditHeader(true);
    }
    WaitMouseRelease();
  }
  MovePlotterCursor(cursor_, x, y);
}

void PlotterScreen::ClickButton(int button, int x, int y) {
  switch (button) {
    case kClear: return ClearPoints();
    case kRun:
      if (sheet_.FormulaCount >= 1) ShowFormulaValues(sheet_, trees_, x, y);
      return;
    case kExpres: return EditFormulas(sheet_, trees_);
    case kSave:
      if (PlotterSaveEnabled != 0) SaveSheetAs(sheet_);
      return;
    case kLoad: return LoadSheet();
    case kQuit: quit_ = true; return;
    default: return;
  }
}

void PlotterScreen::AddPoint(int x, int y) {
  HideCursor();
  // The count goes up first because points are numbered from 1. The caller has checked that there
  // is room.
  const int n = ++sheet_.PointCount;
  sheet_.PointX(n) = WorldX(sheet_, x);
  sheet_.PointY(n) = WorldY(sheet_, y);
  DrawPoint(x, y, n);
  WaitMouseRelease();
  ShowCursor();
}

void PlotterScreen::MoveAxes(int x, int y) {
  // One call runs with the old origin and one with the new, so the fields must change between
  // them. With the zero positions at x 10 and y 290, a click at (110, 190) gives the origin 100,
  // 100.
  DrawAxes(sheet_);
  sheet_.AxisOriginX = int16_t(x - kAxisLeft);
  sheet_.AxisOriginY = int16_t(kAxisBottom - y);
  DrawAxes(sheet_);
}

// The header's text of MaxX or MaxY edited until it is a number other than 0; a text beyond the
// 6-byte real's range gives its largest value.
void PlotterScreen::EditHeader(bool maxY) {
  HideCursor();
  rtl::String255& text = maxY ? maxYText_ : maxXText_;
  rtl::Real48 value;
  for (;;) {
    graph::MoveTo(maxY ? 194 : 58, 10);
    graph::SetColor(13);
    toolkit::EditString(text, 1, 4, 6, 3, 9, true);
    // Zero is refused because both scales are divisors in the conversions between world and
    // screen. A refused text stays in place for the next round.
    if (toolkit::ReadTypedReal(text, -rtl::Real48Max(), rtl::Real48Max(), value) && rtl::ToDouble(value) != 0) break;
    rtl::Write(rtl::Output(), "\a");
  }
  (maxY ? sheet_.MaxY : sheet_.MaxX) = value;
  ShowCursor();
}

void PlotterScreen::ClearPoints() {
  area_.Restore();
  DrawAxes(sheet_);
  sheet_.ClearPoints();
}

void PlotterScreen::LoadSheet() {
  const std::string name = ChooseSheetFile();
  if (name.empty()) return;
  area_.Restore();
  // A failed load leaves the sheet as it was, and the steps below then draw that sheet again.
  LoadMethodologyFile(sheet_, name);
  UseBuiltInText(13);
  TakeHeaderTexts();
  graph::SetFillStyle(graph::kSolidFill, 0);
  graph::Bar(1, 1, 250, 11);
  DrawHeader(maxXText_, maxYText_);
  DrawAxes(sheet_);
  trees_.CompileSheet(sheet_);
  PlotPoints(sheet_);
}

void PlotterScreen::TakeHeaderTexts() {
  maxXText_ = HeaderText(sheet_.MaxX);
  maxYText_ = HeaderText(sheet_.MaxY);
}

}  // namespace

void RunPlotterScreen(PlotterData*& sheet) {
  toolkit::PushGraphState();
  TakeScreenSettings();
  if (!sheet) sheet = new PlotterData();
  PlotterScreen(*sheet).Run();
  toolkit::PopGraphState();
}

}  // namespace plotter
