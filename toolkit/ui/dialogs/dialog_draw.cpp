// A dialog's size, place and picture.

#include <algorithm>

#include "platform/graph/graph.h"
#include "toolkit/services/mouse/mouse_state.h"
#include "toolkit/ui/dialogs/dialog.h"
#include "toolkit/ui/dialogs/dialog_items.h"

namespace toolkit {
namespace {

// Measures a dialog, places it, keeps what lies behind it and paints window, fields and buttons,
// in that order. The inner extent is measured from window-relative positions, so it has to be
// known before the buttons are moved to screen positions. The header is written back when centring
// moves the window, because the run and the disposal find the window through it. The background is
// saved before anything is painted, at the final place and size.
constexpr int kCharWidth = 8, kCharHeight = 8;
constexpr int kMarginX = 10, kMarginY = 11;  // from the window's corner to a field's origin

struct Extent {
  int width, height;
  int buttonsWidth;  // of all buttons together
};

// The inner size before the margins: the fields, title, footer and buttons.
Extent InnerExtent(const Dialog& d, const DialogHeader& h) {
  // Starting at 1 by 1 gives a dialog without contents a window of 21 by 23 once the margins are
  // added.
  Extent e{1, 1, 0};
  ForEachField(d, [&](uint16_t, const DialogField& f) {
    // The right edge of the box: at X 0, a label of 48 pixels, 10 visible characters and a gap of
    // 8 need 48 + 80 + 8 = 136 pixels.
    e.width = std::max(e.width, f.X + graph::TextWidth(f.Label) + f.Visible * kCharWidth + f.Gap);
    e.height = std::max(e.height, f.Y + graph::TextHeight(f.Label));
  });
  e.width = std::max({e.width, graph::TextWidth(h.Title), graph::TextWidth(h.Footer)});
  uint16_t count = 0;
  int lastDepth = 0;
  ForEachButton(d, [&](uint16_t n, const PushButton& b) {
    e.width = std::max(e.width, b.X + b.Width);
    e.height = std::max(e.height, b.Y + b.Height);
    e.buttonsWidth += b.Width;
    count = n;
    lastDepth = b.Depth;
  });
  // Spread buttons ignore their own x, so their summed widths count. Three buttons of 80 pixels
  // and depth 2 exceed a width of 200, which becomes 3 * (2 + 3) + 240 = 255.
  if (d.SpreadButtons && e.buttonsWidth > e.width) e.width = count * (lastDepth + 3) + e.buttonsWidth;
  // The fixed sizes come last and win even when they are smaller than the contents.
  if (d.FixedWidth > 0) e.width = d.FixedWidth;
  if (d.FixedHeight > 0) e.height = d.FixedHeight;
  return e;
}

void DrawWindow(const Dialog& d, const DialogHeader& h) {
  const int x = h.X, y = h.Y, w = d.Width, hh = d.Height;
  if (d.Shadow) {
    graph::SetColor(h.Body.Shadow);
    // The lines step diagonally away from the bottom and right edges, starting one pixel outside
    // the window, so the window's bar does not cover them.
    for (int i = 1; i <= d.ShadowDepth; ++i) {
      graph::Line(x + i, y + hh + i, x + w + i, y + hh + i);
      graph::Line(x + w + i, y + i, x + w + i, y + hh + i);
    }
  }
  graph::SetColor(h.Body.Colour);
  graph::SetFillStyle(h.Body.Pattern, h.Body.Fill);
  graph::Bar(x, y, x + w, y + hh);
  const auto frame = [&](int k) { graph::Rectangle(x + k, y + k, x + w - k, y + hh - k); };
  if (h.FrameStyle == 0 || h.FrameStyle == 2) frame(4);
  if (h.FrameStyle == 1 || h.FrameStyle == 2) {
    frame(3);
    frame(5);
  }
  const int middle = x + w / 2;
  if (!h.Title.empty()) {
    const int half = graph::TextWidth(h.Title) >> 1;
    graph::SetFillStyle(h.TitleColours.Pattern, h.TitleColours.Fill);
    graph::Bar(middle - half, y, middle + half, y + kCharHeight);
  }
  if (!h.Footer.empty()) {
    const int half = graph::TextWidth(h.Footer) >> 1;
    graph::SetFillStyle(h.FooterColours.Pattern, h.FooterColours.Fill);
    graph::Bar(middle - half, y + hh, middle + half, y + hh - kCharHeight);
  }
  graph::SetColor(h.TitleColours.Colour);
  graph::SetTextJustify(graph::kCentreText, graph::kTopText);
  graph::OutTextXY(middle, y + 1, h.Title);
  graph::SetColor(h.FooterColours.Colour);
  graph::SetTextJustify(graph::kCentreText, graph::kBottomText);
  graph::OutTextXY(middle, y + hh + 1, h.Footer);
  // The fields are positioned by their top-left corner, so the centred, bottom-based setting of
  // the footer must not remain.
  graph::SetTextJustify(graph::kLeftText, graph::kTopText);
}

void DrawFields(const Dialog& d, const DialogHeader& h) {
  ForEachField(d, [&](uint16_t, const DialogField& f) {
    const int bx = h.X + f.X + kMarginX, by = h.Y + f.Y + kMarginY;
    const int labelWidth = graph::TextWidth(f.Label);
    if (!f.Label.empty()) {
      graph::SetFillStyle(f.LabelColours.Pattern, f.LabelColours.Fill);
      graph::Bar(bx, by, bx + labelWidth, by + kCharHeight);
      graph::SetColor(f.LabelColours.Colour);
      graph::OutTextXY(bx, by + 1, f.Label);
    }
    // A field with empty text gets no box here; the run paints the boxes of the edit fields when
    // it builds its records.
    if (!f.Text.empty()) {
      const int box = bx + labelWidth + f.Gap;
      graph::SetFillStyle(f.BoxColours.Pattern, f.BoxColours.Fill);
      graph::Bar(box, by, box + f.Visible * kCharWidth, by + kCharHeight);
      graph::SetColor(f.BoxColours.Colour);
      graph::OutTextXY(box, by + 1, f.Text.view().substr(0, f.Visible));
    }
  });
}

// The buttons' positions become screen positions; then each is shown raised.
void PlaceAndShowButtons(const Dialog& d, const DialogHeader& h, int buttonsWidth) {
  const int count = d.Buttons.Count();
  // One gap before, between and after the buttons: width 320 with two buttons of 80 gives (320 -
  // 160 - 20) / 3 = 46. The added 1 also keeps the divisor above zero without buttons, and the
  // floor of 0 stops buttons overlapping in a narrow fixed width.
  const int gap = std::max(0, (d.Width - buttonsWidth - 20) / (count + 1));
  int nextX = 0;
  ForEachButton(d, [&](uint16_t n, PushButton& b) {
    if (!d.SpreadButtons) {
      b.X = int16_t(h.X + b.X + kMarginX - b.Depth);
    } else {
      // The depth is taken off once, since later buttons start from the previous one's final x.
      // Window x 100, gap 46 and depth 2 put button 1 at 154; if it is 80 wide, button 2 starts at
      // 280.
      b.X = int16_t(n == 1 ? h.X + gap + kMarginX - b.Depth : nextX);
      nextX = b.X + b.Width + gap;
    }
    b.Y = int16_t(h.Y + b.Y + kMarginY - b.Depth);
    ButtonShow(b);
  });
}

}  // namespace

void DialogDraw(Dialog& d) {
  BeginDrawing();
  if (!MouseState.MoveHandlerInstalled) InstallCursorMoveHandler();
  SoftCursorHide();
  DialogHeader h = DialogHeaderOf(d);
  const Extent inner = InnerExtent(d, h);
  // The margins on both sides: twice kMarginX across and twice kMarginY down.
  d.Width = int16_t(inner.width + 20);
  d.Height = int16_t(inner.height + 22);
  if (d.Centre) {
    h.X = int16_t((graph::GetMaxX() - d.Width) / 2);
    // Slightly above the middle but not above the screen: with a largest y of 349 and a height of
    // 100, 249 / 2 - 10 = 114.
    h.Y = int16_t(std::max(0, (graph::GetMaxY() - d.Height) / 2 - 10));
    d.Items.Replace(&h, 1, sizeof h);
  }
  // The flag keeps a held background from being overwritten. The area includes the shadow strip,
  // which would otherwise stay on the screen after the restore. If the save returns 0, later
  // restores are skipped.
  if (d.SaveBackground && !d.BackgroundSaved) {
    const int s = d.Shadow ? d.ShadowDepth : 0;
    d.BackgroundSaved = BackgroundSave(h.X, h.Y, int16_t(h.X + d.Width + s), int16_t(h.Y + d.Height + s),
                                       d.Background);
  }
  DrawWindow(d, h);
  DrawFields(d, h);
  PlaceAndShowButtons(d, h, inner.buttonsWidth);
  if (MouseState.MoveHandlerInstalled) UninstallCursorMoveHandler();
  EndDrawing();
}

}  // namespace toolkit
