#pragma once
// The kit's side of DOS (INT 21h), through the run time's calls: names and data pass through
// its transfer area in the program's own memory block, so that the kit needs no memory of DOS
// for them. Memory blocks (48h/49h) hold conventional buffers.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/picture/byte_source.h"

namespace picture {

// A memory block of at least `bytes`; nothing when DOS has none that large.
std::optional<uint16_t> AllocateDosMemory(uint32_t bytes);
void FreeDosMemory(uint16_t segment);

// Free bytes on a drive (0 = the current drive, 1 = A:); nothing for a bad drive.
std::optional<uint64_t> DiskFreeBytes(uint8_t drive);

void CloseDosFile(uint16_t handle);
// Deletes a file (41h); false when DOS refuses.
bool DeleteDosFile(std::string_view name);

// A DOS file handle. A handle it opened or created itself it closes when it goes, unless
// released; one it was lent stays open.
class DosFile {
 public:
  DosFile() = default;
  explicit DosFile(uint16_t lentHandle) : handle_(lentHandle) {}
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
  std::optional<uint16_t> handle_;
  bool owned_ = false;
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
