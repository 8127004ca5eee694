#pragma once
// What DOS shares across the programs of one machine: hidden and system attributes, which live
// in the machine while the file exists (keyed by device and inode).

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
};

}  // namespace pc
