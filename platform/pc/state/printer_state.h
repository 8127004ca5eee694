#pragma once
// LPT1: the data latch and the control lines.

#include <cstdint>

namespace pc {

struct PrinterState {
  uint8_t data;
  uint8_t control;
};

}  // namespace pc
