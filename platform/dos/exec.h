#pragma once
// EXEC (INT 21h AX=4B00h): DS:DX the program's name, ES:BX the parameter block (environment
// segment, command tail, two FCBs). The program named (program_lookup.h) runs as a host process
// (child_process.h) with the command tail split into words as its parameters and the name as its
// parameter 0; the call returns when it has ended, and 4Dh then answers its exit code with the
// termination type in the high byte.
//
// The command tail is its length byte, the text and a CR. The text is taken up to its CR however
// long it is (the length byte cannot say more than 255), so a command is never cut to what the
// PSP's tail holds; without a CR within the segment the length byte says how much there is. A
// command that the host refuses to pass (too long for it) fails with error 11 instead of running
// cut. The environment of the block is not passed on: a child builds its own (COMSPEC), as the
// parent's is. Other subfunctions than 00h answer error 1.

#include "platform/pc/machine.h"
#include "platform/pc/regs.h"

namespace dos {

void Exec(pc::Machine& m, pc::Regs& r);

}  // namespace dos
