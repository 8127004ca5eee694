/*
 * One global seed drives both Random forms: each draw steps it once, modulo 2^32, and scales the
 * full 32-bit value to the range.
 */
#include "platform/rtl/random.h"

#include "platform/pc/machine.h"

namespace rtl {

uint32_t RandSeed = 0;

namespace {

uint32_t NextSeed() {
  RandSeed = RandSeed * 134775813u + 1u;
  return RandSeed;
}

}  // namespace

void Randomize() {
  pc::Regs r;
  r.ah = 0x2C;
  pc::M().Intr(0x21, r);
  RandSeed = (uint32_t(r.cx) << 16) | r.dx;
}

// The high half of a 64-bit product: a stepped seed of 0x80000000 with n = 10 gives 5.
uint16_t Random(uint16_t n) { return uint16_t((uint64_t(NextSeed()) * n) >> 32); }

double Random() { return double(NextSeed()) / 4294967296.0; }

}  // namespace rtl
