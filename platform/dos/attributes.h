#pragma once
// DOS attributes of host entries. Read-only is the owner's write bit (root is treated like the
// owner); directories never show read-only; every file carries the archive bit. Hidden and system
// live in the machine's table, keyed by device and inode, while the entry exists.

#include <sys/stat.h>

#include <cstdint>

#include "platform/pc/machine.h"

namespace dos {

enum Attribute : uint8_t {
  kReadOnly = 0x01,
  kHidden = 0x02,
  kSystem = 0x04,
  kVolume = 0x08,
  kDirectory = 0x10,
  kArchive = 0x20,
};

uint8_t AttributesOf(pc::Machine& m, const struct stat& st);

// Records the hidden and system bits of an entry (clearing them forgets it); false when the
// table is full.
bool RecordHiddenSystem(pc::Machine& m, const struct stat& st, uint8_t bits);

// 4301h: sets the attributes of the entry at a host path; a DOS error code or 0.
uint16_t SetAttributes(pc::Machine& m, const char* host, uint16_t attributes);

}  // namespace dos
