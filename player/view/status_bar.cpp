/*
 * Draws the bar below the frame: buttons, frame name, labels, and the scale and cursor read-outs.
 * The drawing runs through WithStatusStyle, which sets the text style and restores the caller's
 * graphics state. DrawStatusBar paints everything in a fixed order; the read-outs clear their own
 * strip first, so they can also be refreshed alone.
 */
#include "player/view/status_bar.h"

#include <string_view>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/rtl/numbers.h"
#include "platform/textkit/file_names.h"
#include "player/frame/frame_file.h"
#include "player/view/show_cursor.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace player {

namespace {

constexpr uint16_t kBlack = 0, kYellow = 14, kWhite = 15;
constexpr int kTextBaseline = 347;  // texts stand on it: their cells are rows 339..346
constexpr int kReadoutWidth = 8;

struct StatusButton {
  ScreenRect frame;
  int captionX;
  std::string_view caption;
};
constexpr StatusButton kButtons[] = {
    {kBackButton, 550, "\x11\x11"},
    {kPrintButton, 584, "^P"},
    {kForwardButton, 617, "\x10\x10"},
};
constexpr int kButtonInset = 3;

// The drawing with the status bar's text style, the caller's settings kept around it.
template <class Draw>
void WithStatusStyle(Draw&& draw) {
  toolkit::PushGraphState();
  graph::SetTextStyle(graph::kDefaultFont, graph::kHorizontal, 1);
  // Bottom justification makes the y passed to OutTextXY the line the text stands on.
  toolkit::SetStrokeJustify(graph::kLeftText, graph::kBottomText);
  draw();
  toolkit::PopGraphState();
}

void ClearedBar(int x1, int x2) {
  graph::SetFillStyle(graph::kSolidFill, kBlack);
  // Clears rows 339 to 347, which covers the text cells and the baseline row.
  graph::Bar(x1, 339, x2, kTextBaseline);
}

void Text(int x, std::string_view text, uint16_t colour) {
  graph::SetColor(colour);
  graph::OutTextXY(x, kTextBaseline, text);
}

// A read-out: its bar cleared, then its text in white.
void Readout(int barX1, int barX2, std::string_view text) {
  ClearedBar(barX1, barX2);
  Text(barX1 + 1, text, kWhite);
}

void DrawButton(const StatusButton& b) {
  const ScreenRect& r = b.frame;
  graph::SetColor(kWhite);
  graph::Rectangle(r.x1, r.y1, r.x2, r.y2);
  graph::SetFillStyle(graph::kSolidFill, kWhite);
  // The fill must precede the caption, which is black and shows only against this white. The inset
  // leaves a gap between outline and fill.
  graph::Bar(r.x1 + kButtonInset, r.y1 + kButtonInset, r.x2 - kButtonInset, r.y2 - kButtonInset);
  Text(b.captionX, b.caption, kBlack);
}

}  // namespace

int16_t CursorReadoutX() {
  const toolkit::ViewStateRecord& view = toolkit::ViewState;
  // At scale 1 with OriginX 20, a cursor at X 150 reads 170.
  return int16_t(toolkit::FixDiv(CursorPos.X, view.FixedScale) + view.OriginX);
}

int32_t CursorReadoutY() {
  const toolkit::ViewStateRecord& view = toolkit::ViewState;
  const int16_t distance = int16_t(toolkit::FixDiv(CursorPos.Y, view.FixedScale) - view.OriginY);
  // The read-out falls as the cursor goes down the screen: a distance of 101 gives 350 - 131.3 =
  // 218.7, cut to 218. Each step is rounded to Real48 separately because the cut can depend on the
  // last bit.
  return rtl::Trunc(toolkit::AsReal48(350 - toolkit::AsReal48(toolkit::AsReal48(1.3) * distance)));
}

void DrawStatusBar() {
  WithStatusStyle([] {
    // Set explicitly, so a write mode left by the caller does not affect the lines.
    graph::SetWriteMode(graph::kCopyMode);
    graph::SetLineStyle(graph::kSolidLine, 0, 1);
    graph::SetColor(kWhite);
    graph::Line(0, 330, 639, 330);
    for (const StatusButton& b : kButtons) DrawButton(b);
  });
  // Must come before the labels: its cleared strip runs to x 250 and would wipe the start of the
  // scale label at 200.
  DrawFrameName();
  DrawStatusLabels();
  DrawScaleReadout();
  DrawCursorReadout();
}

void DrawFrameName() {
  WithStatusStyle([] {
    ClearedBar(0, 250);
    Text(10, textkit::JustName(FrameStream.FullName()), kWhite);
  });
}

void DrawStatusLabels() {
  WithStatusStyle([] {
    Text(200, pc::Utf8ToCp866("Масштаб="), kWhite);
    Text(350, "X=", kWhite);
    Text(450, "Y=", kWhite);
  });
}

void DrawScaleReadout() {
  // The text starts at 265, and eight characters of 8 pixels end at 328, inside the strip.
  WithStatusStyle([] { Readout(264, 349, rtl::Str(rtl::ToDouble(toolkit::ViewState.Scale), kReadoutWidth, 3)); });
}

void DrawCursorReadout() {
  // ViewState holds the map's scale at this time, so the numbers would not belong to the viewer's
  // own view.
  if (MapMode) return;
  WithStatusStyle([] {
    Readout(366, 449, rtl::Str(CursorReadoutX(), kReadoutWidth));
    Readout(466, 540, rtl::Str(CursorReadoutY(), kReadoutWidth));
  });
}

void ShowPauseMark() {
  // The mark shares the name's strip: an eight-character name from x 10 ends at 73, short of the
  // mark at 100.
  WithStatusStyle([] { Text(100, pc::Utf8ToCp866("Пауза"), kYellow); });
}

void ErasePauseMark() {
  // Five characters of 8 pixels cover 100 to 139, so this strip removes the whole mark.
  WithStatusStyle([] { ClearedBar(100, 140); });
}

}  // namespace player
