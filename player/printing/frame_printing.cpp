#include "player/printing/frame_printing.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/rtl/numbers.h"
#include "platform/rtl/pstring.h"
#include "player/drawing/frame_geometry.h"
#include "player/frame/frame_interpreter.h"
#include "player/printing/point_picker.h"
#include "player/show/error_box.h"
#include "player/show/show_state.h"
#include "player/view/status_bar.h"
#include "player/view/view_changes.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/services/screen/screen_hardcopy.h"
#include "toolkit/ui/dialogs/input_dialog.h"
#include "toolkit/ui/menus/graph_menu.h"

namespace player {

namespace {

constexpr uint8_t kEsc = 27, kSpace = 32;
constexpr int16_t kDottedBand = 1, kLightRed = 12;
constexpr uint16_t kOutlineMethod = 2;  // method 1 dithers
constexpr uint8_t kWidthField = 5;
constexpr int32_t kBandWidth = 640, kBandRows = 350;
constexpr double kCentimetresPerInch = 2.54, kDotsPerInch = 90;
// The widest printer line each method's hardcopy takes, in dots.
constexpr int32_t kDitherDots = 1280, kOutlineDots = 640;

constexpr ScreenRect kWholeScreen{0, 0, 639, 349}, kPrintedWindow{0, 0, 639, 329};

PointPicker ShowPicker;

void Redraw() { InterpretFrame(false, false); }

// The print method from the menu; 0 after Esc.
uint16_t AskMethod() {
  toolkit::GraphMenu menu;
  toolkit::MenuInit(300, 200, pc::Utf8ToCp866("Выбор типа печати"), "", menu);
  toolkit::MenuAddItem(pc::Utf8ToCp866("Метод возбуждения"), menu);
  toolkit::MenuAddItem(pc::Utf8ToCp866("Метод разделения"), menu);
  toolkit::MenuDraw(menu);
  char key = 0;
  uint16_t method = 0;
  toolkit::MenuRun(key, method, menu);
  toolkit::MenuDone(menu);
  FrameCommand = uint8_t(key);
  return FrameCommand == kEsc ? 0 : method;
}

// The paper width asked for in centimetres, as dots across the printer line: the second method
// prints every pixel as 2 x 2 dots, so its centimetres are halved first. 0 when no width was
// given, or when the text is no number or gives no dot or more than the method's line takes
// (the error box shows the text).
int32_t AskPaperDots(uint16_t method) {
  rtl::String255 answer;
  toolkit::AskString(pc::Utf8ToCp866("Печать"), pc::Utf8ToCp866("Ширина бумаги (cm)?"), answer, kWidthField);
  const std::string text(answer.view());
  if (text.empty()) return 0;
  int32_t cm = 0, dots = 0;
  if (rtl::Val(text, cm) == 0) {
    if (method == kOutlineMethod) cm /= 2;
    dots = rtl::RoundSaturating(toolkit::AsReal48(toolkit::AsReal48(cm / kCentimetresPerInch) * kDotsPerInch));
  }
  if (dots <= 0 || dots > (method == kOutlineMethod ? kOutlineDots : kDitherDots)) {
    ShowErrorBox(pc::Utf8ToCp866("Неправильное число ") + text);
    return 0;
  }
  return dots;
}

// The bands are drawn over the whole screen: the status bar's strip is cleared to colour 0, as
// the screen was when the bar was first drawn there, before DrawStatusBar draws it again.
void ClearStatusStrip() {
  toolkit::PushGraphState();
  graph::SetFillStyle(graph::kSolidFill, 0);
  graph::Bar(kWholeScreen.x1, kPrintedWindow.y2 + 1, kWholeScreen.x2, kWholeScreen.y2);
  toolkit::PopGraphState();
}

std::unique_ptr<toolkit::ScreenHardcopy> MakeHardcopy(uint16_t method) {
  if (method == kOutlineMethod) return std::make_unique<toolkit::OutlineHardcopy>();
  return std::make_unique<toolkit::DitherHardcopy>();
}

// The area (screen corners at the map's view) printed dots wide: the frame drawn at the print
// scale in column bands of 640 dots and row bands of 350, each captured into the hardcopy.
void PrintArea(uint16_t method, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t dots) {
  using toolkit::AsReal48;
  const int16_t wx1 = toolkit::ScreenToWorldX(x1), wy1 = toolkit::ScreenToWorldY(y1);
  const int16_t wx2 = toolkit::ScreenToWorldX(x2), wy2 = toolkit::ScreenToWorldY(y2);
  if (wx1 == wx2) return;  // no width to scale to
  toolkit::ViewStateRecord& view = toolkit::ViewState;
  view.OriginX = wx1;
  view.OriginY = int16_t(-wy1);
  view.Scale = rtl::ToReal48Saturating(double(dots) / std::abs(wx1 - wx2));
  const double scale = rtl::ToDouble(view.Scale);
  const auto allRows = [&] { return rtl::RoundSaturating(AsReal48(double(wy2 - wy1) * scale)); };
  FrameWindow = kWholeScreen;
  FullCursorWindow = kWholeScreen;

  const std::unique_ptr<toolkit::ScreenHardcopy> hardcopy = MakeHardcopy(method);
  int32_t rows = allRows();
  int32_t bandWidth = std::min(dots, kBandWidth);
  while (bandWidth > 0) {
    Redraw();
    int32_t bandRows = std::min(rows, kBandRows);
    hardcopy->CaptureStrip(int16_t(bandWidth), int16_t(bandRows));
    while (bandRows == kBandRows) {
      rows -= kBandRows;
      bandRows = std::min(rows, kBandRows);
      view.OriginY = int16_t(view.OriginY - toolkit::ScreenToWorldLength(int16_t(kBandRows)));
      Redraw();
      hardcopy->AppendStrip(int16_t(bandWidth), int16_t(bandRows));
    }
    dots -= kBandWidth;
    bandWidth = std::min(dots, kBandWidth);
    view.OriginX = int16_t(view.OriginX + toolkit::ScreenToWorldLength(int16_t(kBandWidth)));
    view.OriginY = int16_t(-wy1);
    rows = allRows();
  }
  hardcopy->Print();
  ClearStatusStrip();
}

}  // namespace

bool PickRectangle(int16_t lineStyle, int16_t colour, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
  ShowPicker.MaxPoints = 2;
  ShowPicker.Colour = colour;
  ShowPicker.LineStyle = lineStyle;
  PickPoints(ShowPicker);
  if (FrameCommand != kSpace) return false;
  x1 = ShowPicker.Point1.x;
  y1 = ShowPicker.Point1.y;
  x2 = ShowPicker.Point2.x;
  y2 = ShowPicker.Point2.y;
  NormaliseRect(x1, y1, x2, y2);
  return true;
}

void PrintFrame() {
  const toolkit::PrinterStatus status = toolkit::GetPrinterStatus();
  if (status != toolkit::kPrinterReady) {
    ShowErrorBox(pc::Utf8ToCp866(status == toolkit::kPrinterPaperOut ? "  Нет бумаги  " : "Принтер не готов"));
  } else {
    toolkit::PushGraphState();
    if (const uint16_t method = AskMethod(); method != 0) {
      toolkit::ViewStateRecord& view = toolkit::ViewState;
      const toolkit::ViewStateRecord saved = view;
      ScaleAboutScreenCentre(MapScale);
      Redraw();
      int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (PickRectangle(kDottedBand, kLightRed, x1, y1, x2, y2)) {
        if (const int32_t dots = AskPaperDots(method); dots > 0) PrintArea(method, x1, y1, x2, y2, dots);
      }
      view.Scale = saved.Scale;
      view.OriginX = saved.OriginX;
      view.OriginY = saved.OriginY;
      FrameWindow = kPrintedWindow;
      FullCursorWindow = kWholeScreen;
      Redraw();
      DrawStatusBar();
    }
    toolkit::PopGraphState();
  }
}

}  // namespace player
