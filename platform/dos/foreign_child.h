#pragma once
// The parent standing in for a foreign child (a host program that does not attach to the
// machine). The parent stays the foreground program: it delivers what falls due (its own timer
// and mouse handlers go on running), and
// - feeds the child's standard output through its INT 10h teletype (BX = 0007h), so that it lands
//   where DOS would have put it — the text screen, or a text window when the parent has hooked
//   INT 10h. The output is UTF-8, written as CP866 ('?' for what CP866 lacks); a line feed that
//   no carriage return precedes becomes CR LF, as host programs end their lines with LF alone;
// - feeds the keys of the keyboard buffer to the child's standard input as UTF-8, Enter as LF
//   (keys without a character are dropped). Nothing is echoed: the child echoes what it wants.
// Headless, the virtual clock moves on by the real time that passes, so a child that ends at once
// costs almost no machine time while scripted keys still reach a child that waits for them.

#include <sys/types.h>

#include "platform/pc/machine.h"

namespace dos {

// Runs until the child has ended and returns its wait status; the two descriptors (the write end
// of its input, the read end of its output) are closed. When the programs are to end meanwhile
// (a poll point throws), the child is ended too (SIGTERM, after a second SIGKILL) before the
// exception goes on.
int StandInForForeignChild(pc::Machine& m, pid_t pid, int childInput, int childOutput);

}  // namespace dos
