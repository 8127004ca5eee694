#pragma once
// What DOS shares across the programs of one machine, as on a PC where DOS is one for all:
// hidden and system attributes, which live in the machine while the file exists (keyed by device
// and inode); the current drive and each drive's current directory; the correction a program
// made to the date and time.

#include <cstdint>

namespace pc {

struct DosSharedState {
  static constexpr int kAttributeEntries = 512;
  struct Attribute {
    uint64_t device;
    uint64_t inode;
    uint8_t bits;  // hidden 02h, system 04h
    uint8_t used;
  };
  Attribute attributes[kAttributeEntries];

  static constexpr int kDrives = 26;
  static constexpr int kMaxHostPath = 4096;
  uint8_t currentDrive;  // 0 = A:
  // Per drive: the host names of the current directory below the drive's folder, separated by
  // '/', without a leading one; empty for the root. NUL-terminated.
  char currentDirectory[kDrives][kMaxHostPath];

  // Set date (2Bh) and set time (2Dh) move the DOS clock against the machine's: machine time
  // units added to the start setting plus elapsed time.
  int64_t clockOffset;
};

}  // namespace pc
