#pragma once
// The expanded memory manager as the swap runner calls it: INT 67h, with the manager found the
// way DOS programs find it (a vector that is set and the device "EMMXXXX0" ready for output).
// Transfers go through physical page 0 of the page frame.

#include <cstdint>

namespace toolkit {

constexpr uint32_t kEmsPageBytes = 16384;

bool EmsDriverPresent();
// The page frame's segment; 0 on an error.
uint16_t EmsPageFrame();
// A handle of n pages; -1 on an error.
int32_t EmsAllocatePages(uint16_t pages);
void EmsFreeHandle(uint16_t handle);
// Saving and restoring the page map of a handle, and mapping one of its logical pages to
// physical page 0: true when the manager did it.
bool EmsSavePageMap(uint16_t handle);
bool EmsRestorePageMap(uint16_t handle);
bool EmsMapPage(uint16_t handle, uint16_t logicalPage);

}  // namespace toolkit
