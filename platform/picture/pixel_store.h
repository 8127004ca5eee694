#pragma once
// The pixels of a picture buffer wherever it lies: a DOS memory block, EMS pages seen through the
// page frame (INT 67h), or a swap file (INT 21h). One store serves one operation of the kit.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/picture/buffer_descriptor.h"

namespace picture {

class PixelStore {
 public:
  explicit PixelStore(const BufferDescriptor& d) : d_(d) {}
  virtual ~PixelStore() = default;
  PixelStore(const PixelStore&) = delete;
  PixelStore& operator=(const PixelStore&) = delete;

  int Width() const { return d_.width; }
  int Height() const { return d_.height; }
  // n colours of row y from column x on; the caller keeps them inside the buffer.
  bool ReadPixels(int y, int x, int n, uint8_t* colours);
  bool WritePixels(int y, int x, int n, const uint8_t* colours);
  // Every pixel colour 0.
  bool Clear();

 protected:
  virtual bool ReadBytes(uint32_t offset, uint8_t* dst, uint32_t n) = 0;
  virtual bool WriteBytes(uint32_t offset, const uint8_t* src, uint32_t n) = 0;

  BufferDescriptor d_;

 private:
  std::vector<uint8_t> bytes_;
};

// The store of a buffer. EMS buffers map their pages into the frame's physical page frameSlot
// (0..3), and keep the frame's mapping as it was for whoever else uses it; a disk buffer uses the
// swap file's open handle. Nothing when the buffer cannot be reached.
std::unique_ptr<PixelStore> OpenPixelStore(pc::Machine& m, const BufferDescriptor& d, uint8_t frameSlot,
                                           std::optional<uint16_t> swapHandle);

// 0: an expanded memory manager answers INT 67h.
bool EmsPresent(pc::Machine& m);

// Memory for a buffer in conventional memory or EMS, cleared to colour 0; the descriptor
// receives its segment or handle. A KitResult.
int16_t AllocateMemoryBuffer(pc::Machine& m, BufferDescriptor& d);
int16_t AllocateEmsBuffer(pc::Machine& m, BufferDescriptor& d);
void FreeMemoryBuffer(pc::Machine& m, const BufferDescriptor& d);
void FreeEmsBuffer(pc::Machine& m, const BufferDescriptor& d);

}  // namespace picture
