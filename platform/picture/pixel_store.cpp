/*
 * Packs 4-bit colours two to a byte and moves the packed bytes to and from conventional memory,
 * EMS or a swap file. PixelStore turns a row and column into a byte offset and does the nibble
 * work; the subclasses behind OpenPixelStore only move byte ranges. The two allocation functions
 * reserve memory, store its segment or handle in the descriptor, then open a store on it to clear
 * it. The store copies the descriptor, so the segment or handle has to be in place before the
 * store is opened.
 */
#include "platform/picture/pixel_store.h"

#include <algorithm>
#include <cstring>

#include "platform/picture/dos_file.h"
#include "platform/picture/results.h"

namespace picture {
namespace {

constexpr uint8_t kEms = 0x67;

// Unset registers go in as 0. The manager answers with its status in AH, 0 for success, so callers
// test ah before they use any other register.
pc::Regs EmsCall(pc::Machine& m, uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
  pc::Regs r;
  r.ax = ax;
  r.bx = bx;
  r.dx = dx;
  m.Intr(kEms, r);
  return r;
}

class MemoryStore : public PixelStore {
 public:
  MemoryStore(const BufferDescriptor& d, uint8_t* base) : PixelStore(d), base_(base) {}

 protected:
  bool ReadBytes(uint32_t offset, uint8_t* dst, uint32_t n) override {
    std::memcpy(dst, base_ + offset, n);
    return true;
  }
  bool WriteBytes(uint32_t offset, const uint8_t* src, uint32_t n) override {
    std::memcpy(base_ + offset, src, n);
    return true;
  }

 private:
  uint8_t* base_;
};

class EmsStore : public PixelStore {
 public:
  EmsStore(pc::Machine& m, const BufferDescriptor& d, uint8_t slot, uint16_t frame)
      : PixelStore(d), m_(m), slot_(slot), window_(pc::Linear(frame, 0) + uint32_t(slot) * pc::kEmsPageSize) {
    // Function 47h saves the page map under the buffer's handle and 48h in the destructor restores
    // it. The flag keeps the destructor from restoring a map that was not saved.
    mapSaved_ = EmsCall(m, 0x4700, 0, d.emsHandle).ah == 0;
  }
  ~EmsStore() override {
    if (mapSaved_) EmsCall(m_, 0x4800, 0, d_.emsHandle);
  }

 protected:
  bool ReadBytes(uint32_t offset, uint8_t* dst, uint32_t n) override {
    return Transfer(offset, n, [&](uint32_t linear, uint32_t done, uint32_t k) { m_.ReadBlock(linear, dst + done, k); });
  }
  bool WriteBytes(uint32_t offset, const uint8_t* src, uint32_t n) override {
    return Transfer(offset, n, [&](uint32_t linear, uint32_t done, uint32_t k) { m_.WriteBlock(linear, src + done, k); });
  }

 private:
  // Maps each page the bytes lie in and hands over its part.
  template <class Copy>
  bool Transfer(uint32_t offset, uint32_t n, Copy copy) {
    // Each round stops at a page boundary, since the next logical page has to be mapped first.
    // Offset 16380 with n = 10 copies 4 bytes from the end of page 0, then 6 from the start of
    // page 1. A failed mapping ends the transfer with the earlier rounds already copied.
    for (uint32_t done = 0; done < n;) {
      const uint32_t at = offset + done;
      const uint32_t inPage = at % pc::kEmsPageSize;
      const uint32_t k = std::min(n - done, pc::kEmsPageSize - inPage);
      const uint16_t page = uint16_t(at / pc::kEmsPageSize);
      if (EmsCall(m_, uint16_t(0x4400 | slot_), page, d_.emsHandle).ah != 0) return false;
      copy(window_ + inPage, done, k);
      done += k;
    }
    return true;
  }

  pc::Machine& m_;
  uint8_t slot_;
  uint32_t window_;
  bool mapSaved_ = false;
};

class DiskStore : public PixelStore {
 public:
  DiskStore(const BufferDescriptor& d, uint16_t handle) : PixelStore(d), file_(handle) {}

 protected:
  // Rows never written lie past the end of the file, or in a hole: they read as colour 0.
  bool ReadBytes(uint32_t offset, uint8_t* dst, uint32_t n) override {
    const auto got = file_.ReadAt(offset, dst, n);
    if (!got) return false;
    std::fill(dst + *got, dst + n, 0);
    return true;
  }
  bool WriteBytes(uint32_t offset, const uint8_t* src, uint32_t n) override { return file_.WriteAt(offset, src, n); }

