/*
 * Lets the viewer take points with the show cursor while a rectangle in XOR stretches from the
 * first point to the cursor. PickPoints turns the mouse and the keyboard into one FrameCommand per
 * pass and has the picker act on it until enough points are taken or a command stops it. Count
 * runs one ahead of the points taken until Finish lowers it. The band is removed by drawing it
 * again at the same corners, so a corner may change only while the band is off the screen.
 */
#include "player/printing/point_picker.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/rtl/numbers.h"
#include "platform/textkit/crt.h"
#include "player/show/show_state.h"
#include "player/view/show_cursor.h"
#include "player/view/view_dialogs.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/services/mouse/mouse_state.h"
#include "toolkit/services/mouse/soft_cursor.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/ui/dialogs/dialog.h"

namespace player {

namespace {

constexpr uint8_t kEnter = 0x0D, kEsc = 0x1B, kSpace = 0x20, kBackspace = 0x08;
constexpr uint8_t kAdd = 0x52, kRemove = 0x53;  // Ins, Del (or "R", "S")
constexpr uint8_t kMoveFirst = 0x48, kMoveLast = 0x51;  // Up .. PgDn (or "H" .. "Q")
constexpr uint8_t kZUp = 's', kZDown = 't', kStep = '@', kNewPoint = '+';
constexpr uint16_t kLeftButton = 1, kRightButton = 2;
constexpr uint16_t kMostPoints = 400;
constexpr int kDeepest = 31000;

constexpr double kScreenHeight = 350, kAspect = 1.29;
constexpr size_t kNumberText = 10;

// Clamps instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536.
int16_t Saturated16(int32_t v) {
  return int16_t(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// A typed integer; 0 for a text that is no number.
int32_t TypedInteger(const std::string& text) {
  int32_t value = 0;
  if (rtl::Val(text, value) != 0) value = 0;
  return value;
}

// With MaxPoints 2 the picking ends when Count reaches 3, the second point being taken by then.
// Without a limit Enter ends it, and so does the 400th point.
bool PickingEnds(const PointPicker& p) {
  return p.Count > kMostPoints || FrameCommand == kEsc || (p.MaxPoints != 0 && p.Count > p.MaxPoints) ||
         (FrameCommand == kEnter && p.MaxPoints == 0);
}

// The mouse moves the cursor; with the right button held a vertical move changes its depth.
void FollowMouse(PointPicker& p) {
  uint16_t buttons = 0;
  int16_t x = CursorPos.X, y = CursorPos.Y;
  MouseToCursor(buttons, x, y);
  if (x != CursorPos.X || y != CursorPos.Y) {
    // Screen Y grows downwards, so moving the mouse up from 100 to 90 adds 10 to Z while X and Y
    // stay. The sum is made in int, so the clamp acts before the value is narrowed.
    if (buttons == kRightButton)
      CursorPos.Z = int16_t(std::clamp(CursorPos.Z - (y - CursorPos.Y), -kDeepest, kDeepest));
    else
      CursorPos = {x, y, CursorPos.Z};
    CursorToMouse(CursorPos.X, CursorPos.Y, CursorPos.Z);
    p.Move();
  }
  if (buttons == kLeftButton) FrameCommand = kSpace;
}

void ActOnCommand(PointPicker& p) {
  switch (FrameCommand) {
    case kSpace:
    case kAdd:
      p.AddPoint();
      p.Prompt();
      return;
    case kBackspace:
    case kRemove:
      p.RemovePoint();
      p.AfterRemove();
      return;
    case kZUp:
    case kZDown:
      MoveCursorZ();
      return;
    case kStep: AskCursorStep(); return;
    case kNewPoint: p.NewPointDialog(); return;
    default:
      if (FrameCommand >= kMoveFirst && FrameCommand <= kMoveLast) {
        MoveCursorByKey();
        p.Move();
      }
      return;
  }
}

}  // namespace

void PointPicker::ToggleBand() const { graph::Rectangle(Point1.x, Point1.y, Point2.x, Point2.y); }

// The graph state pushed here is popped in Finish, so the two belong in pairs. SavedZ has to be
// taken before the depth is set to 0 for the picking.
void PointPicker::Start() {
  toolkit::PushGraphState();
  graph::SetColor(uint16_t(Colour));
  graph::SetLineStyle(uint16_t(LineStyle), 0, 1);
  EraseShowCursor();
  SavedZ = CursorPos.Z;
  CursorPos.Z = 0;
  PlaceCursor();
  graph::SetWriteMode(graph::kXorMode);
  Count = 1;
  Point1 = {CursorPos.X, CursorPos.Y};
  toolkit::DrawSoftCursor(Point1.x, Point1.y);
}

void PointPicker::Move() {
  toolkit::EraseSoftCursor(Current().x, Current().y);
  if (Count == 2) ToggleBand();
  Current() = {CursorPos.X, CursorPos.Y};
  if (Count == 2) ToggleBand();
  toolkit::DrawSoftCursor(Current().x, Current().y);
}

void PointPicker::AddPoint() {
  WaitButtonRelease();
  toolkit::EraseSoftCursor(Current().x, Current().y);
  ++Count;
  if (Count == 2) {
    // The band starts with both corners on the first point and is drawn at once, because the next
    // Move toggles it before changing the corner and would otherwise draw it where it means to
    // erase.
    Point2 = Point1;
    ToggleBand();
  }
  if (Count < 3) toolkit::DrawSoftCursor(Current().x, Current().y);
}

// Goes back from the second point to placing the first; at Count 1 there is nothing to take back.
// The cursor stays where it is, so Point1 takes over the position of Point2.
void PointPicker::RemovePoint() {
  WaitButtonRelease();
  if (Count == 1) return;
  toolkit::EraseSoftCursor(Current().x, Current().y);
  ToggleBand();
  --Count;
  Point1 = Point2;
  toolkit::DrawSoftCursor(Current().x, Current().y);
  toolkit::SetMousePosition(Current().x, Current().y);
}

void PointPicker::Finish() {
  toolkit::EraseSoftCursor(CursorPos.X, CursorPos.Y);
  // The band is still shown after the last point, or after Esc at the second, and has to be
  // toggled off before the write mode returns to copy.
  if (Count > 1) ToggleBand();
  CursorPos.Z = SavedZ;
  --Count;
  graph::SetWriteMode(graph::kCopyMode);
  SetCursorWindow();
  toolkit::PopGraphState();
}

// Shows the cursor in world units and turns the typed values back by the inverse formulas. World Y
// grows upwards and is stretched by 1.29: at scale 1 and origin 0, cursor Y 101 gives 350 -
// 130.29, shown as 219, and a typed 219 gives 131 / 1.29, cut to 101.
void PointPicker::NewPointDialog() {
  toolkit::EraseSoftCursorLast();
  const toolkit::ViewStateRecord& view = toolkit::ViewState;
  const double scale = rtl::ToDouble(view.Scale);
  using toolkit::AsReal48;
  const int32_t shownX = view.OriginX + rtl::RoundSaturating(AsReal48(CursorPos.X / scale));
  const int32_t shownY =
      rtl::TruncSaturating(AsReal48(kScreenHeight - AsReal48(kAspect * AsReal48(AsReal48(CursorPos.Y / scale) - view.OriginY))));
  const int32_t shownZ = rtl::RoundSaturating(AsReal48(CursorPos.Z / scale));

  const toolkit::ColourSet window = toolkit::UiColours[1], labels = toolkit::UiColours[2],
                           boxes = toolkit::UiColours[6], buttons = toolkit::UiColours[8];
  constexpr uint8_t kGap = 10, kVisible = 5, kMaxLength = 20, kDepth = 3;
  toolkit::PushGraphState();
  toolkit::Dialog dialog;
  toolkit::DialogInit(200, 100, 1, window, pc::Utf8ToCp866(" Новая точка "), window, "", window, dialog);
  toolkit::PushButton ok, cancel;
  toolkit::ButtonInit(50, 60, "  Ok  ", buttons, buttons, toolkit::kEnterKeyCode, 0, nullptr, kDepth, ok);
  toolkit::ButtonInit(140, 60, "Cancel", buttons, buttons, toolkit::kEscKeyCode, 0, nullptr, kDepth, cancel);
  const int16_t rows[] = {6, 21, 36};
  const char* const names[] = {"X:", "Y:", "Z:"};
  const int32_t shown[] = {shownX, shownY, shownZ};
  for (int i = 0; i < 3; ++i)
    toolkit::DialogAddField(10, rows[i], names[i], labels, kGap, rtl::Str(shown[i]), boxes, false,
                            toolkit::NumberChars, kVisible, kMaxLength, dialog);
  toolkit::DialogAddButton(&ok, dialog);
  toolkit::DialogAddButton(&cancel, dialog);
  toolkit::DialogDraw(dialog);
  char key = 0;
  toolkit::DialogRun(key, dialog);
  FrameCommand = uint8_t(key);
  int32_t typed[3];
  for (int i = 0; i < 3; ++i) typed[i] = TypedInteger(toolkit::DialogGetText(uint16_t(i + 1), dialog).substr(0, kNumberText));
  toolkit::DialogDone(dialog);
  toolkit::ButtonDone(ok);
  toolkit::ButtonDone(cancel);
  toolkit::PopGraphState();

  if (FrameCommand == kEnter) {
    // Space replaces the dialog's Enter, which would end a picking without a limit. Esc likewise
    // becomes kStayOnFrame below, so that it closes the dialog and not the picking.
    FrameCommand = kSpace;
    CursorPos.X = Saturated16(rtl::TruncSaturating(AsReal48(AsReal48(typed[0] - double(view.OriginX)) * scale)));
    CursorPos.Y = Saturated16(rtl::TruncSaturating(
        AsReal48(AsReal48(view.OriginY + AsReal48(AsReal48(kScreenHeight - typed[1]) / kAspect)) * scale)));
    CursorPos.Z = Saturated16(rtl::TruncSaturating(AsReal48(typed[2] * scale)));
    Move();
    AddPoint();
  } else {
    FrameCommand = kStayOnFrame;
  }
  CursorToMouse(CursorPos.X, CursorPos.Y, CursorPos.Z);
}

void PickPoints(PointPicker& picker) {
  WaitButtonRelease();
  picker.Start();
  picker.FirstPrompt();
  while (!PickingEnds(picker)) {
    picker.Idle();
    // Reset in each pass, or the last command would be carried out again while the viewer does
    // nothing. A key is read after the mouse and so overrides a click.
    FrameCommand = kStayOnFrame;
    if (toolkit::MouseState.Present) FollowMouse(picker);
    if (textkit::KeyPressed()) FrameCommand = textkit::ReadKey();
    ActOnCommand(picker);
  }
  picker.Finish();
  picker.AtEnd();
}

}  // namespace player
