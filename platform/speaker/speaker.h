#pragma once
// The speaker: PIT channel 2 (ports 42h, 43h) and port 61h. A tone sounds while both gate bits
// of port 61h (0: timer gate, 1: speaker data) are set, at 1193182 / divisor Hz. Every change is
// told to the monitor: Tone(on, divisor) when a tone starts or its divisor changes while it
// sounds, Tone(off) when it stops.

#include <cstdint>

#include "platform/pc/machine.h"

namespace speaker {

constexpr uint16_t kCounterPort = 0x42;
constexpr uint16_t kCommandPort = 0x43;
constexpr uint16_t kControlPort = 0x61;

// The divisor of a reload value: 0 counts 65536.
constexpr uint32_t Divisor(uint16_t reload) { return reload ? reload : 0x10000; }

void Install(pc::Machine& m);

}  // namespace speaker
