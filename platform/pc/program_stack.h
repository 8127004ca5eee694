#pragma once
// The stack of programs on a machine, as a parent keeps it in order around a child: nothing on
// the machine may go on pointing into a program that is gone.

#include <array>

#include "platform/pc/far_ptr.h"
#include "platform/pc/machine.h"

namespace pc {

using VectorTable = std::array<FarPtr, 256>;

VectorTable SaveVectors(Machine& m);

// The program slot a handler token names: 0 for the machine's own handlers and for anything that
// is not a handler token.
int OwnerOf(FarPtr token);
// The token names a handler of a program that is no longer on the machine.
bool OwnerGone(const SharedBlock& s, FarPtr token);

// After this program's child has gone, however it ended: every slot but this program's and its
// ancestors' is freed (the child, and whatever it started, which ends with it), this program is
// the foreground again, the calls involving freed slots are dropped, and every vector still
// holding a handler of a freed program gets back what it held before the child (nil when that
// named one too).
void ForgetChildren(Machine& m, const VectorTable& before);

}  // namespace pc
