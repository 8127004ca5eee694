#pragma once
// Expanded memory: handles, their logical pages, and the four pages mapped into the frame.

#include <cstdint>

namespace pc {

struct EmsState {
  static constexpr int kHandles = 64;
  static constexpr int kMaxPages = 2048;  // 32 MB
  uint16_t totalPages;
  uint8_t handleUsed[kHandles];
  uint8_t handleSavedMap[kHandles];  // 1 when a page map is saved for the handle
  int16_t savedMap[kHandles][4];
  int16_t pageOwner[kMaxPages];  // handle holding the page, -1 free
  uint16_t pageIndex[kMaxPages]; // logical page number within its handle
  int16_t frameMap[4];           // physical page -> machine page, -1 unmapped
};

}  // namespace pc
