#pragma once
// The expanded memory manager: INT 67h on the machine's EMS pages, and the page frame at D000h
// through which the four mapped pages are seen. With no expanded memory the INT 67h vector is
// nil.

#include <cstdint>

#include "platform/pc/machine.h"

namespace ems {

constexpr uint8_t kVector = 0x67;
constexpr uint16_t kHandlerId = 0x0400;
constexpr uint8_t kVersion = 0x40;  // 4.0
constexpr uint16_t kUnmap = 0xFFFF;  // logical page of function 44h that unmaps

// Status codes in AH.
constexpr uint8_t kOk = 0x00;
constexpr uint8_t kBadHandle = 0x83;
constexpr uint8_t kBadFunction = 0x84;
constexpr uint8_t kNoHandles = 0x85;
constexpr uint8_t kMapContextInUse = 0x86;  // deallocating a handle whose map is saved
constexpr uint8_t kMoreThanTotal = 0x87;
constexpr uint8_t kMoreThanFree = 0x88;
constexpr uint8_t kZeroPages = 0x89;
constexpr uint8_t kBadLogicalPage = 0x8A;
constexpr uint8_t kBadPhysicalPage = 0x8B;
constexpr uint8_t kMapAlreadySaved = 0x8D;
constexpr uint8_t kNoSavedMap = 0x8E;

void Install(pc::Machine& m);
// An expanded memory manager is on the machine.
bool Present(pc::Machine& m);

}  // namespace ems
