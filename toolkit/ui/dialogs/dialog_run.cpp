// A dialog's modal run: the edit fields, the focus, the keys and the mouse.

#include <algorithm>

#include "platform/graph/graph.h"
#include "platform/textkit/crt.h"
#include "toolkit/services/mouse/mouse_state.h"
#include "toolkit/ui/dialogs/dialog.h"
#include "toolkit/ui/dialogs/dialog_items.h"

namespace toolkit {

// Runs a drawn dialog as a modal loop that Enter, Esc or a handler ends. The edit fields are
// copied into working records. Each pass of the loop repaints and loads the focused field, marks
// the focus, waits for input, offers a key to the handlers, acts on it and stores the line in its
// record. Clicks that mean Esc go through the keyboard buffer and so take the same path as the
// key. The records reach the dialog's items only when the run returns Enter, so Esc leaves the
// dialog's texts as they were.
uint16_t DialogActiveFocus = 0;
rtl::String255* DialogEditLine = nullptr;

namespace {

constexpr int kCharWidth = 8, kCharHeight = 8;
constexpr int kMarginX = 10, kMarginY = 11;
constexpr int kNoKey = -1;
constexpr uint8_t kLeftButton = 1, kRightButton = 2;

// Key codes of the commands. Backspace, Tab, Enter, ^N, Shift-Tab's scan code and ^Y count as
// extended keys whichever way they came.
enum Command : int {
  // The codes overlap with letters: 75 is the left arrow as an extended key but K as a plain one,
  // so a code has to be read together with the extended flag.
  kBackspace = 8, kTab = 9, kEnter = 13, kCtrlN = 14, kShiftTab = 15, kCtrlY = 25, kEsc = 27,
  kHome = 71, kUp = 72, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kIns = 82, kDel = 83,
};

bool CountsAsExtended(int key) {
  return key == kBackspace || key == kTab || key == kEnter || key == kCtrlN || key == kShiftTab || key == kCtrlY;
}

// The working copy of one focusable field. The box spans X + Gap to X + Gap + Visible * 8
// across and Y to Y + 8 down; X is where the label ends.
struct EditRecord {
  rtl::String255 Text;
  int16_t X = 0, Y = 0;
  ColourSet Box;
  uint16_t Item = 0;
  uint8_t Visible = 0, MaxLen = 0;
  CharSet Allowed;
  uint8_t Gap = 0, ReadOnly = 0;
};

// For an empty or all-blank text the search returns npos, and npos + 1 wraps to 0, which gives an
// empty view. The result points into the argument's own characters.
std::string_view TrimRight(std::string_view s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// The padding lets the caret stand beyond the end of the text and still type at its own position.
void PadTo255(rtl::String255& s) {
  while (s.size() < 255) s += " ";
}

// The focus mark, drawn in XOR: two lines under the caret's cell, or a button's outline.
struct FocusMark {
  // Whether the mark is on the screen now. Drawing it a second time erases it, so showing and
  // hiding must alternate.
  bool shown = false;
  bool caret = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  void Draw() const {
    WithSoftCursorHidden([&] {
      graph::SetWriteMode(graph::kXorMode);
      graph::SetColor(15);
      if (caret) {
        graph::Line(x1, y1, x2, y1);
        graph::Line(x1, y1 + 1, x2, y1 + 1);
      } else {
        graph::Line(x1, y1, x2, y1);
        graph::Line(x1, y2, x2, y2);
        // The sides leave out the corners, which the horizontal lines have drawn; a second XOR
        // there would erase them.
        graph::Line(x1, y1 + 1, x1, y2 - 1);
        graph::Line(x2, y1 + 1, x2, y2 - 1);
      }
      graph::SetWriteMode(graph::kCopyMode);
    });
  }
};

class DialogRunner {
 public:
  explicit DialogRunner(Dialog& d) : d_(d) {}
  char Run();

 private:
  uint16_t Focusable() const { return uint16_t(edits_ + buttons_); }
  bool EditFocus() const { return focus_ <= edits_; }
  // The position in the text under the caret, counted from 1: with the view starting at character
  // 4 and the caret in cell 3, it is 6.
  int Pos() const { return first_ + caret_ - 1; }
  EditRecord Record(uint16_t n) const;
  // Record returns a copy, so a change to it has no effect until it is put back here.
  void PutRecord(uint16_t n, const EditRecord& r) { editRecords_.Replace(&r, n, sizeof r); }

  void BuildEditRecords();
  void StartFocus();
  char Loop();
  void WaitForInput(int& key, bool& extended);
  // Acts on a command key; true when it ends the run.
  bool DoCommand(int key, bool& caretOnly, bool& movedByKeyboard);
  bool DoEnter();
  // LeaveField, then the focus given by the keyboard.
  void MoveFocus(uint16_t focus);
  // The caret one cell left, or at the box's first cell the view one character left; true when
  // only the caret moved.
  bool CaretLeft();
  void DoEnd();
  void DoPrintable(uint8_t c);
  void MouseClick(uint16_t buttons, int16_t x, int16_t y);
  void LeaveField();
  void LoadEditLine(uint16_t n);
  void DrawField(uint16_t n, uint8_t first) const;
  void SetFieldOneText(std::string_view text);
  void ShowMark();
  void HideMark();
  void WriteBack();

  Dialog& d_;
  DialogHeader header_;
  BlockList editRecords_;
  uint16_t edits_ = 0, buttons_ = 0;
  EditRecord current_;
  // Handlers reach this line through DialogEditLine while the run lasts.
  rtl::String255 editLine_;
  // Both count from 1: the caret's cell within the box, and the character shown in the box's first
  // cell.
  uint8_t caret_ = 1, first_ = 1;
  uint16_t focus_ = 1;
  // replaceOnFirstKey_ holds from entering a field by keyboard until the first edit or caret
  // movement in it.
  bool insert_ = true, replaceOnFirstKey_ = true;
  // The line last cleared by ^Y, which ^N brings back, also into another field.
  rtl::String255 savedLine_;
  // Tells DoEnter that a click has already recorded and shown the button's press in this pass.
  bool buttonClicked_ = false;
  FocusMark mark_;
};

EditRecord DialogRunner::Record(uint16_t n) const {
  EditRecord r;
  editRecords_.Get(&r, sizeof r, n);
  return r;
}

char DialogRunner::Run() {
  DialogEditLine = &editLine_;
  if (!MouseState.MoveHandlerInstalled) InstallCursorMoveHandler();
  uint16_t buttons = 0;
  int16_t startX = MouseState.CursorX, startY = MouseState.CursorY;
  DialogReadMouse(buttons, startX, startY);
  if (!d_.KeepPendingInput) FlushInput();
  d_.KeepPendingInput = 0;
  BeginDrawing();
  SoftCursorHide();
  header_ = DialogHeaderOf(d_);
  // Needs the header's position, and runs inside the drawing bracket so that labels are measured
  // in the font they were drawn with. StartFocus in turn needs both counts to check the focus.
  BuildEditRecords();
  buttons_ = d_.Buttons.Count();
  StartFocus();
  LoadEditLine(focus_);
  if (buttons_ >= 1 && d_.MoveMouse) {
    // DialogDraw has turned the button's position into a screen position, so its middle can be
    // used directly: x 154 and width 80 give 194.
    const PushButton& first = DialogButton(d_, 1);
    DialogMoveMouse(int16_t(first.X + first.Width / 2), int16_t(first.Y + first.Height / 2));
  }
  const char key = Loop();
  // Must come before the working records are disposed of.
  if (key == kEnterChar) WriteBack();
  editRecords_.Done();
  SoftCursorHide();
  if (d_.SaveBackground && d_.BackgroundSaved && d_.RestoreAtEnd) {
    BackgroundRestore(header_.X, header_.Y, d_.Background);
    // Tells DialogDone that there is nothing left to put back.
    d_.BackgroundSaved = 0;
  }
  EndDrawing();
  // Keys still waiting, or a mouse button still held, would otherwise reach the caller.
  FlushInput();
  SoftCursorShow();
  if (d_.RememberPosition) {
    d_.SavedPositionValid = 1;
    d_.SavedCaretColumn = caret_;
    d_.SavedFirstChar = first_;
    d_.SavedFocus = uint8_t(focus_);
  }
  if (d_.MoveMouse) DialogMoveMouse(startX, startY);
  SoftCursorHide();
  UninstallCursorMoveHandler();
  // The line belongs to this runner and ends with it, so the pointer must not outlive the run.
  DialogEditLine = nullptr;
  return key;
}

void DialogRunner::BuildEditRecords() {
  ForEachField(d_, [&](uint16_t item, const DialogField& f) {
    // Static lines get no record, so record and item numbers drift apart: if item 2 is static and
    // item 3 an edit field, record 1 carries Item 3. WriteBack relies on that number.
    if (f.Visible == 0) return;
    EditRecord r;
    r.Text = f.Text;
    // The label's width is included here: window x 100, field x 0, the margin of 10 and a label of
    // 48 pixels give 158.
    r.X = int16_t(header_.X + f.X + kMarginX + graph::TextWidth(f.Label));
    r.Y = int16_t(header_.Y + f.Y + kMarginY);
    r.Box = f.BoxColours;
    r.Item = item;
    r.Visible = f.Visible;
    r.MaxLen = f.MaxLen;
    r.Allowed = f.Allowed;
    r.Gap = f.Gap;
    r.ReadOnly = f.ReadOnly;
    editRecords_.Add(&r, sizeof r);
    // The record is added and counted first, because DrawField reads it from the list and ignores
    // numbers above the count.
    DrawField(++edits_, 1);
  });
}

void DialogRunner::StartFocus() {
  focus_ = d_.Focus;
  // A focus out of range falls back to 1, and the option is corrected along with it.
  if (focus_ < 1 || focus_ > Focusable()) focus_ = d_.Focus = 1;
  caret_ = 1;
  first_ = 1;
  insert_ = true;
  replaceOnFirstKey_ = !d_.KeepTextOnFirstKey;
  // A remembered position takes precedence over the Focus option. The user is returning to a text,
  // so the first key does not replace it.
  if (d_.SavedPositionValid) {
    first_ = d_.SavedFirstChar;
    caret_ = d_.SavedCaretColumn;
    focus_ = d_.SavedFocus >= 1 && d_.SavedFocus <= Focusable() ? d_.SavedFocus : 1;
    replaceOnFirstKey_ = false;
  }
}

char DialogRunner::Loop() {
  bool caretOnly = false;
  for (;;) {
    SoftCursorShow();
    // After a movement of the caret alone the text looks the same, so it is not painted again.
    if (!caretOnly) DrawField(focus_, first_);
    if (EditFocus()) LoadEditLine(focus_);
    ShowMark();
    // Published before the wait, since a handler called during it may set the focus to 0 to end
    // the run.
    DialogActiveFocus = focus_;
    d_.Focus = focus_;
    buttonClicked_ = false;
    int key = kNoKey;
    bool extended = false;
    WaitForInput(key, extended);
    if (key != kNoKey && d_.Handlers) {
      if (key == kEnter || key == kEsc) FocusLeft(focus_, *d_.Handlers);
      // Cleared before the call so that an old value does not count. A key the handlers took is
      // dropped, unless one of them sets HandlerContinue to let it through.
      HandlerContinue = 0;
      if (DispatchKey(extended, uint8_t(key), *d_.Handlers) && HandlerContinue == 0) key = kNoKey;
    }
    // Applies even when the key itself was dropped above.
    if (DialogActiveFocus == 0) key = kEnter;
    caretOnly = false;
    bool movedByKeyboard = false, ends = false;
    if (key == kEsc) {
      ends = true;
    } else if (extended || CountsAsExtended(key)) {
      ends = DoCommand(key, caretOnly, movedByKeyboard);
    } else if (key > 31) {
      DoPrintable(uint8_t(key));
    }
    // After a keyboard move focus_ names the new field while current_ and the edit line still hold
    // the old one. Storing here would put the old text into the new field; LeaveField has already
    // saved it.
    if (EditFocus() && !movedByKeyboard) {
      current_.Text = TrimRight(editLine_);
      PutRecord(focus_, current_);
    }
    if (movedByKeyboard && d_.Handlers) FocusEntered(focus_, *d_.Handlers);
    if (ends || DialogActiveFocus == 0) return char(key);
  }
}

void DialogRunner::WaitForInput(int& key, bool& extended) {
  // Also ends without a key when a mouse handler sets the focus to 0.
  while (key == kNoKey && DialogActiveFocus != 0) {
    if (MouseState.Present) {
      uint16_t buttons = 0;
      int16_t x = 0, y = 0;
      d_.PendingMouse.TakeOrRead(buttons, x, y);
      if (buttons > 0) {
        // The click may move the caret or the focus, so the mark is erased at its old place first
        // and drawn again at the new one.
        HideMark();
        MouseClick(buttons, x, y);
        if (DialogActiveFocus != 0) ShowMark();
      }
    }
    if (textkit::KeyPressed()) {
      key = textkit::ReadKey();
      // An extended key arrives as 0 followed by its code: the right arrow as 0, then 77.
      if (key == 0) {
        key = textkit::ReadKey();
        extended = true;
      }
      HideMark();
    }
  }
}

bool DialogRunner::DoCommand(int key, bool& caretOnly, bool& movedByKeyboard) {
  const bool edit = EditFocus();
  const bool editable = edit && !current_.ReadOnly;
  switch (key) {
    case kTab:
    case kDown:
      // Wraps around: after the last button comes field 1, or button 1 when there are no edit
      // fields.
      MoveFocus(focus_ < Focusable() ? uint16_t(focus_ + 1) : 1);
      movedByKeyboard = true;
      break;
    case kShiftTab:
    case kUp:
      MoveFocus(focus_ > 1 ? uint16_t(focus_ - 1) : Focusable());
      movedByKeyboard = true;
      break;
    case kLeft:
      if (!edit) break;
      caretOnly = CaretLeft();
      replaceOnFirstKey_ = false;
      break;
    case kRight:
      if (!edit) break;
      // The caret moves inside the box first; at the last cell the text scrolls until the caret is
      // on character MaxLen. With 5 visible and a maximum of 8, the view stops at character 4,
      // since 4 + 5 - 1 = 8.
      if (caret_ < current_.Visible) {
        ++caret_;
        caretOnly = true;
      } else if (Pos() < current_.MaxLen) {
        ++first_;
      }
      replaceOnFirstKey_ = false;
      break;
    case kHome:
      if (!edit) break;
      caret_ = first_ = 1;
      replaceOnFirstKey_ = false;
      break;
    case kEnd:
      if (!edit) break;
      DoEnd();
      replaceOnFirstKey_ = false;
      break;
    case kBackspace:
      if (!editable) break;
      // The character before the caret goes, then the caret follows it. CaretLeft's result is
      // ignored because the text has changed and must be repainted.
      if (Pos() > 1) rtl::Delete(editLine_, Pos() - 1, 1);
      CaretLeft();
      replaceOnFirstKey_ = false;
      break;
    case kDel:
      if (!editable) break;
      // On a field just entered, Del clears the whole text, as a first printable key would replace
      // it.
      if (replaceOnFirstKey_) {
        editLine_ = "";
      } else {
        rtl::Delete(editLine_, Pos(), 1);
      }
      replaceOnFirstKey_ = false;
      break;
    case kIns:
      insert_ = !insert_;
      break;
    case kCtrlY:
      if (current_.ReadOnly) break;
      savedLine_ = editLine_;
      if (!edit && edits_ >= 1) SetFieldOneText("");
      editLine_ = "";
      caret_ = first_ = 1;
      break;
    case kCtrlN:
      if (current_.ReadOnly) break;
      if (edit) {
        // The line may come from a longer field; WriteBack cuts it to this field's maximum at the
        // latest.
        editLine_ = savedLine_;
      } else if (edits_ >= 1) {
        SetFieldOneText(savedLine_);
      }
      caret_ = first_ = 1;
      break;
    case kEnter:
      return DoEnter();
    case kEsc:
      return true;
    default:
      break;
  }
  return false;
}

void DialogRunner::MoveFocus(uint16_t focus) {
  // Must run before focus_ changes, because it stores the edit line under the old number.
  LeaveField();
  focus_ = focus;
  replaceOnFirstKey_ = !d_.KeepTextOnFirstKey;
}

bool DialogRunner::CaretLeft() {
  if (caret_ > 1) {
    --caret_;
    return true;
  }
  if (first_ > 1) --first_;
  return false;
}

bool DialogRunner::DoEnter() {
  const bool onButton = focus_ > edits_ && focus_ - edits_ <= buttons_;
  // Enter in an edit field ends the run, and so does the Enter that follows a click on a button.
  if (buttonClicked_ || !onButton) return true;
  const uint16_t n = uint16_t(focus_ - edits_);
  d_.PressedButton = n;
  PushButton& button = DialogButton(d_, n);
  // A handler that has set the focus to 0 ends the run without the button being shown pressed.
  if (DialogActiveFocus != 0) {
    ButtonPress(button);
    ButtonRelease(button);
  }
  // A button with another key does not end the run here; the loop goes on reading input.
  return button.PressKey == kEnterKeyCode || button.PressKey == kEnterChar || DialogActiveFocus == 0;
}

void DialogRunner::DoEnd() {
  // The position just after the last character that is not blank.
  const int j = int(TrimRight(editLine_).size()) + 1;
  if (j == 1) {
    caret_ = first_ = 1;
  } else if (first_ < j && j < first_ + current_.Visible) {
    caret_ = uint8_t(j - first_ + 1);
  } else {
    // The end is out of view, so the view starts at the last character and moves back until the
    // caret reaches the last cell. For 9 characters in a box of 5, it goes from first 9 and caret
    // 2 to first 6 and caret 5, which is position 10.
    caret_ = 2;
    first_ = uint8_t(j - 1);
    while (caret_ < current_.Visible && first_ > 1) {
      --first_;
      ++caret_;
    }
  }
}

void DialogRunner::DoPrintable(uint8_t c) {
  if (!EditFocus() || !current_.Allowed.Has(c) || current_.ReadOnly) return;
  const std::string_view typed(reinterpret_cast<const char*>(&c), 1);
  if (replaceOnFirstKey_) {
    editLine_ = typed;
    caret_ = first_ = 1;
  } else if (insert_) {
    rtl::Insert(typed, editLine_, Pos());
  } else if (size_t(Pos()) <= editLine_.size()) {
    editLine_.chars[Pos() - 1] = char(c);
  } else {
    editLine_ += typed;
  }
  if (caret_ < current_.Visible) {
    ++caret_;
  } else if (Pos() < current_.MaxLen) {
    ++first_;
  }
  replaceOnFirstKey_ = false;
  // Drops what an insertion pushed past the maximum, along with the padding: with a maximum of 5,
  // X inserted at position 2 of "abcde" leaves "aXbcd". The next load pads the line again.
  editLine_ = editLine_.view().substr(0, current_.MaxLen);
}

void DialogRunner::MouseClick(uint16_t buttons, int16_t x, int16_t y) {
  // Waits for the button to be released, so that one press is not handled again on the next turn
  // of the wait.
  FlushInput();
  HandlerContinue = 0;
  if (d_.Handlers && DispatchMouseArea(buttons, x, y, *d_.Handlers) && HandlerContinue == 0) return;
  const bool inside = InRange(x, header_.X, header_.X + d_.Width) && InRange(y, header_.Y, header_.Y + d_.Height);
  if (!d_.AcceptOutsideClicks && !inside) {
    textkit::StuffKey(kEscKeyCode);
    return;
  }
  if (buttons == kRightButton) {
    textkit::StuffKey(kEscKeyCode);
    return;
  }
  // Both buttons together give 3, which matches neither test, and the click is ignored.
  if (buttons != kLeftButton) return;
  for (uint16_t i = 1; i <= edits_; ++i) {
    const EditRecord r = Record(i);
    const int left = r.X + r.Gap;
    if (!InRange(x, left, left + r.Visible * kCharWidth) || !InRange(y, r.Y, r.Y + kCharHeight)) continue;
    // Stores the old field while focus_ still names it, and sets the view back to character 1, so
    // the cell computed below counts from the start of the text.
    LeaveField();
    focus_ = i;
    LoadEditLine(i);
    if (d_.Handlers) FocusEntered(i, *d_.Handlers);
    // With the box at 158, x 181 gives 23 / 8 + 1 = cell 3. The limit keeps a click on the right
    // edge in the last cell.
    caret_ = uint8_t(std::min((x - left) / kCharWidth + 1, int(r.Visible)));
    return;
  }
  ForEachButton(d_, [&](uint16_t n, PushButton& button) {
    if (!ButtonHit(x, y, button)) return;
    // Set before the handlers are called, so they can see which button it was. focus_ itself does
    // not move to the button.
    d_.PressedButton = n;
    if (d_.Handlers) {
      FocusLeft(focus_, *d_.Handlers);
      FocusEntered(uint16_t(edits_ + n), *d_.Handlers);
    }
    ButtonPress(button);
    ButtonRelease(button);
    buttonClicked_ = true;
  });
}

void DialogRunner::LeaveField() {
  // The handler comes before the store, so a change it makes to the edit line is kept.
  if (d_.Handlers) FocusLeft(focus_, *d_.Handlers);
  caret_ = first_ = 1;
  if (EditFocus()) {
    // Stored with its padding; WriteBack trims it.
    current_.Text = editLine_;
    PutRecord(focus_, current_);
  }
}

void DialogRunner::LoadEditLine(uint16_t n) {
  if (n <= edits_) {
    current_ = Record(n);
    editLine_ = current_.Text;
  } else {
    // A button has no text, so the line is blank while current_ keeps the last field loaded.
    editLine_ = "";
  }
  PadTo255(editLine_);
}

void DialogRunner::DrawField(uint16_t n, uint8_t first) const {
  // The loop passes the focus whatever it is, and a button's number draws nothing.
  if (n < 1 || n > edits_) return;
  const EditRecord r = Record(n);
  WithSoftCursorHidden([&] {
    graph::SetTextStyle(graph::kDefaultFont, graph::kHorizontal, 1);
    graph::SetTextJustify(graph::kLeftText, graph::kTopText);
    graph::SetFillStyle(r.Box.Pattern, r.Box.Fill);
    const int left = r.X + r.Gap;
    graph::Bar(left, r.Y, left + r.Visible * kCharWidth, r.Y + kCharHeight);
    graph::SetColor(r.Box.Colour);
    graph::OutTextXY(left, r.Y + 1, rtl::Copy(r.Text, first, r.Visible));
  });
}

void DialogRunner::SetFieldOneText(std::string_view text) {
  EditRecord r = Record(1);
  r.Text = text;
  PutRecord(1, r);
  // The loop repaints just the focused field, and here the focus is on a button, so field 1 has to
  // be drawn at once.
  DrawField(1, 1);
}

void DialogRunner::ShowMark() {
  if (mark_.shown) return;
  if (EditFocus()) {
    const EditRecord& r = current_;
    // With X 158, gap 8 and the caret in cell 3 the mark runs from 182 to 190, one pixel below the
    // box.
    const int left = r.X + r.Gap + (caret_ - 1) * kCharWidth;
    mark_ = {true, true, left, r.Y + 9, left + kCharWidth, r.Y + 9};
  } else if (focus_ - edits_ <= buttons_) {
    const PushButton& b = DialogButton(d_, uint16_t(focus_ - edits_));
    mark_ = {true, false, b.X, b.Y, b.X + b.Width, b.Y + b.Height};
  } else {
    return;
  }
  mark_.Draw();
}

void DialogRunner::HideMark() {
  if (!mark_.shown) return;
  // Draws at the stored coordinates, so the right lines are erased even if the focus has changed
  // since.
  mark_.Draw();
  mark_.shown = false;
}

void DialogRunner::WriteBack() {
  for (uint16_t i = 1; i <= edits_; ++i) {
    const EditRecord r = Record(i);
    // Reads the whole field and changes only its text, so the label, colours and limits survive
    // the replacement.
    DialogField field = DialogFieldAt(r.Item, d_);
    field.Text = TrimRight(r.Text).substr(0, r.MaxLen);
    d_.Items.Replace(&field, r.Item, sizeof field);
  }
}

}  // namespace

// A new runner for each call: what carries over to the next run lies in the dialog record.
void DialogRun(char& key, Dialog& dialog) { key = DialogRunner(dialog).Run(); }

}  // namespace toolkit
