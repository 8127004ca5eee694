/*
 * Wraps the DOS memory and file calls so that failure comes back as an empty optional, false or an
 * error code. A DosFile keeps at most one handle and a flag saying whether it must close it, so
 * opening or creating through one that already has a handle is refused. Reads and writes seek to
 * their offset first, so they may come in any order.
 */
#include "platform/picture/dos_file.h"

#include "platform/pc/machine.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/dos_services.h"

namespace picture {

std::optional<uint16_t> AllocateDosMemory(uint32_t bytes) {
  if (bytes == 0 || bytes > 0xFFFF0) return std::nullopt;
  pc::Regs r;
  r.ah = 0x48;
  // DOS counts in paragraphs of 16 bytes, so the size is rounded up: 17 bytes ask for 2. The limit
  // above gives FFFFh paragraphs, the most BX can hold.
  r.bx = uint16_t((bytes + 15) / 16);
  r = rtl::CallDos(r);
  if (r.Carry()) return std::nullopt;
  // Callers reach the block through a direct pointer, so one that cannot be addressed that way is
  // given back.
  if (!pc::M().Direct(pc::Linear(r.ax, 0), bytes)) {
    FreeDosMemory(r.ax);
    return std::nullopt;
  }
  return r.ax;
}

void FreeDosMemory(uint16_t segment) {
  pc::Regs r;
  r.ah = 0x49;
  r.es = segment;
  rtl::CallDos(r);
}

std::optional<uint64_t> DiskFreeBytes(uint8_t drive) {
  const int64_t free = rtl::DiskFree(drive);
  if (free < 0) return std::nullopt;
  return uint64_t(free);
}

void CloseDosFile(uint16_t handle) { rtl::DosClose(handle); }

bool DeleteDosFile(std::string_view name) {
  pc::Regs r;
  r.ah = 0x41;
  return rtl::CallWithName(r, name) == 0;
}

DosFile::~DosFile() {
  if (handle_ && owned_) CloseDosFile(*handle_);
}

bool DosFile::OpenReadOnly(std::string_view name) {
  uint16_t handle = 0;
  if (handle_ || rtl::DosOpen(name, 0, handle) != 0) return false;
  handle_ = handle;
  owned_ = true;
  return true;
}

uint16_t DosFile::CreateNew(std::string_view name) {
  constexpr uint16_t kAccessDenied = 5;
  if (handle_) return kAccessDenied;
  pc::Regs r;
  r.ah = 0x5B;
  r.cx = 0;  // no attributes
  if (const uint16_t error = rtl::CallWithName(r, name)) return error;
  handle_ = r.ax;
  owned_ = true;
  return 0;
}

uint16_t DosFile::Release() {
  // The handle stays set, so this object can still read and write through it but no longer closes
  // it. Without a handle the answer is 0.
  owned_ = false;
  return handle_.value_or(0);
}

std::optional<uint32_t> DosFile::Size() {
  uint32_t size = 0;
  // Seeking 0 bytes from the end (origin 2) yields the size and leaves the file position there.
  if (!handle_ || rtl::DosSeek(*handle_, 2, 0, size) != 0) return std::nullopt;
  return size;
}

std::optional<uint32_t> DosFile::ReadAt(uint32_t offset, uint8_t* dst, uint32_t n) {
  uint32_t position = 0;
  if (!handle_ || rtl::DosSeek(*handle_, 0, offset, position) != 0) return std::nullopt;
  uint16_t error = 0;
  const uint32_t moved = rtl::DosMove(*handle_, rtl::Direction::Read, dst, n, error);
  if (error) return std::nullopt;
  return moved;
}

bool DosFile::WriteAt(uint32_t offset, const uint8_t* src, uint32_t n) {
  uint32_t position = 0;
  if (!handle_ || rtl::DosSeek(*handle_, 0, offset, position) != 0) return false;
  uint16_t error = 0;
  // A short write: the disk is full.
  return rtl::DosMove(*handle_, rtl::Direction::Write, const_cast<uint8_t*>(src), n, error) == n && !error;
}

}  // namespace picture
