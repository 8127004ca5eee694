#pragma once
// Find first / find next (4Eh, 4Fh) with the disk transfer area (1Ah set, 2Fh get).
//
// The DTA as DOS lays it out: 21 reserved bytes, the attribute byte at 15h, time at 16h, date at
// 18h, size at 1Ah, the ASCIIZ short name at 1Eh (13 bytes). The reserved bytes hold our search
// state: 00h drive (1 = A:), 01h..0Bh the mask in its 11-byte form, 0Ch the attribute mask,
// 0Dh..10h the search's number, 11h..12h the index of the next entry. The entries of a search are
// taken when it starts; the latest 64 searches can go on.

#include "platform/pc/machine.h"
#include "platform/pc/regs.h"

namespace dos {

void FindFunction(pc::Machine& m, pc::Regs& r);

}  // namespace dos
