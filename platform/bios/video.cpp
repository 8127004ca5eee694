// INT 10h: mode, cursor, pages, character output, palette and adapter information.

#include <cstring>

#include "platform/bios/services.h"
#include "platform/ega/ega.h"

namespace bios {
namespace {

// The cursor's lines in the 14-line cell. Lines given for an 8-line cell (both below 8) keep
// their distance from the cell's bottom, so the usual 0607h underline stays at the bottom and
// 0007h stays a full block. Start bit 5 hides the cursor.
void SetCursorShape(pc::Machine& m, uint8_t start, uint8_t end) {
  pc::SharedBlock& s = m.Shared();
  SetLowWord(s, kCursorType, uint16_t(start << 8 | end));
  uint8_t first = start & 0x1F, last = end & 0x1F;
  if (first < 8 && last < 8) {
    if (first) first += kCellHeight - 8;
    last += kCellHeight - 8;
  }
  if (start & 0x20) first = 0x20;
  s.bios.cursorStart = s.ega.crtc[0x0A] = first;
  s.bios.cursorEnd = s.ega.crtc[0x0B] = last;
  ++s.ega.generation;
}

void SetActivePage(pc::Machine& m, uint8_t page) {
  pc::SharedBlock& s = m.Shared();
  const bool graphics = InGraphicsMode(s);
  if (page >= (graphics ? 2 : 8)) return;
  const uint16_t start = uint16_t(page * LowWord(s, kPageSize));
  s.low[kActivePage] = page;
  SetLowWord(s, kPageStart, start);
  // The CRTC counts bytes of a plane in mode 10h, cells in text mode.
  const uint16_t crtcStart = graphics ? start : uint16_t(start / 2);
  s.ega.crtc[0x0C] = uint8_t(crtcStart >> 8);
  s.ega.crtc[0x0D] = uint8_t(crtcStart);
  const CursorPosition c = Cursor(s, page);
  SetCursor(m, page, c.column, c.row);
}

void ReadCell(pc::Machine& m, pc::Regs& r) {
  pc::SharedBlock& s = m.Shared();
  if (InGraphicsMode(s)) {
    r.ax = 0;  // characters are not read back from the planes
    return;
  }
  const CursorPosition c = Cursor(s, r.bh);
  const uint32_t at = ((r.bh & 7) * 0x1000u + (c.row * kTextColumns + c.column) * 2u) & (pc::kTextSize - 1);
  r.al = s.text[at];
  r.ah = s.text[at + 1];
}

void SetAttributeRegister(pc::EgaState& e, uint8_t index, uint8_t value) {
  if (index < 16)
    e.palette[index] = value & 0x3F;
  else if (index == 0x11)
    e.overscan = value & 0x3F;
}

void PaletteService(pc::Machine& m, pc::Regs& r) {
  pc::EgaState& e = m.Shared().ega;
  switch (r.al) {
    case 0x00: SetAttributeRegister(e, r.bl, r.bh); break;
    case 0x01: e.overscan = r.bh & 0x3F; break;
    case 0x02:  // ES:DX: 16 palette registers and the overscan colour
      for (uint8_t i = 0; i < 17; ++i)
        SetAttributeRegister(e, i < 16 ? i : 0x11, m.Peek(pc::Linear(r.es, uint16_t(r.dx + i))));
      break;
    case 0x03:  // BL 1: attribute bit 7 blinks, 0: it gives bright backgrounds
      e.attrMode = uint8_t(r.bl & 1 ? e.attrMode | 0x08 : e.attrMode & ~0x08);
      break;
    default: return;
  }
  ++e.generation;
}

}  // namespace

uint8_t VideoMode(const pc::SharedBlock& s) { return s.low[kVideoMode]; }
bool InGraphicsMode(const pc::SharedBlock& s) { return VideoMode(s) == kGraphicsMode; }
uint8_t ActivePage(const pc::SharedBlock& s) { return s.low[kActivePage]; }
CursorPosition Cursor(const pc::SharedBlock& s, uint8_t page) {
  const uint32_t at = kCursorPositions + 2 * (page & 7);
  return CursorPosition{s.low[at], s.low[at + 1]};
}

void SetMode(pc::Machine& m, uint8_t al) {
  const uint8_t mode = al & 0x7F;
  const bool keep = al & 0x80;
  if (mode != kTextMode && mode != kGraphicsMode) return;
  const bool graphics = mode == kGraphicsMode;
  pc::SharedBlock& s = m.Shared();
  ega::ResetForMode(s.ega, graphics, !keep);
  if (!keep) {
    for (uint32_t i = 0; i < pc::kTextSize; i += 2) {
      s.text[i] = ' ';
      s.text[i + 1] = 0x07;
    }
  }
  s.low[kVideoMode] = mode;
  SetLowWord(s, kColumns, kTextColumns);
  SetLowWord(s, kPageSize, graphics ? 0x8000 : 0x1000);
  SetLowWord(s, kPageStart, 0);
  std::memset(s.low + kCursorPositions, 0, 16);
  s.low[kActivePage] = 0;
  s.low[kRowsLess1] = kTextRows - 1;
  SetLowWord(s, kCharHeight, kCellHeight);
  s.low[kEgaInfo] = uint8_t((s.low[kEgaInfo] & 0x7F) | (keep ? 0x80 : 0));
  SetCursorShape(m, 0x06, 0x07);
}

void VideoService(pc::Machine& m, pc::Regs& r) {
  pc::SharedBlock& s = m.Shared();
  switch (r.ah) {
    case 0x00: SetMode(m, r.al); break;
    case 0x01: SetCursorShape(m, r.ch, r.cl); break;
    case 0x02: SetCursor(m, r.bh, r.dl, r.dh); break;
    case 0x03: {
      const CursorPosition c = Cursor(s, r.bh);
      r.dl = c.column;
      r.dh = c.row;
      r.cx = LowWord(s, kCursorType);
      break;
    }
    case 0x05: SetActivePage(m, r.al); break;
    case 0x06:
    case 0x07:
      Scroll(m, ActivePage(s), Window{r.ch, r.cl, r.dh, r.dl}, r.al, r.ah == 0x06, r.bh);
      break;
    case 0x08: ReadCell(m, r); break;
    case 0x09: WriteCells(m, r.bh, r.al, r.bl, r.cx, true); break;
    case 0x0A: WriteCells(m, r.bh, r.al, r.bl, r.cx, false); break;
    case 0x0E: Teletype(m, r.al, r.bl); break;
    case 0x0F:
      r.al = uint8_t(VideoMode(s) | (s.low[kEgaInfo] & 0x80));
      r.ah = uint8_t(LowWord(s, kColumns));
      r.bh = ActivePage(s);
      break;
    case 0x10: PaletteService(m, r); break;
    case 0x12:
      if (r.bl == 0x10) {  // EGA information: colour, 256 KB, no features, the switches
        r.bh = 0;
        r.bl = 3;
        r.ch = 0;
        r.cl = s.low[kEgaSwitches] & 0x0F;
      }
      break;
    default: break;
  }
}

}  // namespace bios
