#pragma once
// PIT channel 2 and port 61h: the speaker.

#include <cstdint>

#include "platform/pc/time.h"

namespace pc {

struct SpeakerState {
  uint16_t divisor;       // channel 2 reload value (0 means 65536)
  Time loaded;            // when the reload value was loaded: the count runs down from there
  uint8_t access;         // port 43h bits 4-5: 1 low byte, 2 high byte, 3 low then high
  uint8_t writeHigh;      // low-then-high access: the next port 42h write is the high byte
  uint8_t pendingLow;     // the low byte written, waiting for its high byte
  uint8_t readHigh;       // low-then-high access: the next port 42h read is the high byte
  uint8_t latched;        // a latch command holds the count in `latch` for reading
  uint16_t latch;
  uint8_t port61;
  // The tone as last told to the monitor.
  uint8_t sounding;
  uint16_t soundingDivisor;
};

}  // namespace pc
