#include "player/control_loop.h"

#include <cstdint>

#include "platform/textkit/crt.h"
#include "player/command_line.h"
#include "player/film_loop.h"
#include "player/placeholders.h"
#include "player/show_state.h"

namespace player {

namespace {

constexpr uint8_t kBack = 0x49;     // PgUp, 'I'
constexpr uint8_t kForward = 0x51;  // PgDn, 'Q'
constexpr uint8_t kCursorKeysFirst = 0x48;
constexpr uint8_t kCursorKeysLast = 0x50;
constexpr uint8_t kViewReset = 0x2E;  // Alt-C, '.'

// The viewer's key, as one byte: its character, or an extended key's scan code.
void ReadCommandKey() {
  FrameCommand = textkit::ReadKey();
  if (FrameCommand == 0) FrameCommand = textkit::ReadKey();
}

void ActOnKey() {
  if (FrameCommand == kStackEmptied) GotoStack->FreeAll();
}

bool RunsCommandPhase(uint8_t command) {
  return command == kActivate || command == kPrintFrame || command == kActivateSpace || command == kBack ||
         command == kForward;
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

void CommandPhase() {
  if (FrameCommand == kBack) GoBack();
  if (FrameCommand == kForward) FrameCommand = kLeaveFrame;
  DrawShowCursor();
}

bool StaysOnFrame(uint8_t command) {
  return command == 0 || command == kStayOnFrame || command == kActivate || command == kPrintFrame ||
         command == kActivateSpace || command == kViewReset ||
         (command >= kCursorKeysFirst && command <= kCursorKeysLast);
}

}  // namespace

void ControlFrame() {
  if (AutoShow) {
    textkit::Delay(uint16_t(AutoDelay));
    ResetFrameLists();
    return;
  }
  DrainKeyboard();
  DrawStatusBar();
  DrawShowCursor();
  for (;;) {
    FrameCommand = kStayOnFrame;
    if (textkit::KeyPressed()) {
      ReadCommandKey();
      EraseShowCursor();
      ActOnKey();
      DrawShowCursor();
    }
    if (RunsCommandPhase(FrameCommand)) {
      EraseShowCursor();
      CommandPhase();
    }
    if (EndsShow(FrameCommand)) {
      GotoStack->FreeAll();
      PositionFilmAtEnd();
    }
    if (FrameCommand == kLeaveBranch) {
      if (GotoStack->Count() > 0)
        GotoStack->FreeAt(int16_t(GotoStack->Count() - 1));
      else
        FrameCommand = kStayOnFrame;
    }
    if (!StaysOnFrame(FrameCommand)) break;
  }
  EraseShowCursor();
  ResetFrameLists();
}

}  // namespace player
