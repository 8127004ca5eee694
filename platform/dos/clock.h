#pragma once
// The DOS date and time (2Ah..2Dh): the machine's start setting plus its elapsed time, moved by
// what a program set. A read of the time is a poll that finds nothing new.

#include "platform/pc/machine.h"
#include "platform/pc/regs.h"

namespace dos {

void ClockFunction(pc::Machine& m, pc::Regs& r);

}  // namespace dos
