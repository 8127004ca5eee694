#pragma once
// EGA adapter state: the four planes, the read latches and the registers the system programs.

#include <cstdint>

namespace pc {

struct EgaState {
  uint8_t planes[4][65536];
  uint8_t latch[4];
  uint8_t seqIndex;
  uint8_t seq[5];  // [2] map mask
  uint8_t gcIndex;
  uint8_t gc[9];  // [0] set/reset [1] enable set/reset [2] colour compare [3] data rotate and
                  // function [4] read map select [5] mode [6] miscellaneous [7] colour don't care
                  // [8] bit mask
  uint8_t attrIndex;
  uint8_t attrFlipFlop;  // 0: the next write to 3C0h is an index
  uint8_t palette[16];   // attribute controller: colour index -> 6-bit EGA colour
  uint8_t attrMode;      // attribute mode control: bit 0 graphics, bit 3 blink (text)
  uint8_t overscan;
  uint8_t crtcIndex;
  uint8_t crtc[25];  // [0Ch] [0Dh] start address: which page is shown; [0Ah] [0Bh] cursor
                     // start and end line, [0Eh] [0Fh] cursor location (text mode)
  uint8_t retrace;   // input status 1 (3DAh): toggles at each read so that wait loops end
  // Bumped by every write that can change the picture, so a monitor knows when to present.
  uint32_t generation;
};

}  // namespace pc
