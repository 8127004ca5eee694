#pragma once
// The time of day in whole seconds, which bounds waits for input.

#include <cstdint>

namespace toolkit {

constexpr int32_t kSecondsPerDay = 86400;

// ((hour mod 24) * 3600 + minute * 60 + second) mod 86400.
int32_t SecondsOfDay(uint8_t hour, uint8_t minute, uint8_t second);
// SecondsOfDay of the DOS clock; hundredths are dropped.
int32_t CurrentSecondsOfDay();

}  // namespace toolkit
