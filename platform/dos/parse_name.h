#pragma once
// Parse a file name into a file control block (29h): DS:SI the text, ES:DI the FCB, AL the
// options (bit 0 skip a leading separator; bits 1..3 keep the FCB's drive, name or extension
// when the text gives none). Answers AL 0 (no wildcards), 1 (wildcards) or FFh (invalid drive),
// and DS:SI after the name.

#include "platform/pc/machine.h"
#include "platform/pc/regs.h"

namespace dos {

void ParseName(pc::Machine& m, pc::Regs& r);

}  // namespace dos
