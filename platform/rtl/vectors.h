#pragma once
// The interrupt vectors the run time takes over at start, and their exchange around a child.
//
// At start the run time saves the vectors 00h, 02h, 1Bh, 21h, 23h, 24h, 34h..3Fh and 75h, as the
// language's run time does, and installs its own handler in one of them: 00h, the divide error,
// which stops the program with run-time error 200. The others it leaves as they are here (no
// floating-point emulator, no critical-error handler of its own: the machine's DOS asks nothing);
// a program's own hooks of 1Bh or 23h are exchanged like the rest. SwapVectors exchanges every
// saved vector with the current one, so a child starts with the vectors that were in place when
// this program started, and a second call takes the program's back. At the end of the program
// the saved vectors go back (unless they are swapped in already).

namespace rtl {

void SwapVectors();

void TakeOverVectors();
void GiveBackVectors();

}  // namespace rtl
