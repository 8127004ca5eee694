/*
 * Gives programs an 80 by 25 text screen, keys, delays and tones on the emulated machine. Output
 * takes one of two routes, chosen by directVideo: straight to text memory, the BIOS data area and
 * the CRTC ports, or through INT 10h. The public functions pass through Enter, so even a plain
 * query polls the machine. Cells count from 0 inside and from 1 in GotoXY, WhereX and WhereY.
 */
#include "platform/textkit/crt.h"

#include <algorithm>
#include <utility>

#include "platform/pc/machine.h"

namespace textkit {
namespace {

constexpr uint8_t kVideo = 0x10, kKeyboard = 0x16;
constexpr int kColumns = 80, kRows = 25;
constexpr uint32_t kTextMemory = 0xB8000;
// BIOS data area: the cursor of page 0, the keyboard buffer's head and tail.
constexpr uint32_t kCursorColumn = 0x450, kCursorRow = 0x451;
constexpr uint32_t kKeyHead = 0x41A, kKeyTail = 0x41C;
constexpr uint16_t kCrtcIndex = 0x3D4, kCrtcData = 0x3D5;
constexpr uint32_t kPitHz = 1193182;

struct CrtState {
  bool directVideo = true;
  uint8_t textAttr = 0x07;
  uint8_t pendingScan = 0;  // the scan code of an extended key whose 0 was read
};

CrtState& State() {
  static CrtState state;
  return state;
}

pc::Machine& Enter() {
  pc::Machine& m = pc::M();
  m.Poll();
  return m;
}

pc::Regs Video(pc::Machine& m, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  pc::Regs r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  m.Intr(kVideo, r);
  return r;
}

struct Cell {
  int column, row;  // from 0
};

Cell Cursor(pc::Machine& m) {
  if (State().directVideo) return Cell{m.Peek(kCursorColumn), m.Peek(kCursorRow)};
  const pc::Regs r = Video(m, 0x0300);
  return Cell{r.dl, r.dh};
}

void PlaceCursor(pc::Machine& m, Cell c) {
  if (!State().directVideo) {
    // Row in the high byte, column in the low one: row 2, column 5 is 0x0205.
    Video(m, 0x0200, 0, 0, uint16_t((c.row << 8) | c.column));
    return;
  }
  m.Poke(kCursorColumn, uint8_t(c.column));
  m.Poke(kCursorRow, uint8_t(c.row));
  // The BIOS fields alone do not move the visible cursor, so the CRTC gets the linear position
  // too: row 2, column 5 is 165.
  const uint16_t at = uint16_t(c.row * kColumns + c.column);
  m.Out(kCrtcIndex, 0x0E);
  m.Out(kCrtcData, uint8_t(at >> 8));
  m.Out(kCrtcIndex, 0x0F);
  m.Out(kCrtcData, uint8_t(at));
}

void ScrollUp(pc::Machine& m) {
  const uint8_t attr = State().textAttr;
  if (!State().directVideo) {
    // Scrolls the window from 0,0 to row 24, column 79 by one line; the high byte of bx colours
    // the line that comes free.
    Video(m, 0x0601, uint16_t(attr << 8), 0, uint16_t(((kRows - 1) << 8) | (kColumns - 1)));
    return;
  }
  // Runs from low to high addresses, so each byte is read before the copy overwrites it.
  for (uint32_t i = 0; i < uint32_t((kRows - 1) * kColumns * 2); ++i)
    m.Poke(kTextMemory + i, m.Peek(kTextMemory + kColumns * 2 + i));
  for (int column = 0; column < kColumns; ++column) {
    const uint32_t at = kTextMemory + uint32_t(((kRows - 1) * kColumns + column) * 2);
    m.Poke(at, ' ');
    m.Poke(at + 1, attr);
  }
}

void PutCharacter(pc::Machine& m, Cell c, uint8_t ch) {
  if (!State().directVideo) {
    // Function 09h writes at the BIOS cursor and does not move it. The cell c is not used on this
    // route, so the caller must have placed the cursor there.
    Video(m, uint16_t(0x0900 | ch), State().textAttr, 1);
    return;
  }
  const uint32_t at = kTextMemory + uint32_t((c.row * kColumns + c.column) * 2);
  m.Poke(at, ch);
  m.Poke(at + 1, State().textAttr);
}

// The keyboard buffer is a ring: head equal to tail means it is empty.
bool KeyWaiting(pc::Machine& m) { return m.PeekW(kKeyHead) != m.PeekW(kKeyTail); }

}  // namespace

void TextMode(uint8_t mode) { Video(Enter(), mode); }

void UseBiosOutput() {
  Enter();
  // One way: no function here sets directVideo back to true.
  State().directVideo = false;
}

bool DirectVideo() {
  Enter();
  return State().directVideo;
}

void GotoXY(int x, int y) {
  pc::Machine& m = Enter();
  if (x < 1 || x > kColumns || y < 1 || y > kRows) return;
  PlaceCursor(m, Cell{x - 1, y - 1});
}

int WhereX() { return Cursor(Enter()).column + 1; }
int WhereY() { return Cursor(Enter()).row + 1; }

uint8_t TextAttr() {
  Enter();
  return State().textAttr;
}

void SetTextAttr(uint8_t attribute) {
  Enter();
  State().textAttr = attribute;
}

void TextColor(uint8_t colour) {
  Enter();
  uint8_t& attr = State().textAttr;
  // Keeps the background and moves bit 4 of the colour, blink, to bit 7: colour 0x1E on attribute
  // 0x17 gives 0x9E.
  attr = uint8_t((attr & 0x70) | (colour & 0x0F) | ((colour & 0x10) << 3));
}

void TextBackground(uint8_t colour) {
  Enter();
  uint8_t& attr = State().textAttr;
  // Keeps blink and foreground; only the low three bits of the colour are used, so 9 acts as 1.
  attr = uint8_t((attr & 0x8F) | ((colour & 0x07) << 4));
}

void WriteText(std::string_view text) {
  pc::Machine& m = Enter();
  const bool direct = State().directVideo;
  Cell c = Cursor(m);
  Cell placed = c;  // where the BIOS has the cursor, which its character writes use
  for (const char character : text) {
    const uint8_t ch = uint8_t(character);
    switch (ch) {
      case '\r': c.column = 0; break;
      case '\n': ++c.row; break;
      case '\b': c.column = std::max(c.column - 1, 0); break;
      case '\a': Video(m, 0x0E07); break;
      default:
        // The BIOS cursor stays put after a write while c moves on, so the next character needs a
        // new placement.
        if (!direct && (c.column != placed.column || c.row != placed.row)) {
          PlaceCursor(m, c);
          placed = c;
        }
        PutCharacter(m, c, ch);
        if (++c.column == kColumns) {
          c.column = 0;
          ++c.row;
        }
    }
    // The wrap above happens at once, so filling the bottom right cell scrolls the screen without
    // waiting for another character.
    if (c.row == kRows) {
      ScrollUp(m);
      c.row = kRows - 1;
    }
  }
  // On the direct route this is the only placement: the visible cursor jumps once, after the whole
  // text.
  PlaceCursor(m, c);
}

uint8_t ReadKey() {
  pc::Machine& m = Enter();
  // The exchange clears the stored code, so it is handed out once.
  if (const uint8_t scan = std::exchange(State().pendingScan, 0)) return scan;
  // Waits here and not inside INT 16h, so the machine is polled until a key is there.
  while (!KeyWaiting(m)) {
    m.IdleAdvance();
    m.Poll();
  }
  pc::Regs r;
  r.ah = 0x00;
  m.Intr(kKeyboard, r);
  // F1 comes as al 0 and ah 0x3B: this call returns 0 and the next one 0x3B.
  if (r.al == 0) State().pendingScan = r.ah;
  return r.al;
}

bool KeyPressed() {
  pc::Machine& m = Enter();
  // The second half of an extended key counts as a waiting key, although the BIOS buffer may be
  // empty.
  if (State().pendingScan || KeyWaiting(m)) return true;
  m.IdleAdvance();
  return false;
}

bool StuffKey(uint16_t key) {
  pc::Regs r;
  r.ah = 0x05;
  r.cx = key;
  Enter().Intr(kKeyboard, r);
  // The BIOS answers 0 in al when the key was stored and 1 when the buffer was full.
  return r.al == 0;
}

void Delay(uint32_t ms) { Enter().Delay(ms); }

void Sound(uint16_t hz) {
  pc::Machine& m = Enter();
  if (hz == 0) {
    NoSound();
    return;
  }
  // Below 19 Hz the quotient no longer fits 16 bits and is capped: 18 Hz would need 66287.
  const uint16_t divisor = uint16_t(std::min<uint32_t>(kPitHz / hz, 0xFFFF));
  m.Out(0x43, 0xB6);  // channel 2, low byte then high byte, square wave
  m.Out(0x42, uint8_t(divisor));
  m.Out(0x42, uint8_t(divisor >> 8));
  // The gate opens after both divisor bytes are in, so a silent speaker starts on the new tone;
  // the port's other bits are kept.
  m.Out(0x61, uint8_t(m.In(0x61) | 0x03));
}

void NoSound() {
  pc::Machine& m = Enter();
  m.Out(0x61, uint8_t(m.In(0x61) & ~0x03));
}

}  // namespace textkit
