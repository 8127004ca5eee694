#pragma once
// Handles and the file functions of INT 21h: create (3Ch), create new (5Bh), open (3Dh), close,
// read, write (a zero-length write truncates), seek, delete, rename, attributes (43h) and IOCTL
// (44h). A program has at most 20 handles: 0..2 are the console (CON), the rest are its files.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/dos/host_stamp.h"

#include "platform/pc/machine.h"
#include "platform/pc/regs.h"

namespace dos {

void OpenStandardHandles(pc::Machine& m);
void CloseAllHandles(pc::Machine& m);
// Writes which handles are open into the PSP's handle table (JFT) at 18h.
void MirrorHandles(pc::Machine& m);
// A DOS error code or 0; `written` receives the bytes written.
uint16_t WriteHandle(pc::Machine& m, int handle, const uint8_t* data, size_t n, uint16_t& written);

// The state of the host file open on a handle of this program, for what keeps a copy of its
// bytes; nothing for a handle that holds no host file, or a file whose times have not settled.
std::optional<HostStamp> SettledStamp(uint16_t handle);

// INT 21h 3Ch..44h, 56h and 5Bh.
void FileFunction(pc::Machine& m, pc::Regs& r);

}  // namespace dos
