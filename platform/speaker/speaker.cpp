/*
 * Emulates the timer channel and the gate behind the speaker, with its state in m.Shared(). A
 * completed reload value or a write to the control port ends in TellMonitor, which passes on only
 * audible changes. Nothing ticks here: a read works out the count from the time since the last
 * load.
 */
#include "platform/speaker/speaker.h"

namespace speaker {
namespace {

constexpr uint8_t kGateBits = 0x03;
constexpr uint8_t kAccessLatch = 0, kAccessLow = 1, kAccessHigh = 2, kAccessBoth = 3;

// The count as it runs down from the reload value at the PIT's rate, reloading at 0.
uint16_t CurrentCount(pc::Machine& m) {
  const pc::SpeakerState& s = m.Shared().speaker;
  const uint64_t counts = (m.Now() - s.loaded) / pc::kUnitsPerPitCount;
  const uint32_t divisor = Divisor(s.divisor);
  // Runs from the divisor down to 1: 3 counts into a divisor of 100 give 97. A full 65536 becomes
  // 0 in 16 bits.
  return uint16_t(divisor - counts % divisor);
}

void TellMonitor(pc::Machine& m) {
  pc::SpeakerState& s = m.Shared().speaker;
  const bool on = (s.port61 & kGateBits) == kGateBits;
  // With the gate shut a new divisor is no news; it is passed on when the tone starts.
  if (on == bool(s.sounding) && (!on || s.soundingDivisor == s.divisor)) return;
  s.sounding = on;
  s.soundingDivisor = s.divisor;
  m.GetMonitor().Tone(m, on, Divisor(s.divisor));
}

void Load(pc::Machine& m, uint16_t reload) {
  pc::SpeakerState& s = m.Shared().speaker;
  s.divisor = reload;
  s.loaded = m.Now();
  TellMonitor(m);
}

void WriteCounter(pc::Machine& m, uint8_t value) {
  pc::SpeakerState& s = m.Shared().speaker;
  switch (s.access) {
    case kAccessLow:
      // A single-byte access clears the other half: 0x12 loads 0x0012 here and 0x1200 in the
      // high-byte case.
      Load(m, value);
      break;
    case kAccessHigh:
      Load(m, uint16_t(value << 8));
      break;
    default:
      // The low byte only waits, so the old tone goes on until the pair is complete: 0xA9 then
      // 0x04 loads 0x04A9, which is 1193 or about 1000 Hz.
      if (!s.writeHigh) {
        s.pendingLow = value;
        s.writeHigh = 1;
      } else {
        s.writeHigh = 0;
        Load(m, uint16_t(s.pendingLow | (value << 8)));
      }
      break;
  }
}

uint8_t ReadCounter(pc::Machine& m) {
  pc::SpeakerState& s = m.Shared().speaker;
  const uint16_t count = s.latched ? s.latch : CurrentCount(m);
  bool high = s.access == kAccessHigh;
  bool done = true;
  if (s.access == kAccessBoth) {
    high = s.readHigh;
    s.readHigh = !s.readHigh;
    done = high;
  }
  // The latch is held until its last byte is read, so both halves come from the same count.
  if (done) s.latched = 0;
  return uint8_t(high ? count >> 8 : count);
}

void Command(pc::Machine& m, uint8_t value) {
  if ((value >> 6) != 2) return;  // another channel, or read-back: not the speaker's
  pc::SpeakerState& s = m.Shared().speaker;
  const uint8_t access = (value >> 4) & 3;
  if (access == kAccessLatch) {
    // A second latch command before the first is read out changes nothing.
    if (!s.latched) {
      s.latch = CurrentCount(m);
      s.latched = 1;
    }
    return;
  }
  s.access = access;
  // A new access mode restarts both byte sequences, so a half-written pair is forgotten.
  s.writeHigh = 0;
  s.readHigh = 0;
  s.latched = 0;
}

class Ports : public pc::PortDevice {
 public:
  uint8_t In(uint16_t port) override {
    pc::Machine& m = pc::M();
    if (port == kCounterPort) return ReadCounter(m);
    if (port == kControlPort) return m.Shared().speaker.port61;
    return 0xFF;  // the command port is write-only
  }
  void Out(uint16_t port, uint8_t value) override {
    pc::Machine& m = pc::M();
    if (port == kCounterPort) {
      WriteCounter(m, value);
    } else if (port == kCommandPort) {
      Command(m, value);
    } else {
      // Install maps three ports, so the one left here is the control port.
      m.Shared().speaker.port61 = value;
      TellMonitor(m);
    }
  }
};

// One set of ports serves the machine of the process.
Ports gPorts;

}  // namespace

void Install(pc::Machine& m) {
  m.MapPorts(kCounterPort, kCommandPort, &gPorts);
  m.MapPorts(kControlPort, kControlPort, &gPorts);
  // Only the creator sets the starting state; a reset by an attached process would wipe values
  // already in use.
  if (!m.Creator()) return;
  m.Shared().speaker = pc::SpeakerState{};
  m.Shared().speaker.access = kAccessBoth;
}

}  // namespace speaker
