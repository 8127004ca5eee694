// Processor access to the planes through the graphics controller and the sequencer's map mask.

#include "platform/ega/ega.h"

namespace ega {
namespace {

enum GraphicsRegister {
  kSetReset = 0,
  kEnableSetReset = 1,
  kColourCompare = 2,
  kRotateFunction = 3,
  kReadMap = 4,
  kMode = 5,
  kColourDontCare = 7,
  kBitMask = 8,
};
constexpr int kMapMask = 2;  // sequencer

uint8_t Bits(uint8_t reg, int plane) { return (reg >> plane) & 1 ? 0xFF : 0x00; }

uint8_t RotateRight(uint8_t v, int n) { return uint8_t((v >> n) | (v << ((8 - n) & 7))); }

uint8_t Combine(int function, uint8_t data, uint8_t latch) {
  switch (function) {
    case 1: return data & latch;
    case 2: return data | latch;
    case 3: return data ^ latch;
    default: return data;
  }
}

}  // namespace

uint8_t ReadVideo(pc::EgaState& s, uint16_t offset) {
  for (int p = 0; p < 4; ++p) s.latch[p] = s.planes[p][offset];
  if (!(s.gc[kMode] & 0x08)) return s.latch[s.gc[kReadMap] & 3];
  // Colour compare: a bit is set where the pixel's colour, in the planes that count, equals the
  // compare colour.
  uint8_t differ = 0;
  for (int p = 0; p < 4; ++p)
    if ((s.gc[kColourDontCare] >> p) & 1) differ |= s.latch[p] ^ Bits(s.gc[kColourCompare], p);
  return uint8_t(~differ);
}

void WriteVideo(pc::EgaState& s, uint16_t offset, uint8_t value) {
  const uint8_t planes = s.seq[kMapMask] & 0x0F;
  const int mode = s.gc[kMode] & 3;
  if (mode == 1) {  // the latches as the last read loaded them
    for (int p = 0; p < 4; ++p)
      if ((planes >> p) & 1) s.planes[p][offset] = s.latch[p];
  } else if (mode == 0 || mode == 2) {
    const uint8_t rotated = RotateRight(value, s.gc[kRotateFunction] & 7);
    const int function = (s.gc[kRotateFunction] >> 3) & 3;
    const uint8_t mask = s.gc[kBitMask];
    for (int p = 0; p < 4; ++p) {
      if (!((planes >> p) & 1)) continue;
      uint8_t data;
      if (mode == 2)
        data = Bits(value, p);
      else if ((s.gc[kEnableSetReset] >> p) & 1)
        data = Bits(s.gc[kSetReset], p);
      else
        data = rotated;
      data = Combine(function, data, s.latch[p]);
      s.planes[p][offset] = uint8_t((data & mask) | (s.latch[p] & ~mask));
    }
  } else {
    return;  // write mode 3 does not exist on the EGA
  }
  ++s.generation;
}

}  // namespace ega
