/*
 * Fills register sets for DOS calls, issues them on the process's machine and turns the carry flag
 * into an error code. Calls that take a name put it at the start of the transfer area, and moves
 * of C++ memory use the same bytes, so nothing left there outlives the next such call. Moves
 * through a far pointer bypass the area and let DOS work on the memory itself.
 */
#include "platform/rtl/dos_call.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/dos/dos.h"
#include "platform/pc/machine.h"

namespace rtl {
namespace {

// The most a far pointer passes in one call with a normalised offset.
constexpr uint32_t kFarChunk = 0xFFF0;

// Linear 12345h becomes 1234h:0005h. The offset is at most 0Fh, so a chunk of FFF0h bytes stays
// inside the segment.
pc::FarPtr Normalised(uint32_t linear) { return pc::MakeFar(uint16_t(linear >> 4), uint16_t(linear & 0xF)); }

// AX holds an error code only when carry is set; otherwise it is a result, such as a handle or a
// byte count.
uint16_t ErrorOf(const pc::Regs& r) { return r.Carry() ? r.ax : 0; }

// One DOS read or write of n bytes at `at`; moved := the bytes DOS moved.
uint16_t MoveOnce(uint16_t handle, Direction direction, pc::FarPtr at, uint32_t n, uint32_t& moved) {
  pc::Regs r;
  r.ah = uint8_t(direction);
  r.bx = handle;
  r.cx = uint16_t(n);
  PointDsDx(r, at);
  r = CallDos(r);
  // The clamp to n keeps callers from copying or advancing past what they asked for.
  moved = r.Carry() ? 0 : std::min<uint32_t>(r.ax, n);
  return ErrorOf(r);
}

}  // namespace

pc::Regs CallDos(pc::Regs r) {
  pc::M().Intr(0x21, r);
  return r;
}

pc::FarPtr TransferFar(uint32_t offset) { return BlockFar(kTransferOffset + offset); }

uint8_t* TransferBytes(uint32_t offset, uint32_t n) {
  uint8_t* bytes = offset + n <= kTransferBytes ? pc::M().Direct(BlockLinear(kTransferOffset + offset), n) : nullptr;
  if (!bytes) throw std::logic_error("outside the run time's transfer area");
  return bytes;
}

uint16_t PutName(std::string_view name, uint32_t offset) {
  if (name.find('\0') != std::string_view::npos) return 2;
  // A name as long as the half is refused too, because the terminating zero needs the last byte.
  if (name.size() >= kSecondName) return 3;
  uint8_t* at = TransferBytes(offset, uint32_t(name.size()) + 1);
  std::memcpy(at, name.data(), name.size());
  at[name.size()] = 0;
  return 0;
}

void PointDsDx(pc::Regs& r, pc::FarPtr p) {
  r.ds = pc::SegOf(p);
  r.dx = pc::OffOf(p);
}

uint16_t CallWithName(pc::Regs& r, std::string_view name) {
  if (const uint16_t refused = PutName(name, 0)) return refused;
  PointDsDx(r, TransferFar(0));
  r = CallDos(r);
  return ErrorOf(r);
}

uint16_t DosOpen(std::string_view name, uint8_t access, uint16_t& handle) {
  pc::Regs r;
  r.ah = 0x3D;
  r.al = access;
  const uint16_t error = CallWithName(r, name);
  // On failure the caller's handle keeps its old value.
  if (!error) handle = r.ax;
  return error;
}

uint16_t DosCreate(std::string_view name, uint16_t& handle) {
  pc::Regs r;
  r.ah = 0x3C;
  r.cx = 0;
  const uint16_t error = CallWithName(r, name);
  if (!error) handle = r.ax;
  return error;
}

uint16_t DosCreateWhole(std::string_view name, uint16_t& handle) {
  if (const uint16_t refused = PutName(name, 0)) return refused;
  pc::Regs r;
  PointDsDx(r, TransferFar(0));
  dos::CreateWhole(pc::M(), r);
  if (!r.Carry()) handle = r.ax;
  return ErrorOf(r);
}

uint16_t DosCommitWhole(uint16_t handle) {
  pc::Regs r;
  r.bx = handle;
  dos::CommitWhole(pc::M(), r);
  return ErrorOf(r);
}

uint16_t DosClose(uint16_t handle) {
  pc::Regs r;
  r.ah = 0x3E;
  r.bx = handle;
  return ErrorOf(CallDos(r));
}

uint16_t DosSeek(uint16_t handle, uint8_t method, uint32_t offset, uint32_t& position) {
  pc::Regs r;
  r.ah = 0x42;
  r.al = method;
  r.bx = handle;
  // The offset is split over CX:DX, 12345678h as 1234h and 5678h, and the new position comes back
  // in DX:AX.
  r.cx = uint16_t(offset >> 16);
  r.dx = uint16_t(offset);
  r = CallDos(r);
  if (!r.Carry()) position = (uint32_t(r.dx) << 16) | r.ax;
  return ErrorOf(r);
}

uint16_t DosTruncate(uint16_t handle) {
  uint32_t moved = 0;
  return MoveOnce(handle, Direction::Write, TransferFar(0), 0, moved);
}

bool DosIsDevice(uint16_t handle) {
  pc::Regs r;
  r.ax = 0x4400;
  r.bx = handle;
  r = CallDos(r);
  return !r.Carry() && (r.dx & 0x80);
}

uint32_t DosMove(uint16_t handle, Direction direction, uint8_t* memory, uint32_t bytes, uint16_t& error) {
  uint32_t done = 0;
  error = 0;
  while (done < bytes) {
    const uint32_t n = std::min(bytes - done, kTransferBytes);
    // Data to write has to be in the transfer area before the call; data read is copied out after
    // it, and only the bytes that DOS moved.
    if (direction == Direction::Write) std::memcpy(TransferBytes(0, n), memory + done, n);
    uint32_t moved = 0;
    error = MoveOnce(handle, direction, TransferFar(0), n, moved);
    if (direction == Direction::Read) std::memcpy(memory + done, TransferBytes(0, moved), moved);
    done += moved;
    // A short transfer without an error, such as a read at the end of the file, leaves error at 0,
    // so callers compare the returned count with bytes.
    if (error || moved < n) break;
  }
  return done;
}

uint32_t DosMove(uint16_t handle, Direction direction, pc::FarPtr memory, uint32_t bytes, uint16_t& error) {
  uint32_t done = 0;
  error = 0;
  while (done < bytes) {
    const uint32_t n = std::min(bytes - done, kFarChunk);
    uint32_t moved = 0;
    // The pointer is rebuilt from the linear address each round, which lets a block cross
    // segments: 70000 bytes go as 65520 and then 4480.
    error = MoveOnce(handle, direction, Normalised(pc::LinearOf(memory) + done), n, moved);
    done += moved;
    if (error || moved < n) break;
  }
  return done;
}

}  // namespace rtl
