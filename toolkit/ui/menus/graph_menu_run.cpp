// A menu's modal run: the highlighted row, scrolling, check marks, the keys and the mouse.

#include <algorithm>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/textkit/crt.h"
#include "toolkit/services/mouse/mouse_state.h"
#include "toolkit/ui/menus/graph_menu_parts.h"

namespace toolkit {

uint16_t MenuActiveIndex = 0;
MenuItem* MenuItemPtr = nullptr;

namespace {

// Key codes, extended keys by their scan codes.
enum Key : int {
  kNoKey = -1, kEnter = 13, kEsc = 27, kSpace = 32, kPlus = '+', kMinus = '-',
  kHome = 'G', kUp = 'H', kPgUp = 'I', kLeft = 'K', kRight = 'M', kEnd = 'O', kDown = 'P', kPgDn = 'Q',
};
constexpr uint16_t kUpKeyCode = 0x4800, kDownKeyCode = 0x5000, kNothingKeyCode = 0x0001;
constexpr uint8_t kLeftButton = 1, kRightButton = 2;
constexpr uint8_t kMarksChangeable = 1;

class MenuRunner {
 public:
  explicit MenuRunner(GraphMenu& m) : m_(m) {}
  char Run(uint16_t& index);

 private:
  uint16_t Count() const { return m_.ItemCount; }
  uint16_t Rows() const { return m_.VisibleRows; }
  uint16_t Active() const { return uint16_t(top_ + row_ - 1); }
  void Highlight() { DrawMenuRow(top_, row_, m_.HighlightColours, m_); }
  void Plain() { DrawMenuRow(top_, row_, m_.ItemColours, m_); }

  int Loop();
  int Wait();
  bool CanDoNothing(int key) const;
  bool KeepsHighlight(int key) const;
  int Act(int key);
  int Enter();
  void MoveTop(int top);
  void ScrollDown();
  void ScrollUp();
  bool MoveRowPixels(int fromRow, int toRow, int rows);
  void SetAllMarks(bool checked);
  void Click(uint16_t buttons, int16_t x, int16_t y);