 private:
  DosFile file_;
};

}  // namespace

bool PixelStore::Clear() {
  // The block of zeros is reused and the last write is cut to what remains: a size of 40000 goes
  // out as 16384, 16384 and 7232 bytes.
  const std::vector<uint8_t> zeros(pc::kEmsPageSize, 0);
  for (uint32_t at = 0; at < d_.size; at += uint32_t(zeros.size()))
    if (!WriteBytes(at, zeros.data(), std::min<uint32_t>(uint32_t(zeros.size()), d_.size - at))) return false;
  return true;
}

// Two pixels a byte, the left one in the high nibble: a span starting at an odd x starts in a
// byte's low nibble, one ending at an odd x + n ends in a byte's high nibble.
bool PixelStore::ReadPixels(int y, int x, int n, uint8_t* colours) {
  // The bytes that hold the span, both ends included: x = 3, n = 4 gives bytes 1 to 3, with pixel
  // 3 in the low nibble of byte 1, pixels 4 and 5 in byte 2 and pixel 6 in the high nibble of byte
  // 3.
  const int first = x / 2, last = (x + n - 1) / 2;
  bytes_.resize(size_t(last - first + 1));
  if (!ReadBytes(uint32_t(y) * d_.stride + uint32_t(first), bytes_.data(), uint32_t(bytes_.size()))) return false;
  const uint8_t* b = bytes_.data();
  int i = 0;
  if (x % 2 && n > 0) colours[i++] = *b++ & 0x0F;
  for (; i + 1 < n; i += 2, ++b) {
    colours[i] = *b >> 4;
    colours[i + 1] = *b & 0x0F;
  }
  if (i < n) colours[i] = *b >> 4;
  return true;
}

bool PixelStore::WritePixels(int y, int x, int n, const uint8_t* colours) {
  const int first = x / 2, last = (x + n - 1) / 2;
  const uint32_t offset = uint32_t(y) * d_.stride + uint32_t(first);
  // The buffer keeps its contents from the call before. That does no harm when both ends are even,
  // because the span then overwrites whole bytes; with an odd end the old bytes are read in first.
  bytes_.resize(size_t(last - first + 1));
  // A byte shared with a pixel outside the span keeps that pixel.
  if ((x % 2 || (x + n) % 2) && !ReadBytes(offset, bytes_.data(), uint32_t(bytes_.size()))) return false;
  uint8_t* b = bytes_.data();
  int i = 0;
  if (x % 2 && n > 0) {
    *b = uint8_t((*b & 0xF0) | (colours[i++] & 0x0F));
    ++b;
  }
  for (; i + 1 < n; i += 2, ++b) *b = uint8_t((colours[i] & 0x0F) << 4 | (colours[i + 1] & 0x0F));
  if (i < n) *b = uint8_t((*b & 0x0F) | (colours[i] & 0x0F) << 4);
  return WriteBytes(offset, bytes_.data(), uint32_t(bytes_.size()));
}

std::unique_ptr<PixelStore> OpenPixelStore(pc::Machine& m, const BufferDescriptor& d, uint8_t frameSlot,
                                           std::optional<uint16_t> swapHandle) {
  switch (d.place) {
    case Place::kMemory:
      // The store works through this raw pointer, so the whole size has to be reachable as one
      // block.
      if (uint8_t* base = m.Direct(pc::Linear(d.segment, 0), d.size)) return std::make_unique<MemoryStore>(d, base);
      return nullptr;
    case Place::kEms: {
      const pc::Regs frame = EmsCall(m, 0x4100);
      if (frame.ah != 0) return nullptr;
      return std::make_unique<EmsStore>(m, d, frameSlot, frame.bx);
    }
    case Place::kDisk:
      if (swapHandle) return std::make_unique<DiskStore>(d, *swapHandle);
      return nullptr;
  }
  // Reached when place holds none of the three values.
  return nullptr;
}

bool EmsPresent(pc::Machine& m) { return EmsCall(m, 0x4000).ah == 0; }

// The caller sets place and size beforehand: size decides the amount of memory, place the store
// that clears it. If the clearing fails the block is given back.
int16_t AllocateMemoryBuffer(pc::Machine& m, BufferDescriptor& d) {
  const auto segment = AllocateDosMemory(d.size);
  if (!segment) return kKitNoMemory;
  d.segment = *segment;
  const auto store = OpenPixelStore(m, d, 0, std::nullopt);
  if (store && store->Clear()) return kKitOk;
  FreeMemoryBuffer(m, d);
  return kKitNoMemory;
}

int16_t AllocateEmsBuffer(pc::Machine& m, BufferDescriptor& d) {
  if (!EmsPresent(m)) return kKitNoEms;
  // Rounds up to whole pages: 112000 bytes, a 640 x 350 picture, take 7. The count travels in a
  // 16-bit register, so a larger one is refused before the cast could shorten it.
  const uint32_t pages = (d.size + pc::kEmsPageSize - 1) / pc::kEmsPageSize;
  if (pages > 0xFFFF) return kKitNoMemory;
  const pc::Regs r = EmsCall(m, 0x4300, uint16_t(pages));
  if (r.ah != 0) return kKitNoMemory;
  d.emsHandle = r.dx;
  bool cleared = false;
  {
    const auto store = OpenPixelStore(m, d, 0, std::nullopt);
    cleared = store && store->Clear();
  }  // the store has put the frame back, so the handle can go
  if (cleared) return kKitOk;
  FreeEmsBuffer(m, d);
  return kKitNoMemory;
}

void FreeMemoryBuffer(pc::Machine&, const BufferDescriptor& d) { FreeDosMemory(d.segment); }

void FreeEmsBuffer(pc::Machine& m, const BufferDescriptor& d) { EmsCall(m, 0x4500, 0, d.emsHandle); }

}  // namespace picture
