#pragma once
// DOS on the host file system: the INT 21h services the system calls, with DOS's register
// interface and error codes. Names inside are CP866; the host's names are UTF-8.

#include <cstdint>
#include <optional>

#include "platform/pc/machine.h"
#include "platform/pc/regs.h"

namespace dos {

// DOS error codes (carry set, AX = code).
enum Error : uint16_t {
  kInvalidFunction = 1,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyHandles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kArenaDestroyed = 7,
  kNoMemory = 8,
  kInvalidBlock = 9,
  kInvalidFormat = 11,  // EXEC: a command line the host cannot pass
  kInvalidAccess = 12,
  kInvalidDrive = 15,
  kNotSameDevice = 17,
  kNoMoreFiles = 18,
  kSeekError = 25,
  kFileExists = 80,
};

// Machine handler ids.
constexpr uint16_t kInt21Handler = 0x0200;
constexpr uint16_t kCtrlCHandler = 0x0201;

// Registers the INT 21h handler and the default INT 23h (Ctrl-C) handler, which ends the program
// with termination type 1; the creator of the machine sets the vectors and DOS's shared state.
void Install(pc::Machine& m);

// The DOS call as the run time makes it: INT 21h with the registers.
inline void Call(pc::Machine& m, pc::Regs& regs) { m.Intr(0x21, regs); }

// Free bytes of a drive (0 = current, 1 = A:) as the run time's DiskFree answers them: the
// TAVOLIN_DISK_FREE figure when it is set for the drive, else the host's. Nothing for a drive
// that is not mapped or whose folder cannot be read.
std::optional<uint64_t> DiskFreeBytes(pc::Machine& m, uint8_t drive);

// The whole rewrite: the run time's service for the files the system saves, called directly with
// DOS's registers (it is no INT 21h function; 3Ch and 56h stay as DOS has them). The name holds,
// at every instant, the file it had or the new one whole.
// - CreateWhole: DS:DX the name; AX the handle, or carry and the code. It refuses what 3Ch
//   refuses (a directory, a read-only, hidden or system file, a link that leads nowhere, a file
//   the host does not let us write: 5), but writes go into a new file in the folder of the file
//   the name leads to (a symbolic link is followed to its end), unnamed on the host where it can
//   be. A file there keeps its permission bits. Where that folder takes no new file and the file
//   may be written, the file is emptied and written in place, as 3Ch would.
// - CommitWhole: BX the handle; renames the new file over the file in one step and closes the
//   handle (any other handle is only closed). On a failure (carry and the code) the file stays as
//   it was. A handle closed without it (3Eh, the program's end) leaves the file as it was and no
//   new file; a program killed on the way leaves at most ".tavolin-save-PID-N" in that folder.
void CreateWhole(pc::Machine& m, pc::Regs& r);
void CommitWhole(pc::Machine& m, pc::Regs& r);

// What INT 21h 4Dh answers next: termination type in the high byte, exit code in the low byte.
// The EXEC layer sets it when a child ends.
void SetChildExitCode(uint16_t code);

}  // namespace dos
