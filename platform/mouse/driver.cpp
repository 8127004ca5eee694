// INT 33h and the host pointer's events. The driver follows the host pointer absolutely: a
// motion puts the driver position at the host pointer's place, converted to driver coordinates
// and kept inside the ranges; a button change alone leaves the position where it is (function 4
// may have moved it).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/mouse/mouse.h"
#include "platform/mouse/pointer.h"
#include "platform/mouse/saved_state.h"
#include "platform/mouse/screen.h"

namespace mouse {
namespace {

constexpr int kButtons = 2;
// Mickeys per screen pixel moved: the usual 8 per 8 pixels across and 16 per 8 pixels down.
constexpr int kMickeysPerPixelX = 1;
constexpr int kMickeysPerPixelY = 2;

pc::MouseDriverState& State(pc::Machine& m) { return m.Shared().mouse; }

// One coordinate kept inside its range and the screen; in text mode on a cell's corner.
int16_t Fit(int v, int rangeMin, int rangeMax, int screenMax, bool text) {
  const int hi = std::min(rangeMax, screenMax);
  const int lo = std::min(std::max(rangeMin, 0), hi);
  v = std::clamp(v, lo, hi);
  if (text) {
    const int cell = v / kCellSize * kCellSize;
    v = cell >= lo || cell + kCellSize > hi ? cell : cell + kCellSize;
  }
  return int16_t(v);
}

void MoveTo(pc::Machine& m, int x, int y) {
  pc::MouseDriverState& s = State(m);
  const VirtualScreen screen = ScreenOf(VideoMode(m));
  s.x = Fit(x, s.minX, s.maxX, screen.maxX, screen.text);
  s.y = Fit(y, s.minY, s.maxY, screen.maxY, screen.text);
  UpdatePointer(m);
}

void Reset(pc::Machine& m) {
  pc::MouseDriverState& s = State(m);
  const VirtualScreen screen = ScreenOf(VideoMode(m));
  s.hideCounter = -1;
  UpdatePointer(m);
  s.minX = s.minY = 0;
  s.maxX = int16_t(screen.maxX);
  s.maxY = int16_t(screen.maxY);
  for (int b = 0; b < 3; ++b) {
    s.pressCount[b] = s.releaseCount[b] = 0;
    s.pressX[b] = s.pressY[b] = s.releaseX[b] = s.releaseY[b] = 0;
  }
  s.mickeyX = s.mickeyY = 0;
  s.eventHandler = 0;
  s.eventMask = 0;
  s.page = 0;
  s.readButtons = 0xFFFF;  // the next position read counts as news
  MoveTo(m, (screen.maxX + 1) / 2, (screen.maxY + 1) / 2);
}

void ReadPosition(pc::Machine& m, pc::Regs& r) {
  pc::MouseDriverState& s = State(m);
  r.bx = s.buttons;
  r.cx = uint16_t(s.x);
  r.dx = uint16_t(s.y);
  const bool unchanged = s.readX == s.x && s.readY == s.y && s.readButtons == s.buttons;
  s.readX = s.x;
  s.readY = s.y;
  s.readButtons = s.buttons;
  if (unchanged) m.IdleAdvance();
}

// Functions 5 and 6: the count since the last such call, and where the last one happened.
void ButtonInfo(pc::MouseDriverState& s, pc::Regs& r, uint16_t (&count)[3], int16_t (&x)[3], int16_t (&y)[3]) {
  const uint16_t b = r.bx;
  r.ax = s.buttons;
  if (b >= 3) {
    r.bx = r.cx = r.dx = 0;
    return;
  }
  r.bx = count[b];
  r.cx = uint16_t(x[b]);
  r.dx = uint16_t(y[b]);
  count[b] = 0;
}

void SetRange(pc::Machine& m, int16_t& lo, int16_t& hi, pc::Regs& r) {
  lo = std::min(int16_t(r.cx), int16_t(r.dx));
  hi = std::max(int16_t(r.cx), int16_t(r.dx));
  MoveTo(m, State(m).x, State(m).y);
}

void SetPage(pc::Machine& m, uint16_t page) {
  const uint16_t pages = IsTextMode(VideoMode(m)) ? 8 : 2;
  if (page >= pages) return;
  State(m).page = page;
  UpdatePointer(m);
}

void SaveToProgram(pc::Machine& m, const pc::Regs& r) {
  std::vector<uint8_t> buffer(SavedStateSize());
  SaveState(State(m), buffer.data());
  m.WriteBlock(pc::Linear(r.es, r.dx), buffer.data(), buffer.size());
}

void RestoreFromProgram(pc::Machine& m, const pc::Regs& r) {
  std::vector<uint8_t> buffer(SavedStateSize());
  m.ReadBlock(pc::Linear(r.es, r.dx), buffer.data(), buffer.size());
  pc::MouseDriverState& s = State(m);
  if (!RestoreState(buffer.data(), s)) return;
  // The buffer is the program's to scribble on: keep what came back workable.
  if (s.minX > s.maxX) std::swap(s.minX, s.maxX);
  if (s.minY > s.maxY) std::swap(s.minY, s.maxY);
  s.hideCounter = std::min<int16_t>(s.hideCounter, 0);
  if (s.page >= (IsTextMode(VideoMode(m)) ? 8 : 2)) s.page = 0;
  MoveTo(m, s.x, s.y);
}

void Driver(pc::Machine& m, pc::Regs& r) {
  pc::MouseDriverState& s = State(m);
  if (!s.installed) {
    // No driver: function 0 finds AX = 0 and leaves it so. A busy loop reading the position
    // still lets time pass.
    if (r.ax == 0x03) m.IdleAdvance();
    return;
  }
  switch (r.ax) {
    case 0x00:
      Reset(m);
      r.ax = 0xFFFF;
      r.bx = kButtons;
      break;
    case 0x01:
      if (s.hideCounter < 0) ++s.hideCounter;
      UpdatePointer(m);
      break;
    case 0x02:
      if (s.hideCounter > INT16_MIN) --s.hideCounter;
      UpdatePointer(m);
      break;
    case 0x03:
      ReadPosition(m, r);
      break;
    case 0x04:
      MoveTo(m, int16_t(r.cx), int16_t(r.dx));
      break;
    case 0x05:
      ButtonInfo(s, r, s.pressCount, s.pressX, s.pressY);
      break;
    case 0x06:
      ButtonInfo(s, r, s.releaseCount, s.releaseX, s.releaseY);
      break;
    case 0x07:
      SetRange(m, s.minX, s.maxX, r);
      break;
    case 0x08:
      SetRange(m, s.minY, s.maxY, r);
      break;
    case 0x0C:
      s.eventMask = r.cx;
      s.eventHandler = pc::MakeFar(r.es, r.dx);
      break;
    case 0x14: {
      const uint32_t handler = s.eventHandler;
      const uint16_t mask = s.eventMask;
      s.eventMask = r.cx;
      s.eventHandler = pc::MakeFar(r.es, r.dx);
      r.cx = mask;
      r.es = pc::SegOf(handler);
      r.dx = pc::OffOf(handler);
      break;
    }
    case 0x15:
      r.bx = SavedStateSize();
      break;
    case 0x16:
      SaveToProgram(m, r);
      break;
    case 0x17:
      RestoreFromProgram(m, r);
      break;
    case 0x1D:
      SetPage(m, r.bx);
      break;
    case 0x1E:
      r.bx = s.page;
      break;
    default:
      break;
  }
}

// INT 74h: the host pointer moved or a button changed.
void PointerEvent(pc::Machine& m) {
  pc::MouseDriverState& s = State(m);
  s.portPending = 0;
  if (!s.installed) return;
  uint16_t conditions = 0;
  const int px = std::clamp<int>(s.portX, 0, kScreenWidth - 1);
  const int py = std::clamp<int>(s.portY, 0, kScreenHeight - 1);
  if (px != s.lastPortX || py != s.lastPortY) {
    conditions |= kMoved;
    s.mickeyX += (px - s.lastPortX) * kMickeysPerPixelX;
    s.mickeyY += (py - s.lastPortY) * kMickeysPerPixelY;
    s.lastPortX = int16_t(px);
    s.lastPortY = int16_t(py);
    const bool text = IsTextMode(VideoMode(m));
    MoveTo(m, px, text ? py * kTextRows * kCellSize / kScreenHeight : py);
  }
  const uint16_t buttons = s.portButtons & 3;
  for (int b = 0; b < kButtons; ++b) {
    const uint16_t bit = uint16_t(1 << b);
    if (!((buttons ^ s.buttons) & bit)) continue;
    const bool pressed = buttons & bit;
    conditions |= uint16_t((pressed ? kLeftPressed : kLeftReleased) << (2 * b));
    ++(pressed ? s.pressCount : s.releaseCount)[b];
    (pressed ? s.pressX : s.releaseX)[b] = s.x;
    (pressed ? s.pressY : s.releaseY)[b] = s.y;
  }
  s.buttons = buttons;
  const uint16_t reported = conditions & s.eventMask;
  if (!reported || !s.eventHandler) return;
  pc::Regs r;
  r.ax = reported;
  r.bx = s.buttons;
  r.cx = uint16_t(s.x);
  r.dx = uint16_t(s.y);
  r.si = uint16_t(s.mickeyX);
  r.di = uint16_t(s.mickeyY);
  m.Call(s.eventHandler, r);
}

}  // namespace

void Install(pc::Machine& m) {
  m.RegisterMachineHandler(kDriverHandlerId, [&m](pc::Regs& r) { Driver(m, r); });
  m.RegisterMachineHandler(kPointerHandlerId, [&m](pc::Regs&) { PointerEvent(m); });
  if (!m.Creator()) return;
  m.SetIntVec(kDriverVector, pc::MakeFar(pc::kMachineTokenSegment, kDriverHandlerId));
  m.SetIntVec(pc::kPointerVector, pc::MakeFar(pc::kMachineTokenSegment, kPointerHandlerId));
  pc::MouseDriverState& s = State(m);
  s.installed = m.Shared().mouseMissing ? 0 : 1;
  s.lastPortX = kScreenWidth / 2;
  s.lastPortY = kScreenHeight / 2;
  if (s.installed) Reset(m);
}

}  // namespace mouse
