#include "toolkit/services/children/windowed_run.h"

#include <algorithm>

#include "platform/pc/machine.h"
#include "platform/rtl/dos_services.h"
#include "platform/textkit/crt.h"
#include "toolkit/services/children/child_command.h"
#include "toolkit/services/children/exec_shrunk.h"

namespace toolkit {
namespace {

constexpr uint8_t kVideo = 0x10;
constexpr uint8_t kLastColumn = 79, kLastRow = 24;
// The cursor of page 0 in the BIOS data area.
constexpr uint32_t kCursorColumn = 0x450, kCursorRow = 0x451;

struct WindowedRunState {
  uint8_t left = 0, top = 0, right = 0, bottom = 0;
  pc::FarPtr chain = 0;     // INT 10h as found at start: what the hook passes on to
  pc::FarPtr unhookTo = 0;  // the copy UnhookVideoBios puts back
  pc::FarPtr hook = 0;      // this program's token of TextWindowHook
};

WindowedRunState gRun;

void Chain(pc::Regs& r) { pc::M().Call(gRun.chain, r); }

struct Cell {
  int column, row;
};

Cell StoredCursor() { return Cell{pc::M().Peek(kCursorColumn), pc::M().Peek(kCursorRow)}; }

void StoreCursor(Cell c) {
  pc::M().Poke(kCursorColumn, uint8_t(c.column));
  pc::M().Poke(kCursorRow, uint8_t(c.row));
}

// The window up one line, its bottom line cleared to colour 0.
void ScrollWindow() {
  pc::Regs r;
  r.ax = 0x0601;
  r.bh = 0;
  r.ch = gRun.top;
  r.cl = gRun.left;
  r.dh = gRun.bottom;
  r.dl = gRun.right;
  Chain(r);
}

// One character cell written at the cursor through the BIOS (0Ah: the character only, in the
// colour BL in graphics mode).
void WriteAtCursor(uint8_t character, uint8_t colour) {
  pc::Regs r;
  r.ah = 0x0A;
  r.al = character;
  r.bh = 0;
  r.bl = colour;
  r.cx = 1;
  Chain(r);
}

uint8_t ClampColumn(int column) { return uint8_t(std::clamp<int>(column, gRun.left, gRun.right)); }
uint8_t ClampRow(int row) { return uint8_t(std::clamp<int>(row, gRun.top, gRun.bottom)); }

void SetCursor(uint8_t column, uint8_t row) {
  Cell c{column + gRun.left, row + gRun.top};
  if (c.column > gRun.right) {
    c.column = gRun.left;
    ++c.row;
  }
  if (c.row > gRun.bottom) {
    --c.row;
    ScrollWindow();
  }
  StoreCursor(Cell{ClampColumn(c.column), ClampRow(c.row)});
}

void ScrollInWindow(const pc::Regs& asked) {
  pc::Regs r = asked;
  r.cl = ClampColumn(asked.cl + gRun.left);
  r.dl = ClampColumn(asked.dl + gRun.left);
  r.ch = ClampRow(asked.ch + gRun.top);
  r.dh = ClampRow(asked.dh + gRun.top);
  Chain(r);
}

void Teletype(uint8_t character, uint8_t colour) {
  Cell c = StoredCursor();
  switch (character) {
    case 0x08:
      if (c.column > gRun.left) {
        --c.column;
        StoreCursor(c);
        WriteAtCursor(' ', colour);
      }
      return;
    case 0x0A:
      c.column = gRun.left;
      break;
    case 0x0D:
      if (c.row < gRun.bottom) {
        ++c.row;
      } else {
        ScrollWindow();
      }
      break;
    default:
      WriteAtCursor(character, colour);
      if (++c.column > gRun.right) {
        c.column = gRun.left;
        ++c.row;
      }
      if (c.row > gRun.bottom) {
        c.row = gRun.bottom;
        ScrollWindow();
      }
      break;
  }
  StoreCursor(c);
}

}  // namespace

void InitWindowedRun() {
  gRun = WindowedRunState{};
  gRun.chain = rtl::GetIntVec(kVideo);
  gRun.unhookTo = gRun.chain;
  gRun.hook = pc::M().RegisterHandler(TextWindowHook);
}

void SetTextWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  gRun.left = std::min<uint8_t>(std::min(left, right), kLastColumn);
  gRun.right = std::min<uint8_t>(std::max(left, right), kLastColumn);
  gRun.top = std::min<uint8_t>(std::min(top, bottom), kLastRow);
  gRun.bottom = std::min<uint8_t>(std::max(top, bottom), kLastRow);
  pc::Machine& m = pc::M();
  m.Poke(kChildWindowMirror, gRun.left);
  m.Poke(kChildWindowMirror + 1, gRun.top);
  m.Poke(kChildWindowMirror + 2, gRun.right);
  m.Poke(kChildWindowMirror + 3, gRun.bottom);
}

void HookVideoBios() { rtl::SetIntVec(kVideo, gRun.hook); }

void UnhookVideoBios() { rtl::SetIntVec(kVideo, gRun.unhookTo); }

void TextWindowHook(pc::Regs& r) {
  switch (r.ah) {
    case 0x00:
    case 0x0B:
    case 0x10:
      return;
    case 0x02:
      return SetCursor(r.dl, r.dh);
    case 0x03: {
      const Cell c = StoredCursor();
      r.dl = uint8_t(c.column - gRun.left);
      r.dh = uint8_t(c.row - gRun.top);
      return;
    }
    case 0x06:
    case 0x07:
      return ScrollInWindow(r);
    case 0x0E:
      return Teletype(r.al, r.bl);
    case 0x0F:
      Chain(r);
      r.cx = kWindowHookCx;
      r.dx = kWindowHookDx;
      return;
    default:
      return Chain(r);
  }
}

void RunInTextWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, std::string_view commandLine) {
  textkit::UseBiosOutput();
  SetTextWindow(left, top, right, bottom);
  HookVideoBios();
  textkit::GotoXY(1, 1);
  const ChildCommand child = SplitAtFirstBlank(commandLine, false);
  ExecShrunk(child.program, child.parameters);
  UnhookVideoBios();
}

}  // namespace toolkit
