#pragma once
// The kit's side of DOS (INT 21h): memory blocks, and files whose names and data pass through a
// block of the program's arena, as every buffer handed to DOS by segment:offset must.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pc/machine.h"
#include "platform/picture/byte_source.h"

namespace picture {

// A memory block of at least `bytes` (48h); nothing when DOS has none that large.
std::optional<uint16_t> AllocateDosMemory(pc::Machine& m, uint32_t bytes);
void FreeDosMemory(pc::Machine& m, uint16_t segment);

// Free bytes on a drive (36h; 0 = the current drive, 1 = A:); nothing for a bad drive.
std::optional<uint64_t> DiskFreeBytes(pc::Machine& m, uint8_t drive);

void CloseDosFile(pc::Machine& m, uint16_t handle);
// Deletes a file (41h); false when DOS refuses.
bool DeleteDosFile(pc::Machine& m, std::string_view name);

// A DOS file handle. A handle it opened or created itself it closes when it goes, unless
// released; one it was lent stays open.
class DosFile {
 public:
  explicit DosFile(pc::Machine& m) : m_(m) {}
  DosFile(pc::Machine& m, uint16_t lentHandle) : m_(m), handle_(lentHandle) {}
  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  // 3Dh with access 0, read only.
  bool OpenReadOnly(std::string_view name);
  // 5Bh, exclusive: 0, or DOS's error code (80 when the name exists).
  uint16_t CreateNew(std::string_view name);
  // The handle is the caller's now.
  uint16_t Release();

  std::optional<uint32_t> Size();
  // Reads up to n bytes at offset: how many were read.
  std::optional<uint32_t> ReadAt(uint32_t offset, uint8_t* dst, uint32_t n);
  bool WriteAt(uint32_t offset, const uint8_t* src, uint32_t n);

 private:
  bool Seek(uint8_t origin, uint32_t offset, uint32_t* position = nullptr);
  // The arena block for data transfers, taken at the first one.
  bool EnsureTransferBlock();
  // A read (3Fh) or write (40h) of count bytes through the block.
  pc::Regs Transfer(uint8_t function, uint16_t count);
  uint8_t* TransferBytes(uint16_t count);

  pc::Machine& m_;
  std::optional<uint16_t> handle_;
  bool owned_ = false;
  std::optional<uint16_t> transfer_;
};

// A picture file read through DOS.
class DosFileSource : public ByteSource {
 public:
  explicit DosFileSource(DosFile& file) : file_(file) {}
  std::optional<uint32_t> Size() override { return file_.Size(); }
  std::optional<uint32_t> ReadAt(uint32_t offset, uint8_t* dst, uint32_t n) override {
    return file_.ReadAt(offset, dst, n);
  }

 private:
  DosFile& file_;
};

}  // namespace picture
