#include "platform/picture/dos_file.h"

#include <algorithm>
#include <cstring>

namespace picture {
namespace {

constexpr uint8_t kDos = 0x21;
constexpr uint32_t kTransferSize = 4096;

uint16_t Paragraphs(uint32_t bytes) { return uint16_t((bytes + 15) / 16); }

// A block for one call's name, freed after it.
class NameBlock {
 public:
  NameBlock(pc::Machine& m, std::string_view name) : m_(m) {
    if (name.find('\0') != std::string_view::npos) return;  // a NUL would cut the name
    segment_ = AllocateDosMemory(m, uint32_t(name.size()) + 1);
    if (!segment_) return;
    uint8_t* p = m.Direct(pc::Linear(*segment_, 0), name.size() + 1);
    std::memcpy(p, name.data(), name.size());
    p[name.size()] = 0;
  }
  ~NameBlock() {
    if (segment_) FreeDosMemory(m_, *segment_);
  }
  NameBlock(const NameBlock&) = delete;
  NameBlock& operator=(const NameBlock&) = delete;
  bool Valid() const { return segment_.has_value(); }
  // DS:DX for the call.
  void Pass(pc::Regs& r) const {
    r.ds = *segment_;
    r.dx = 0;
  }

 private:
  pc::Machine& m_;
  std::optional<uint16_t> segment_;
};

}  // namespace

std::optional<uint16_t> AllocateDosMemory(pc::Machine& m, uint32_t bytes) {
  if (bytes == 0 || bytes > 0xFFFF0) return std::nullopt;
  pc::Regs r;
  r.ah = 0x48;
  r.bx = Paragraphs(bytes);
  m.Intr(kDos, r);
  if (r.Carry()) return std::nullopt;
  if (!m.Direct(pc::Linear(r.ax, 0), bytes)) {
    FreeDosMemory(m, r.ax);
    return std::nullopt;
  }
  return r.ax;
}

void FreeDosMemory(pc::Machine& m, uint16_t segment) {
  pc::Regs r;
  r.ah = 0x49;
  r.es = segment;
  m.Intr(kDos, r);
}

std::optional<uint64_t> DiskFreeBytes(pc::Machine& m, uint8_t drive) {
  pc::Regs r;
  r.ah = 0x36;
  r.dl = drive;
  m.Intr(kDos, r);
  if (r.ax == 0xFFFF) return std::nullopt;
  return uint64_t(r.ax) * r.bx * r.cx;
}

bool DeleteDosFile(pc::Machine& m, std::string_view name) {
  const NameBlock block(m, name);
  if (!block.Valid()) return false;
  pc::Regs r;
  r.ah = 0x41;
  block.Pass(r);
  m.Intr(kDos, r);
  return !r.Carry();
}

void CloseDosFile(pc::Machine& m, uint16_t handle) {
  pc::Regs r;
  r.ah = 0x3E;
  r.bx = handle;
  m.Intr(kDos, r);
}

DosFile::~DosFile() {
  if (transfer_) FreeDosMemory(m_, *transfer_);
  if (handle_ && owned_) CloseDosFile(m_, *handle_);
}

bool DosFile::OpenReadOnly(std::string_view name) {
  const NameBlock block(m_, name);
  if (handle_ || !block.Valid()) return false;
  pc::Regs r;
  r.ax = 0x3D00;
  block.Pass(r);
  m_.Intr(kDos, r);
  if (r.Carry()) return false;
  handle_ = r.ax;
  owned_ = true;
  return true;
}

uint16_t DosFile::CreateNew(std::string_view name) {
  constexpr uint16_t kPathNotFound = 3;
  const NameBlock block(m_, name);
  if (handle_ || !block.Valid()) return kPathNotFound;
  pc::Regs r;
  r.ah = 0x5B;
  r.cx = 0;  // no attributes
  block.Pass(r);
  m_.Intr(kDos, r);
  if (r.Carry()) return r.ax ? r.ax : kPathNotFound;
  handle_ = r.ax;
  owned_ = true;
  return 0;
}

uint16_t DosFile::Release() {
  owned_ = false;
  return handle_.value_or(0);
}

bool DosFile::Seek(uint8_t origin, uint32_t offset, uint32_t* position) {
  if (!handle_) return false;
  pc::Regs r;
  r.ah = 0x42;
  r.al = origin;
  r.bx = *handle_;
  r.cx = uint16_t(offset >> 16);
  r.dx = uint16_t(offset);
  m_.Intr(kDos, r);
  if (r.Carry()) return false;
  if (position) *position = (uint32_t(r.dx) << 16) | r.ax;
  return true;
}

std::optional<uint32_t> DosFile::Size() {
  uint32_t size = 0;
  if (!Seek(2, 0, &size)) return std::nullopt;
  return size;
}

bool DosFile::EnsureTransferBlock() {
  if (!transfer_) transfer_ = AllocateDosMemory(m_, kTransferSize);
  return transfer_.has_value();
}

pc::Regs DosFile::Transfer(uint8_t function, uint16_t count) {
  pc::Regs r;
  r.ah = function;
  r.bx = *handle_;
  r.cx = count;
  r.ds = *transfer_;
  r.dx = 0;
  m_.Intr(kDos, r);
  return r;
}

uint8_t* DosFile::TransferBytes(uint16_t count) { return m_.Direct(pc::Linear(*transfer_, 0), count); }

std::optional<uint32_t> DosFile::ReadAt(uint32_t offset, uint8_t* dst, uint32_t n) {
  if (!EnsureTransferBlock() || !Seek(0, offset)) return std::nullopt;
  uint32_t done = 0;
  while (done < n) {
    const uint16_t asked = uint16_t(std::min(kTransferSize, n - done));
    const pc::Regs r = Transfer(0x3F, asked);
    if (r.Carry()) return std::nullopt;
    const uint16_t got = std::min(r.ax, asked);
    std::memcpy(dst + done, TransferBytes(got), got);
    done += got;
    if (got < asked) break;
  }
  return done;
}

bool DosFile::WriteAt(uint32_t offset, const uint8_t* src, uint32_t n) {
  if (!EnsureTransferBlock() || !Seek(0, offset)) return false;
  for (uint32_t done = 0; done < n;) {
    const uint16_t count = uint16_t(std::min(kTransferSize, n - done));
    std::memcpy(TransferBytes(count), src + done, count);
    const pc::Regs r = Transfer(0x40, count);
    if (r.Carry() || r.ax != count) return false;  // a short write: the disk is full
    done += count;
  }
  return true;
}

}  // namespace picture
