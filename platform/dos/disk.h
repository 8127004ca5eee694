#pragma once
// Disk free space (36h): the nearest figure DOS's registers can express at or below the drive's
// free bytes, with 512-byte sectors, clusters of 1 to 64 sectors and at most 65535 clusters, so
// below 2 GB.

#include "platform/pc/machine.h"
#include "platform/pc/regs.h"

namespace dos {

void DiskFree(pc::Machine& m, pc::Regs& r);

}  // namespace dos
