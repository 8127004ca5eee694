// Installing the BIOS on the machine and the data area as the machine starts.

#include "platform/bios/services.h"

namespace bios {
namespace {

constexpr uint16_t kHandlerBase = 0x0100;  // machine handler id = 0100h + vector

void InitialiseDataArea(pc::Machine& m) {
  pc::SharedBlock& s = m.Shared();
  SetLowWord(s, kLpt1Port, 0x378);
  SetLowWord(s, kEquipment, 0x4000);  // one printer; EGA (video bits 00)
  SetLowWord(s, kMemoryKb, 640);
  s.low[kShiftFlags] = 0x20;  // Num Lock on, as a BIOS starts
  SetLowWord(s, kKeyHead, kKeyBufferFirst);
  SetLowWord(s, kKeyTail, kKeyBufferFirst);
  SetLowWord(s, kCrtcBase, 0x3D4);
  SetLowDword(s, kTickCount, s.clock.startTicksOfDay % pc::kTicksPerDay);
  s.low[kMidnight] = 0;
  s.low[kEgaInfo] = 0x60;      // 256 KB, EGA active
  s.low[kEgaSwitches] = 0x09;  // enhanced colour display, 350 lines
  SetMode(m, kTextMode);
}

}  // namespace

void Install(pc::Machine& m) {
  const auto handler = [&m](uint8_t vector, pc::Handler h) {
    const pc::FarPtr token = m.RegisterMachineHandler(uint16_t(kHandlerBase + vector), std::move(h));
    if (m.Creator()) m.SetIntVec(vector, token);
  };
  handler(0x08, [&m](pc::Regs&) { TimerInterrupt(m); });
  handler(0x09, [&m](pc::Regs&) { KeyboardInterrupt(m); });
  handler(0x10, [&m](pc::Regs& r) { VideoService(m, r); });
  handler(0x16, [&m](pc::Regs& r) { KeyboardService(m, r); });
  handler(0x1B, [](pc::Regs&) {});  // Ctrl-Break: nothing until a program hooks it
  handler(0x1C, [](pc::Regs&) {});  // the user's tick: likewise
  if (m.Creator()) InitialiseDataArea(m);
}

}  // namespace bios
