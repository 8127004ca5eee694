#pragma once
// What the picture kit's operations answer: 0 for success, a negative number for a failure.

#include <cstdint>

namespace picture {

enum KitResult : int16_t {
  kKitOk = 0,
  kKitBadArgument = -1,   // a window, size, place, page or mode the operation does not take
  kKitFileError = -2,     // the file cannot be opened or read
  kKitBadPicture = -3,    // not a PCX picture, or its data is damaged or ends early
  kKitUnsupported = -4,   // a format or display type the kit does not drive
  kKitNoMemory = -5,      // DOS or EMS cannot give the memory
  kKitNoEms = -6,         // no expanded memory manager
  kKitNoDiskSwap = -7,    // a disk buffer while the disk swap is not active
  kKitNotBuffer = -8,     // the descriptor is not one the kit filled
  kKitDiskError = -9,     // the swap file cannot be made, written or has no room
};

}  // namespace picture
