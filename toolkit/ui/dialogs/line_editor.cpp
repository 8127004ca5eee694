#include "toolkit/ui/dialogs/line_editor.h"

#include <algorithm>
#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/textkit/crt.h"
#include "toolkit/services/screen/graph_state.h"

namespace toolkit {
namespace {

enum Key : int {
  kBackspace = 8, kEnter = 13, kEsc = 27,
  kHome = 71, kLeft = 75, kRight = 77, kEnd = 79, kIns = 82, kDel = 83,  // extended
};
constexpr uint32_t kWarningMs = 400;
constexpr uint16_t kCaretColour = 7;

struct EditorState {
  rtl::String255* text = nullptr;
  int x0 = 0, y0 = 0;  // the box's bottom-left corner, in the caller's viewport
  int w = 8, h = 8;    // a cell
  int visible = 1;
  int cc = 1, fc = 1;  // caret column in the box, first character shown
  bool insert = true, firstKey = true;
};
EditorState E;

int Length() { return int(E.text->size()); }

void ClearBox() { graph::Bar(E.x0, E.y0 - E.h, E.x0 + E.w * E.visible, E.y0); }

void DrawShown() { graph::OutTextXY(E.x0, E.y0, rtl::Copy(*E.text, E.fc, E.visible - 1)); }

void Redraw() {
  ClearBox();
  DrawShown();
}

// The last part of the text in view, the caret after its end.
void ViewEnd() {
  E.fc = Length() / E.visible * E.visible + 1;
  E.cc = Length() % E.visible + 1;
}

// draw(dx, dy) with the viewport narrowed to the box (and to the caller's viewport when it
// clips); (dx, dy) turns the caller's coordinates into the narrowed viewport's. Afterwards the
// caller's viewport and the drawing position come back.
template <class Draw>
void InsideBox(Draw&& draw) {
  const graph::ViewSettings view = graph::GetViewSettings();
  int x1 = view.x1 + E.x0, y1 = view.y1 + E.y0 - E.h;
  int x2 = view.x1 + E.x0 + E.w * E.visible, y2 = view.y1 + E.y0;
  if (view.clip) {
    x1 = std::max<int>(x1, view.x1);
    y1 = std::max<int>(y1, view.y1);
    x2 = std::min<int>(x2, view.x2);
    y2 = std::min<int>(y2, view.y2);
  }
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, graph::GetMaxX());
  y2 = std::min(y2, graph::GetMaxY());
  if (x1 > x2 || y1 > y2) return;
  graph::SetViewPort(x1, y1, x2, y2, true);
  draw(view.x1 - x1, view.y1 - y1);
  graph::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
  graph::MoveTo(E.x0, E.y0);
}

// A warning over the cleared box for a while, then the box as it was. Only the box is touched.
void Warn(std::string_view warning) {
  ClearBox();
  InsideBox([&](int dx, int dy) { graph::OutTextXY(E.x0 + dx, E.y0 + dy, warning); });
  textkit::Delay(kWarningMs);
  InsideBox([&](int dx, int dy) {
    graph::Bar(E.x0 + dx, E.y0 - E.h + dy, E.x0 + dx + graph::TextWidth(warning), E.y0 + dy);
  });
  DrawShown();
}

void TypeCharacter(char c) {
  if (E.firstKey) {
    E.firstKey = false;
    *E.text = "";
    E.cc = E.fc = 1;
  }
  const int pos = E.fc + E.cc - 1;
  const std::string_view typed(&c, 1);
  if (E.insert) {
    rtl::Insert(typed, *E.text, pos);
  } else if (pos <= Length()) {
    E.text->chars[pos - 1] = c;
  } else {
    *E.text += typed;
  }
  if (E.cc == E.visible) {
    ++E.fc;
  } else {
    ++E.cc;
  }
  Redraw();
}

// A key that is not extended; true when the edit ends.
bool PlainKey(int key, uint8_t minLen, uint8_t maxLen) {
  switch (key) {
    case kEsc:
      if (Length() == 0) return true;
      ClearBox();
      *E.text = "";
      E.cc = E.fc = 1;
      graph::MoveTo(E.x0, E.y0);
      return false;
    case kEnter:
      if (Length() >= minLen) return true;
      Warn(pc::Utf8ToCp866("КОРОТКО !"));
      return false;
    case kBackspace:
      if (E.cc == 1 && E.fc == 1) return false;
      E.firstKey = false;
      rtl::Delete(*E.text, E.fc + E.cc - 2, 1);
      if (E.cc == 1) {
        --E.fc;
      } else {
        --E.cc;
      }
      Redraw();
      return false;
    default:
      if (Length() == maxLen) {
        Warn(pc::Utf8ToCp866("ДЛИННО !"));
      } else {
        TypeCharacter(char(key));
      }
      return false;
  }
}

void ExtendedKey(int key) {
  switch (key) {
    case kLeft:
      E.firstKey = false;
      if (E.cc > 1) {
        --E.cc;
      } else if (E.fc > 1) {
        --E.fc;
        Redraw();
      }
      break;
    case kRight:
      E.firstKey = false;
      if (E.fc + E.cc - 2 == Length()) break;
      // The caret keeps to the box: from the last cell but one the view moves instead.
      if (E.cc >= E.visible - 1) {
        ++E.fc;
        Redraw();
      } else {
        ++E.cc;
      }
      break;
    case kHome:
      E.firstKey = false;
      E.cc = E.fc = 1;
      Redraw();
      break;
    case kEnd:
      E.firstKey = false;
      ViewEnd();
      Redraw();
      break;
    case kIns:
      E.insert = !E.insert;
      break;
    case kDel:
      E.firstKey = false;
      rtl::Delete(*E.text, E.fc + E.cc - 1, 1);
      Redraw();
      break;
    default:
      break;
  }
}

}  // namespace

void DrawEditCaret() {
  const uint16_t colour = graph::GetColor();
  graph::SetColor(kCaretColour);
  const int left = E.x0 + E.w * (E.cc - 1), right = E.x0 + E.w * E.cc;
  graph::Line(left, E.y0 + 2, right, E.y0 + 2);
  graph::Line(left, E.y0 + 3, right, E.y0 + 3);
  graph::SetColor(colour);
}

void EditString(rtl::String255& s, uint8_t minLen, uint8_t maxLen, uint8_t visible, uint8_t fillColour,
                uint8_t fillPattern, bool keepText) {
  PushGraphState();
  graph::SetWriteMode(graph::kXorMode);
  E = EditorState{};
  E.text = &s;
  E.x0 = graph::GetX();
  E.y0 = graph::GetY();
  E.w = graph::TextWidth("W");
  E.h = graph::TextHeight("W");
  E.visible = std::max<int>(visible, 1);
  graph::SetFillStyle(fillPattern, fillColour);
  graph::SetTextJustify(graph::kLeftText, graph::kBottomText);
  ClearBox();
  if (keepText) {
    ViewEnd();
    DrawShown();
  } else {
    s = "";
  }
  DrawEditCaret();
  for (;;) {
    int key = textkit::ReadKey();
    const bool extended = key == 0;
    if (extended) key = textkit::ReadKey();
    DrawEditCaret();
    if (extended) {
      ExtendedKey(key);
    } else if (PlainKey(key, minLen, maxLen)) {
      break;
    }
    DrawEditCaret();
  }
  PopGraphState();
}

}  // namespace toolkit
