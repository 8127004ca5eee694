// The keyboard: our controller's interrupt (INT 09h), the ring buffer in the data area and the
// INT 16h services.

#include "platform/bios/services.h"

namespace bios {
namespace {

constexpr uint8_t kHeldModifiers = 0x0F;   // Shift, Ctrl, Alt: set while down
constexpr uint8_t kToggleModifiers = 0x70;  // Scroll, Num, Caps Lock: toggle at each press
constexpr uint8_t kCtrl = 0x04;
constexpr uint8_t kBreakScan = 0x46;
constexpr uint8_t kBreakVector = 0x1B;

uint16_t NextSlot(uint16_t at) { return at + 2 >= kKeyBufferEnd ? kKeyBufferFirst : uint16_t(at + 2); }

bool InBuffer(uint16_t at) { return at >= kKeyBufferFirst && at < kKeyBufferEnd && !(at & 1); }

void Empty(pc::SharedBlock& s) {
  SetLowWord(s, kKeyHead, kKeyBufferFirst);
  SetLowWord(s, kKeyTail, kKeyBufferFirst);
}

// Head and tail lie in memory that programs may write: a value outside the buffer empties it
// rather than letting a key reach elsewhere.
void CheckPointers(pc::SharedBlock& s) {
  if (!InBuffer(LowWord(s, kKeyHead)) || !InBuffer(LowWord(s, kKeyTail))) Empty(s);
}

void UpdateModifiers(pc::SharedBlock& s, uint8_t bits, bool release) {
  uint8_t& flags = s.low[kShiftFlags];
  uint8_t& held = s.low[kToggleKeysHeld];
  const uint8_t hold = bits & kHeldModifiers, toggle = bits & kToggleModifiers;
  if (release) {
    flags &= uint8_t(~hold);
    held &= uint8_t(~toggle);
    return;
  }
  flags |= hold;
  // A toggle key that repeats while held toggles once.
  flags ^= uint8_t(toggle & ~held);
  held |= toggle;
}

}  // namespace

bool StoreKey(pc::SharedBlock& s, uint16_t key) {
  CheckPointers(s);
  const uint16_t tail = LowWord(s, kKeyTail);
  const uint16_t next = NextSlot(tail);
  if (next == LowWord(s, kKeyHead)) return false;
  SetLowWord(s, 0x400u + tail, key);
  SetLowWord(s, kKeyTail, next);
  return true;
}

std::optional<uint16_t> PeekKey(pc::SharedBlock& s) {
  CheckPointers(s);
  const uint16_t head = LowWord(s, kKeyHead);
  if (head == LowWord(s, kKeyTail)) return std::nullopt;
  return LowWord(s, 0x400u + head);
}

std::optional<uint16_t> TakeKey(pc::SharedBlock& s) {
  const auto key = PeekKey(s);
  if (key) SetLowWord(s, kKeyHead, NextSlot(LowWord(s, kKeyHead)));
  return key;
}

void KeyboardInterrupt(pc::Machine& m) {
  pc::SharedBlock& s = m.Shared();
  const pc::BiosState& key = s.bios;
  // Ctrl-Break (Ctrl with the Scroll Lock / Break key): the typed-ahead keys are dropped, INT 1Bh
  // runs, and the buffer receives 0000h.
  if (!key.keyRelease && key.keyScan == kBreakScan && (s.low[kShiftFlags] & kCtrl)) {
    s.low[kBreakFlag] |= 0x80;
    Empty(s);
    pc::Regs r;
    m.Call(m.GetIntVec(kBreakVector), r);
    StoreKey(s, 0x0000);
    return;
  }
  if (key.keyModifier) {
    UpdateModifiers(s, key.keyModifier, key.keyRelease);
    return;
  }
  // A full buffer drops the key, silently.
  if (!key.keyRelease) StoreKey(s, uint16_t(key.keyScan << 8 | key.keyChar));
}

uint8_t ShiftFlags(pc::Machine& m) {
  m.Poll();
  const uint8_t flags = m.Shared().low[kShiftFlags];
  m.IdleAdvance();
  return flags;
}

void KeyboardService(pc::Machine& m, pc::Regs& r) {
  pc::SharedBlock& s = m.Shared();
  switch (r.ah) {
    case 0x00:  // read a key, waiting for one
    case 0x10: {
      // The wait runs with interrupts enabled, as the BIOS enables them while it waits; the
      // caller's interrupt flag comes back with the key.
      const bool enabled = m.InterruptsEnabled();
      m.EnableInterrupts();
      std::optional<uint16_t> key;
      while (!(key = TakeKey(s))) {
        m.IdleAdvance();
        m.Poll();
      }
      if (!enabled) m.DisableInterrupts();
      r.ax = *key;
      break;
    }
    case 0x01:  // is a key waiting?
    case 0x11:
      if (const auto key = PeekKey(s)) {
        r.ax = *key;
        r.SetZero(false);
      } else {
        r.SetZero(true);
        m.IdleAdvance();
      }
      break;
    case 0x02:
      r.al = s.low[kShiftFlags];
      m.IdleAdvance();
      break;
    case 0x05:  // store CX as a key
      r.al = StoreKey(s, r.cx) ? 0 : 1;
      break;
    default:
      break;
  }
}

}  // namespace bios
