#include "player/view/control_loop.h"

#include <algorithm>
#include <cstdint>

#include "platform/textkit/crt.h"
#include "player/frame/frame_file.h"
#include "player/frame/frame_interpreter.h"
#include "player/objects/object_records.h"
#include "player/printing/frame_printing.h"
#include "player/show/command_line.h"
#include "player/show/film_loop.h"
#include "player/show/show_state.h"
#include "player/view/frame_map.h"
#include "player/view/player_help.h"
#include "player/view/show_cursor.h"
#include "player/view/status_bar.h"
#include "player/view/view_changes.h"
#include "player/view/view_dialogs.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/services/screen/graph_state.h"

namespace player {

namespace {

// The keys of the loop, as one byte: a scan code and the character of the same value act alike.
constexpr uint8_t kViewReset = 0x2E;  // Alt-C, '.'
constexpr uint8_t kHelp = 0x3B;       // F1, ';'
constexpr uint8_t kScale = 0x3C;      // F2, '<'
constexpr uint8_t kScrollStepKey = 0x3D;  // F3, '='
constexpr uint8_t kMapScaleKey = 0x3E;    // F4, '>'
constexpr uint8_t kMap = 0x3F;        // F5, '?'
constexpr uint8_t kCursorStepKey = 0x40;  // F6, '@'
constexpr uint8_t kRedraw = 0x41;     // F7, 'A'
constexpr uint8_t kUp = 0x48;         // 'H'
constexpr uint8_t kBack = 0x49;       // PgUp, 'I'
constexpr uint8_t kLeft = 0x4B;       // 'K'
constexpr uint8_t kRight = 0x4D;      // 'M'
constexpr uint8_t kDown = 0x50;       // 'P'
constexpr uint8_t kForward = 0x51;    // PgDn, 'Q'

constexpr int kCursorLeft = 1, kCursorTop = 1, kCursorRight = 639, kCursorBottom = 349;

void Redraw() { InterpretFrame(false, false); }

void MoveCursor(uint8_t key) {
  int x = CursorPos.X, y = CursorPos.Y;
  if (key == kUp) y = std::max(y - CursorStep, kCursorTop);
  if (key == kLeft) x = std::max(x - CursorStep, kCursorLeft);
  if (key == kRight) x = std::min(x + CursorStep, kCursorRight);
  if (key == kDown) y = std::min(y + CursorStep, kCursorBottom);
  CursorPos.X = int16_t(x);
  CursorPos.Y = int16_t(y);
  DrawCursorReadout();
}

void Scroll(uint8_t key) {
  ScrollView(key == kUp ? ScrollDirection::kUp
             : key == kDown ? ScrollDirection::kDown
             : key == kLeft ? ScrollDirection::kLeft
                            : ScrollDirection::kRight);
  Redraw();
  DrawStatusBar();
}

// The key table's actions on the frame itself; the commands that leave it or activate are left
// in FrameCommand for the steps after.
void ActOnKey() {
  switch (FrameCommand) {
    case kViewReset:
      SetDefaultView();
      Redraw();
      DrawStatusBar();
      break;
    case kStackEmptied:
      GotoStack->FreeAll();
      return;
    case kUp:
    case kLeft:
    case kRight:
    case kDown:
      if (ShiftHeld())
        Scroll(FrameCommand);
      else
        MoveCursor(FrameCommand);
      break;
    case kHelp: ShowPlayerHelp(); break;
    case kScale: AskScale(); break;
    case kScrollStepKey: AskScrollStep(); break;
    case kMapScaleKey: AskMapScale(); break;
    case kMap: ShowMap(); break;
    case kCursorStepKey: AskCursorStep(); break;
    case kRedraw:
      toolkit::PushGraphState();
      Redraw();
      toolkit::PopGraphState();
      break;
    default:
      return;
  }
  FrameCommand = kStayOnFrame;
}

void ReadMouse() {
  toolkit::GetMouseState(ShowMouse.buttons, ShowMouse.x, ShowMouse.y);
  if (ShowMouse.x != CursorPos.X || ShowMouse.y != CursorPos.Y) {
    EraseShowCursor();
    CursorPos.X = ShowMouse.x;
    CursorPos.Y = ShowMouse.y;
    DrawShowCursorFlat();
    DrawCursorReadout();
  }
  if (ShowMouse.buttons != 0) {
    FrameCommand = kActivate;
    WaitButtonRelease();
  }
}

bool CursorOn(const ScreenRect& r) {
  return CursorPos.X >= r.x1 && CursorPos.X <= r.x2 && CursorPos.Y >= r.y1 && CursorPos.Y <= r.y2;
}

// Back: out of a branch when the go-to stack holds one; otherwise the film's record before the
// current one, and on the first record the end of the show.
void GoBack() {
  if (GotoStack->Count() > 0) {
    FrameCommand = kLeaveBranch;
  } else if (rtl::FilePos(FilmFile) > 1) {
    rtl::Seek(FilmFile, rtl::FilePos(FilmFile) - 2);
    FrameCommand = kLeaveFrame;
  } else {
    FrameCommand = kEndShowD;
  }
}

bool RunsCommandPhase(uint8_t command) {
  return command == kActivate || command == kPrintFrame || command == kActivateSpace || command == kBack ||
         command == kForward;
}

// Activation, then the three buttons one after the other: a command on the cursor's button acts
// as that button too, so a command can act on two buttons.
void CommandPhase() {
  EraseShowCursor();
  if (FrameCommand == kActivate || FrameCommand == kActivateSpace) HitTestActiveObjects(CursorPos.X, CursorPos.Y);
  if (CursorOn(kBackButton) || FrameCommand == kBack) GoBack();
  if (CursorOn(kPrintButton) || FrameCommand == kPrintFrame) {
    PrintFrame();
    FrameCommand = kStayOnFrame;  // whichever key ended the print's dialogs, the frame stays
  }
  if (CursorOn(kForwardButton) || FrameCommand == kForward) FrameCommand = kLeaveFrame;
  DrawShowCursorFlat();
}

bool StaysOnFrame(uint8_t command) {
  return command == 0 || command == kStayOnFrame || command == kActivate || command == kPrintFrame ||
         command == kActivateSpace || command == kViewReset || (command >= kUp && command <= kDown);
}

// An unattended frame is left after its delay. The go-to stack does not trap the show: a frame
// taken from it was shown once and goes; '-' or 'D' end the show and Esc leaves a branch, as
// they do on a watched show.
void LeaveUnattendedFrame() {
  if (EndsShow(FrameCommand)) {
    GotoStack->FreeAll();
    PositionFilmAtEnd();
    return;
  }
  if (FrameCommand == kLeaveBranch && GotoStack->Count() > 0) PopGotoStack();
  if (StackedFrameIndex >= 0 && StackedFrameIndex < GotoStack->Count()) GotoStack->FreeAt(StackedFrameIndex);
}

}  // namespace

void ControlFrame() {
  if (AutoShow) {
    textkit::Delay(uint32_t(std::clamp<int32_t>(AutoDelay, 0, UINT16_MAX)));
    ResetFrameLists();
    LeaveUnattendedFrame();
    return;
  }
  DrainKeyboard();
  DrawStatusBar();
  DrawShowCursorFlat();
  for (;;) {
    FrameCommand = kStayOnFrame;
    if (toolkit::MouseState.Present) ReadMouse();
    if (textkit::KeyPressed()) {
      ReadCommandKey();
      EraseShowCursor();
      ActOnKey();
      toolkit::SetMousePosition(CursorPos.X, CursorPos.Y);
      DrawShowCursorFlat();
    }
    if (RunsCommandPhase(FrameCommand)) CommandPhase();
    if (EndsShow(FrameCommand)) {
      GotoStack->FreeAll();
      PositionFilmAtEnd();
    }
    if (FrameCommand == kLeaveBranch) {
      if (GotoStack->Count() > 0)
        PopGotoStack();
      else
        FrameCommand = kStayOnFrame;
    }
    if (!StaysOnFrame(FrameCommand)) break;
  }
  EraseShowCursor();
  ResetFrameLists();
}

}  // namespace player
