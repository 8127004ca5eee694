#pragma once
// Machine time. One unit is 1/1 193 182 000 s, so that a millisecond (1 193 182 units) and a
// timer tick (65 536 PIT counts = 65 536 000 units) are both whole numbers of units.

#include <cstdint>

namespace pc {

using Time = uint64_t;

constexpr Time kUnitsPerMs = 1193182;
constexpr Time kUnitsPerSecond = kUnitsPerMs * 1000;
constexpr Time kUnitsPerPitCount = 1000;
constexpr Time kUnitsPerTick = 65536 * kUnitsPerPitCount;
constexpr Time kNever = ~Time(0);
// Ticks in a day as the BIOS counts them: the count wraps to 0 at 1800B0h.
constexpr uint32_t kTicksPerDay = 0x1800B0;

constexpr Time FromMs(uint64_t ms) { return ms * kUnitsPerMs; }
constexpr uint64_t ToMs(Time t) { return t / kUnitsPerMs; }

}  // namespace pc
