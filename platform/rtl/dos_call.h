#pragma once
// How the run time calls DOS: INT 21h, with names and data handed over by address in the
// transfer area of the program's resident part. The primitives below return DOS's error code,
// 0 on success.

#include <cstdint>
#include <string_view>

#include "platform/pc/far_ptr.h"
#include "platform/pc/regs.h"
#include "platform/rtl/memory_layout.h"

namespace rtl {

// Each of the two names of a call (rename has two) takes one half of the transfer area.
constexpr uint32_t kSecondName = kTransferBytes / 2;

// INT 21h; the registers as DOS gives them back.
pc::Regs CallDos(pc::Regs r);

pc::FarPtr TransferFar(uint32_t offset);
uint8_t* TransferBytes(uint32_t offset, uint32_t n);

// Puts the name, zero-terminated, at offset of the transfer area. A name holding a zero byte
// (it would name another file) or one too long for half the area is refused with the error to
// report (2 file not found, 3 path not found).
uint16_t PutName(std::string_view name, uint32_t offset);

void PointDsDx(pc::Regs& r, pc::FarPtr p);

// A call with one name in DS:DX; the name's refusal is its error.
uint16_t CallWithName(pc::Regs& r, std::string_view name);

uint16_t DosOpen(std::string_view name, uint8_t access, uint16_t& handle);
uint16_t DosCreate(std::string_view name, uint16_t& handle);
uint16_t DosClose(uint16_t handle);
// DOS's whole rewrite (dos::CreateWhole, dos::CommitWhole): a create whose file takes the name
// only at the commit, which also closes the handle.
uint16_t DosCreateWhole(std::string_view name, uint16_t& handle);
uint16_t DosCommitWhole(uint16_t handle);
// method 0 from the start, 1 from the position, 2 from the end; position := the new position.
uint16_t DosSeek(uint16_t handle, uint8_t method, uint32_t offset, uint32_t& position);
// Truncates (or extends) the file at its position: a write of no bytes.
uint16_t DosTruncate(uint16_t handle);
// True for a character device (IOCTL 4400h, bit 7).
bool DosIsDevice(uint16_t handle);

// Reads or writes bytes between a file and memory, in as many DOS calls as it takes (C++ memory
// goes through the transfer area); stops early at a short transfer or an error (error := DOS's
// code). Returns the bytes moved.
enum class Direction : uint8_t { Read = 0x3F, Write = 0x40 };
uint32_t DosMove(uint16_t handle, Direction direction, uint8_t* memory, uint32_t bytes, uint16_t& error);
uint32_t DosMove(uint16_t handle, Direction direction, pc::FarPtr memory, uint32_t bytes, uint16_t& error);

}  // namespace rtl