  GraphMenu& m_;
  MenuFrame f_{};
  uint16_t row_ = 1, top_ = 1;  // R and T
};

char MenuRunner::Run(uint16_t& index) {
  SoftCursorHide();
  if (!MouseState.MoveHandlerInstalled) InstallCursorMoveHandler();
  FlushInput();
  BeginDrawing();
  SetMenuTextStyle(m_);
  f_ = FrameOf(m_);
  if (m_.InitialSelection == 0) m_.InitialSelection = 1;
  const MenuPlace start = StartPlace(m_);
  row_ = start.row;
  top_ = start.top;
  if (!m_.DrawRowsInDraw && !m_.RememberPosition)
    DialogMoveMouse(int16_t(f_.x + ((f_.w + f_.ew) >> 1)), int16_t(f_.y + (f_.eh >> 1) + (row_ - 1) * f_.pitch + 4));
  m_.HorizontalOffset = 1;
  // The remembered place is taken before the rows are drawn, so that they show its items.
  if (m_.Remembered.Valid) {
    row_ = m_.Remembered.Row;
    top_ = m_.Remembered.Top;
  }
  if (!m_.DrawRowsInDraw) DrawMenuRows(top_, 1, Rows(), m_);
  const int key = Loop();
  if (m_.RememberPosition) {
    m_.Remembered = {1, row_, top_};
    Highlight();
  }
  index = Active();
  FlushInput();
  EndDrawing();
  SoftCursorHide();
  if (MouseState.MoveHandlerInstalled) UninstallCursorMoveHandler();
  return char(key);
}

int MenuRunner::Loop() {
  for (;;) {
    Highlight();
    MenuActiveIndex = Active();
    int key = Wait();
    if (m_.Handlers && key != kNoKey && DispatchKey(0, uint8_t(key), *m_.Handlers)) key = kNoKey;
    if (MenuActiveIndex == 0) key = kEnter;
    if (!KeepsHighlight(key)) Plain();
    const bool vertical = key == kUp || key == kPgUp || key == kDown || key == kPgDn;
    if (vertical && m_.HorizontalOffset > 1) {
      m_.HorizontalOffset = 1;
      Plain();
    }
    key = Act(key);
    while (textkit::KeyPressed()) textkit::ReadKey();
    if (key == kEnter || key == kEsc) return key;
  }
}

// Until a click or a key that can act; the key, or none for a click that put no such key.
int MenuRunner::Wait() {
  for (;;) {
    SoftCursorShow();
    bool input = false;
    int key = kNoKey;
    if (MouseState.Present) {
      uint16_t buttons = 0;
      int16_t x = 0, y = 0;
      m_.PendingMouse.TakeOrRead(buttons, x, y);
      if (buttons > 0) {
        SoftCursorHide();
        Click(buttons, x, y);
        input = true;
      }
    }
    if (textkit::KeyPressed()) {
      SoftCursorHide();
      key = textkit::ReadKey();
      if (key == 0) key = textkit::ReadKey();
      if (CanDoNothing(key)) {
        key = kNoKey;
      } else {
        input = true;
      }
    }
    if (MenuActiveIndex == 0) key = kEnter;
    if (input) return key;
  }
}

bool MenuRunner::CanDoNothing(int key) const {
  switch (key) {
    case kDown:
    case kPgDn:
      return Active() == Count();
    case kUp:
    case kPgUp:
    case kHome:
      return Active() == 1;
    case kEnd:
      return top_ == Count() - Rows() + 1 && row_ == Rows();
    default:
      return false;
  }
}

// Keys after which the highlighted row is not first drawn plain. When scrolling moves pixels,
// the highlighted row goes plain before it moves, so that its copy is not left highlighted.
bool MenuRunner::KeepsHighlight(int key) const {
  if (key == kLeft || key == kRight) return true;
  if (m_.BlitScroll) return false;
  return (key == kDown && row_ == Rows()) || (key == kUp && row_ == 1);
}

int MenuRunner::Act(int key) {
  const int n = Rows();
  switch (key) {
    case kUp:
      if (row_ > 1) {
        --row_;
      } else if (top_ > 1) {
        MoveTop(top_ - 1);
        ScrollDown();
      }
      break;
    case kDown:
      if (row_ < Count() && row_ < n) {
        ++row_;
      } else if (row_ == n && top_ + n - 1 < Count()) {
        MoveTop(top_ + 1);
        ScrollUp();
      }
      break;
    case kPgUp:
      if (row_ > 1) {
        row_ = 1;
      } else {
        MoveTop(std::max(top_ - n, 1));
        DrawMenuRows(top_, 1, n, m_);
      }
      break;
    case kPgDn:
      if (row_ < n) {
        row_ = std::min(Count(), Rows());
      } else {
        int top = top_ + n;
        if (top + row_ - 1 > Count()) top = std::max(Count() - row_ + 1, 1);
        MoveTop(top);
        DrawMenuRows(top_, 1, n - 1, m_, true);
      }
      break;
    case kHome:
      MoveTop(1);
      row_ = 1;
      DrawMenuRows(top_, 1, n, m_);
      break;
    case kEnd:
      if (Count() < n) {
        row_ = Count();
      } else {
        MoveTop(Count() - n + 1);
        row_ = Rows();
        DrawMenuRows(top_, 1, n - 1, m_, true);
      }
      break;
    case kLeft:
      if (m_.FixedWidth > 0 && m_.HorizontalOffset > 1) --m_.HorizontalOffset;
      break;
    case kRight:
      if (m_.FixedWidth > 0) {
        const int length = int(MenuItemAt(Active(), m_).Text.size());
        const int shown = m_.FixedWidth / graph::TextWidth("A");
        if (length > shown - 1 && m_.HorizontalOffset <= length - shown + 1) ++m_.HorizontalOffset;
      }
      break;
    case kSpace:
      if (m_.MarkerMode == kMarksChangeable) {
        SetMenuItemChecked(Active(), !MenuItemChecked(Active(), m_), m_);
        Plain();
      }
      break;
    case kPlus:
    case kMinus:
      if (m_.MarkerMode == kMarksChangeable) {
        SetAllMarks(key == kPlus);
        DrawMenuRows(top_, 1, n, m_);
      }
      break;
    case kEnter:
      return Enter();
    default:
      break;
  }
  return key;
}

// The focus-enter handlers of the item may change a copy of it, which then replaces it; unless
// one of them set MenuActiveIndex to 0, the run goes on.
int MenuRunner::Enter() {
  Highlight();
  if (!m_.Handlers) return kEnter;
  MenuItem copy = MenuItemAt(Active(), m_);
  MenuItemPtr = &copy;
  int key = kEnter;
  if (FocusEntered(Active(), *m_.Handlers)) {
    m_.Items.Replace(&copy, Active(), sizeof copy);
    if (MenuActiveIndex != 0) key = kNoKey;
  }
  MenuItemPtr = nullptr;
  Plain();
  return key;
}

// Other items come into the rows, so no row stands drawn as the cache remembers it.
void MenuRunner::MoveTop(int top) {
  if (top == top_) return;
  top_ = uint16_t(top);
  ForgetDrawnRow(m_);
}

// Up at the first row: the other rows show the items above; row 1 is drawn at the next pass.
void MenuRunner::ScrollDown() {
  if (!m_.BlitScroll || !MoveRowPixels(1, 2, Rows() - 1)) DrawMenuRows(top_, 2, Rows(), m_);
}

// Down at the last row.
void MenuRunner::ScrollUp() {
  if (!m_.BlitScroll || !MoveRowPixels(2, 1, Rows() - 1)) DrawMenuRows(top_, 1, Rows() - 1, m_, true);
}

// The pixels of `rows` rows from row fromRow on, moved to start at row toRow; false when the area
// is too large for one image.
bool MenuRunner::MoveRowPixels(int fromRow, int toRow, int rows) {
  if (rows < 1) return true;
  const int x1 = f_.TextX(), x2 = x1 + f_.w;
  const int y1 = f_.RowY(fromRow) - 1, y2 = y1 + rows * f_.pitch - 1;
  const uint16_t size = graph::ImageSize(x1, y1, x2, y2);
  if (size == 0) return false;
  std::vector<uint8_t> image(size);
  WithSoftCursorHidden([&] {
    graph::GetImage(x1, y1, x2, y2, image.data());
    graph::PutImage(x1, f_.RowY(toRow) - 1, image.data(), graph::kCopyPut);
  });
  return true;
}

void MenuRunner::SetAllMarks(bool checked) {
  for (uint16_t i = 1; i <= Count(); ++i) SetMenuItemChecked(i, checked, m_);
}

void MenuRunner::Click(uint16_t buttons, int16_t x, int16_t y) {
  HandlerContinue = 0;
  if (m_.Handlers && DispatchMouseArea(buttons, x, y, *m_.Handlers) && HandlerContinue == 0) return;
  if (!InRange(x, f_.x, f_.Right()) || !InRange(y, f_.y, f_.Bottom())) {
    textkit::StuffKey(kEscKeyCode);
    return;
  }
  if (buttons == kRightButton) {
    textkit::StuffKey(kEscKeyCode);
    return;
  }
  if (buttons != kLeftButton) return;
  const int dy = y - f_.y, band = f_.eh >> 1;
  if (dy < band) {
    textkit::StuffKey(kUpKeyCode);
  } else if (dy > band && dy < band + f_.h) {
    const int r = (dy - band) / f_.pitch + 1;
    if (r > Count()) return;
    if (r == row_) {
      textkit::StuffKey(kEnterKeyCode);
      return;
    }
    FlushInput();
    Plain();
    row_ = uint16_t(r);
    Highlight();
    textkit::StuffKey(kNothingKeyCode);
  } else if (dy > band + f_.h - 1) {
    textkit::StuffKey(kDownKeyCode);
  }
}

}  // namespace

void MenuRun(char& key, uint16_t& index, GraphMenu& menu) { key = MenuRunner(menu).Run(index); }

}  // namespace toolkit
