// A menu's size, place and picture, and its rows.

#include <algorithm>
#include <string>

#include "platform/graph/graph.h"
#include "toolkit/ui/menus/graph_menu_parts.h"

namespace toolkit {
namespace {

constexpr uint16_t kMostAutoRows = 10;  // rows shown when VisibleRows is 0; fewer: no arrows
constexpr int kArrowRoom = 30;

std::string_view CharText(const uint8_t& c) { return {reinterpret_cast<const char*>(&c), 1}; }

// The widest of the item texts (with room for a check mark when marks are shown), the title and
// the footer.
int WidestText(const GraphMenu& m) {
  const int mark = m.MarkerMode == 1 || m.MarkerMode == 2 ? graph::TextWidth(CharText(m.MarkerChar)) : 0;
  int w = std::max(graph::TextWidth(m.Title), graph::TextWidth(m.Footer));
  MenuItem item;
  for (ListCursor cursor = m.Items.First(1); m.Items.NextBlock(&item, sizeof item, cursor);)
    w = std::max(w, graph::TextWidth(item.Text) + mark);
  return w;
}

// Width, visible rows, row height and rows height, and the corner when centred.
void Measure(GraphMenu& m) {
  int w = WidestText(m);
  if (m.FixedWidth > 0 && (w > m.FixedWidth || m.ForceFixedWidth)) w = m.FixedWidth;
  if (m.VisibleRows == 0) m.VisibleRows = std::min(m.ItemCount, kMostAutoRows);
  if (m.VisibleRows < kMostAutoRows) m.ScrollArrows = 0;
  if (m.ScrollArrows && w >= kArrowRoom &&
      (graph::TextWidth(m.Title) > w - kArrowRoom || graph::TextWidth(m.Footer) > w - kArrowRoom))
    w += kArrowRoom;
  m.Width = int16_t(w);
  m.RowHeight = int16_t(graph::TextHeight("W") + m.LineSpacing);
  m.Height = int16_t((m.RowHeight + m.RowGap) * m.VisibleRows);
  m.HorizontalOffset = 1;
  if (m.Centre) {
    m.X = int16_t((graph::GetMaxX() - m.Width - m.ExtraWidth) / 2 - 10);
    m.Y = int16_t((graph::GetMaxY() - m.Height - m.ExtraHeight) / 2 - 10);
  }
}

void DrawShadow(const GraphMenu& m, const MenuFrame& f) {
  graph::SetColor(m.BodyColours.Shadow);
  for (int i = 1; i <= m.ShadowDepth; ++i) {
    graph::Line(f.x + i, f.Bottom() + i, f.Right() + i, f.Bottom() + i);
    graph::Line(f.Right() + i, f.y + i, f.Right() + i, f.Bottom() + i);
  }
}

void DrawBodyAndFrame(const GraphMenu& m, const MenuFrame& f) {
  graph::SetColor(m.BodyColours.Colour);
  graph::SetFillStyle(m.BodyColours.Pattern, m.BodyColours.Fill);
  graph::Bar(f.x, f.y, f.Right(), f.Bottom());
  const int half = m.RowHeight >> 1;
  graph::Rectangle(f.x + 4, f.y + half, f.Right() - 4, f.Bottom() - half);
  if (m.DoubleFrame) graph::Rectangle(f.x + 6, f.y + half + 2, f.Right() - 6, f.Bottom() - half - 2);
}

// Gaps in the frame at the right end of the title and footer bands, each with a triangle.
void DrawScrollArrows(const MenuFrame& f) {
  const int xr = f.Right();
  graph::Bar(xr - 9, f.Bottom(), xr - 21, f.y + f.h + (f.eh >> 1) - 2);
  graph::MoveTo(xr - 15, f.Bottom() - 2);
  graph::LineRel(5, -5);
  graph::LineRel(-10, 0);
  graph::LineRel(5, 5);
  graph::Bar(xr - 9, f.y, xr - 21, f.y + (f.eh >> 1));
  graph::MoveTo(xr - 15, f.y + 2);
  graph::LineRel(5, 5);
  graph::LineRel(-10, 0);
  graph::LineRel(5, -5);
}

void DrawTitleAndFooter(const GraphMenu& m, const MenuFrame& f) {
  const int cx = f.x + (f.w >> 1) + (f.ew >> 1);
  if (!m.Title.empty()) {
    const int half = graph::TextWidth(m.Title) >> 1;
    graph::SetFillStyle(m.TitleColours.Pattern, m.TitleColours.Fill);
    graph::Bar(cx - half, f.y, cx + half, f.y + graph::TextHeight(m.Title));
  }
  if (!m.Footer.empty()) {
    const int half = graph::TextWidth(m.Footer) >> 1;
    graph::SetFillStyle(m.FooterColours.Pattern, m.FooterColours.Fill);
    graph::Bar(cx - half, f.Bottom(), cx + half, f.Bottom() - graph::TextHeight(m.Footer));
  }
  graph::SetColor(m.TitleColours.Colour);
  graph::SetTextJustify(graph::kCentreText, graph::kTopText);
  graph::OutTextXY(cx, f.y + 1, m.Title);
  graph::SetColor(m.FooterColours.Colour);
  graph::SetTextJustify(graph::kCentreText, graph::kBottomText);
  graph::OutTextXY(cx, f.Bottom() + 1, m.Footer);
  graph::SetTextJustify(graph::kLeftText, graph::kTopText);
}

void DrawPickList(GraphMenu& m) {
  BeginDrawing();
  SetMenuTextStyle(m);
  Measure(m);
  const MenuFrame f = FrameOf(m);
  if (m.SaveBackground && !m.BackgroundSaved) {
    const int s = m.Shadow ? m.ShadowDepth : 0;
    m.BackgroundSaved = BackgroundSave(int16_t(f.x), int16_t(f.y), int16_t(f.Right() + s), int16_t(f.Bottom() + s),
                                       m.Background);
  }
  if (m.Shadow) DrawShadow(m, f);
  DrawBodyAndFrame(m, f);
  ForgetDrawnRow(m);
  if (m.ScrollArrows) DrawScrollArrows(f);
  DrawTitleAndFooter(m, f);
  if (m.DrawRowsInDraw) {
    const MenuPlace start = StartPlace(m);
    DrawMenuRows(start.top, 1, m.VisibleRows, m);
    DrawMenuRow(start.top, start.row, m.HighlightColours, m);
  }
  EndDrawing();
}

}  // namespace

MenuFrame FrameOf(const GraphMenu& m) {
  return {m.X, m.Y, m.Width, m.Height, m.ExtraWidth, m.ExtraHeight, m.RowHeight + m.RowGap};
}

void SetMenuTextStyle(const GraphMenu& m) { graph::SetTextStyle(m.Font, graph::kHorizontal, m.CharSize); }

MenuPlace StartPlace(const GraphMenu& m) {
  const uint16_t s = std::max<uint16_t>(m.InitialSelection, 1);
  MenuPlace p{s > m.ItemCount ? uint16_t(1) : s, 1};
  if (p.row > m.VisibleRows) {
    p.row = m.VisibleRows;
    p.top = uint16_t(s - m.VisibleRows + 1);
  }
  return p;
}

void DrawMenuRow(uint16_t top, uint16_t r, ColourSet colours, GraphMenu& m) {
  const MenuItem item = MenuItemAt(uint16_t(top + r - 1), m);
  std::string text = item.Text.str();
  if (m.FixedWidth > 0) text = rtl::Copy(text, m.HorizontalOffset, m.FixedWidth / graph::TextWidth("A") - 1);
  if (m.MarkerMode == 1 || m.MarkerMode == 2) text.insert(0, 1, item.Checked ? char(m.MarkerChar) : ' ');
  MenuRowCache& cache = m.RowCache;
  if (cache.Valid && cache.Row == r && cache.Colours == colours && cache.Offset == m.HorizontalOffset) return;
  cache = {1, r, colours, m.HorizontalOffset};
  const MenuFrame f = FrameOf(m);
  const int x = f.TextX(), y = f.RowY(r);
  WithSoftCursorHidden([&] {
    graph::SetTextJustify(graph::kLeftText, graph::kTopText);
    graph::SetFillStyle(colours.Pattern, colours.Fill);
    graph::Bar(x, y - 1, x + f.w, y + graph::TextHeight(text));
    if (item.OwnColour) {
      graph::SetColor(item.Colour);
      graph::Line(x, y + 8, x + graph::TextWidth(text), y + 8);
    }
    graph::SetColor(colours.Colour);
    graph::OutTextXY(x, y, text);
  });
}

void DrawMenuRows(uint16_t top, int first, int last, GraphMenu& m, bool bottomUp) {
  for (int i = first; i <= last; ++i) DrawMenuRow(top, uint16_t(bottomUp ? first + last - i : i), m.ItemColours, m);
}

void MenuDraw(GraphMenu& menu) {
  WithSoftCursorHidden([&] { DrawPickList(menu); });
}

}  // namespace toolkit
