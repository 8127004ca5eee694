#pragma once
// The mouse driver: INT 33h for the programs, INT 74h for the host pointer's events.

#include <cstdint>

#include "platform/pc/machine.h"

namespace mouse {

constexpr uint8_t kDriverVector = 0x33;
constexpr uint16_t kDriverHandlerId = 0x0300;
constexpr uint16_t kPointerHandlerId = 0x0301;

// Condition bits of the event handler's call mask and of AX when it is called.
constexpr uint16_t kMoved = 0x01;
constexpr uint16_t kLeftPressed = 0x02;
constexpr uint16_t kLeftReleased = 0x04;
constexpr uint16_t kRightPressed = 0x08;
constexpr uint16_t kRightReleased = 0x10;

void Install(pc::Machine& m);

}  // namespace mouse
