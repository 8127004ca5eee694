#pragma once
// Segment:offset pairs as the programs see them: 32 bits, segment in the high word.

#include <cstdint>

namespace pc {

using FarPtr = uint32_t;

constexpr FarPtr MakeFar(uint16_t seg, uint16_t off) { return (FarPtr(seg) << 16) | off; }
constexpr uint16_t SegOf(FarPtr p) { return uint16_t(p >> 16); }
constexpr uint16_t OffOf(FarPtr p) { return uint16_t(p); }
// Real-mode linear address of seg:off (wraps at 1 MB, as with the A20 line off).
constexpr uint32_t Linear(uint16_t seg, uint16_t off) { return ((uint32_t(seg) << 4) + off) & 0xFFFFF; }
constexpr uint32_t LinearOf(FarPtr p) { return Linear(SegOf(p), OffOf(p)); }

}  // namespace pc
