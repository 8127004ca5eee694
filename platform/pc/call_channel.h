#pragma once
// Calls across the programs of one machine. A vector may hold a handler token of another program
// (a parent's timer hook while its child runs, a parent's INT 10h hook that the child's output
// goes through). Such a call is a request in the shared block: the caller posts it and waits; the
// owner, which is waiting too (in its EXEC wait loop, or for an answer of its own), takes it, runs
// its handler and answers with the registers. Only one program runs at any moment, so every run
// of the same input is identical. A program that waits serves the calls made to it meanwhile, so
// calls nest (the owner's handler may call back into the caller).

#include <functional>

#include "platform/pc/far_ptr.h"
#include "platform/pc/machine.h"
#include "platform/pc/regs.h"

namespace pc {

// The creator of the machine makes the channel's lock (process-shared, robust).
void InitCallChannel(CallChannel& channel);

// Calls the handler a token of another program names and waits for its registers. A token of a
// program that is not on the machine (or dies meanwhile) leaves the registers as they were.
void CallOwner(Machine& m, FarPtr token, Regs& regs);

// Waits until done() is true, serving the calls made to this program; between() runs after every
// wait, which lasts at most waitMs milliseconds. A handler that ended with an exception (the
// program is to end) has still answered its caller; the exception is thrown on once done().
void ServeCalls(Machine& m, const std::function<bool()>& done, const std::function<void()>& between, int waitMs);

// Wakes every program waiting on the machine (a program left, a request changed).
void RingBell(SharedBlock& s);

// The slot is in use and its process is there.
bool ProgramAlive(const SharedBlock& s, int slot);

// Drops the requests from the first one that involves a slot no longer in use.
void DropCallsOfGonePrograms(SharedBlock& s);

}  // namespace pc
