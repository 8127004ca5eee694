#pragma once
// Running a child while this program is almost entirely out of memory: the image of the
// program's block from ImageStart up to the heap's top (rtl/memory_layout.h) goes to expanded
// memory, or else to a hidden swap file; the block is shrunk to end at ImageStart, the child runs
// (DOS EXEC), the block is grown again and the image read back.
//
// From writing the image until it is back, Ctrl-Break (INT 1Bh) and Ctrl-C (INT 23h) lead to
// IgnoreBreak, a handler that does nothing; the child starts with them there. Swap space exists
// only during one RunChildSwapped; the exit procedure chained by InitSwapRun releases what a
// program's end finds reserved.
//
// The swap file is made exclusively (DOS 5Bh, never through a symbolic link) with the hidden and
// system attributes, of exactly SwapBytes bytes. When the name asked for exists, the next free
// temporary name in its directory with its extension is taken instead. Names are kept whole.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/far_ptr.h"
#include "platform/pc/regs.h"
#include "platform/rtl/exit_chain.h"

namespace toolkit {

// RunChildSwapped's answer when neither expanded memory nor a swap file could take the image.
constexpr int16_t kNoSwapSpace = -5;
// DOS's error variable after a run in which the image could not be written or the block could
// not be shrunk (nothing ran); also the exit code when the image cannot be brought back.
constexpr uint16_t kSwapFailed = 1;

struct SwapStateRecord {
  int32_t SwapBytes = 0;  // bytes from ImageStart up to the top being saved
  uint8_t InEms = 0;      // expanded memory pages are reserved for the image
  uint8_t InFile = 0;     // the swap file is created and open
  uint16_t EmsHandle = 0;
  uint16_t EmsFrame = 0;  // segment of the page frame
  uint16_t SwapFileHandle = 0;
  std::string SwapFileName;
  rtl::ExitProcedure SavedExitProc;  // what SwapRunExitProc hands on to
  pc::FarPtr IgnoreBreakToken = 0;   // IgnoreBreak as a handler of this program
};

extern SwapStateRecord SwapState;

// Runs a command with this program's image parked.
// - useShell, or an empty command: the program is COMSPEC, the parameters "/C " and the command
//   (none for an empty command: an interactive command interpreter).
// - Otherwise the command is split at its first blank: the program before it, the parameters
//   the rest with the blank in front. Without a blank there are no parameters.
// swapFileName is the file to create when expanded memory cannot take the image; empty for none.
// Result: kNoSwapSpace (nothing ran); else rtl::DosError as the run left it: 0 the child ran (its
// exit code is rtl::DosExitCode()), DOS's error when EXEC refused it, kSwapFailed when nothing
// ran because the image could not be written or the block not shrunk.
int16_t RunChildSwapped(std::string_view command, bool useShell, std::string_view swapFileName);

// Reserves expanded memory pages, or creates the swap file, for the image from ImageStart up to
// top. False when space is reserved already, the image is empty, or neither can take it (the
// file needs more free bytes on its drive than the image has).
bool ReserveSwapSpace(pc::FarPtr top, std::string_view swapFileName);
// Frees the pages, or closes and deletes the swap file, whichever is reserved.
void ReleaseSwapSpace();
// The file SwapFileName names, created (see above); SwapFileName is the name it got.
bool CreateSwapFile(uint16_t& handle);
// Closes the file, clears its attributes and deletes it; errors are ignored.
void CloseSwapFile(uint16_t handle);

// The core: image out, block shrunk, EXEC, block grown, image back. Leaves its outcome in
// rtl::DosError. A block that cannot be grown back or an image that cannot be read back ends the
// program with exit code 1 (INT 21h 4C01h).
void SwapOutAndExec(std::string_view program, std::string_view parameters);

// Linear address of a minus that of b.
int32_t BytesBetween(pc::FarPtr a, pc::FarPtr b);

// The handler of INT 1Bh and 23h while the image is away: it does nothing.
void IgnoreBreak(pc::Regs& r);

// Module start: nothing reserved; IgnoreBreak registered; SwapRunExitProc chained.
void InitSwapRun();
void SwapRunExitProc();

}  // namespace toolkit
