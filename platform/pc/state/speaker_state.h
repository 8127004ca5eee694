#pragma once
// PIT channel 2 and port 61h: the speaker.

#include <cstdint>

namespace pc {

struct SpeakerState {
  uint16_t divisor;       // channel 2 reload value (0 means 65536)
  uint8_t control;        // last mode byte written to port 43h for channel 2
  uint8_t lowByteNext;    // 1 while the next port 42h write is the low byte
  uint8_t latchLow;
  uint8_t port61;
  uint8_t sounding;       // the tone is on (both gate bits set)
  uint64_t toneStart;     // machine time the current tone began
};

}  // namespace pc
