#pragma once
// LPT1: data (378h), status (379h) and control (37Ah) ports, and INT 17h on them. A strobe pulse
// (control bit 0 going from 0 to 1) prints the data byte: it goes where TAVOLIN_PRINTER says.

#include <cstdint>

#include "platform/pc/machine.h"

namespace printer {

constexpr uint16_t kDataPort = 0x378;
constexpr uint16_t kStatusPort = 0x379;
constexpr uint16_t kControlPort = 0x37A;
constexpr uint8_t kVector = 0x17;
constexpr uint16_t kHandlerId = 0x0600;

// Status port: not busy, no acknowledge pending, paper in, selected, no error.
constexpr uint8_t kStatusReady = 0xDF;
// The target could not be opened or stopped taking bytes: the error line is active.
constexpr uint8_t kStatusError = 0xD7;

void Install(pc::Machine& m);
// The program ends: the file is closed, or the program's input ended and the program waited for.
void Close(pc::Machine& m);

}  // namespace printer
