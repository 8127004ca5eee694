/*
 * Runs the file operations as DOS calls on the handle, mode word and record size kept in the file
 * variable. Assign comes first, then an open, then transfers and position calls, and at last Close
 * or CommitWhole. The mode word is the gate: an operation that needs an open file tests it before
 * it calls DOS. The helpers only leave a failure pending; the public operations that can fail this
 * way end with a single EndIo, where I/O checking acts.
 */
#include "platform/rtl/files.h"

#include <algorithm>

#include "platform/dos/temporary_files.h"
#include "platform/pc/machine.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/io_result.h"

namespace rtl {

// Read at each Reset of a named file, so a change affects later opens only; the Rewrite forms
// don't use it.
uint8_t FileMode = 2;

namespace {

// A file with an empty name stands on DOS's standard input or output, which the run time never
// closes; every other handle is one it opened.
bool OwnHandle(const FileBase& f) { return !f.name.empty(); }

// Zero means success and must not reach SetIoError, so that an earlier pending failure survives.
void Fail(uint16_t error) {
  if (error) SetIoError(error);
}

bool CheckOpen(const FileBase& f) {
  if (IsOpen(f)) return true;
  SetIoError(kFileNotOpen);
  return false;
}

void CloseHandle(FileBase& f) {
  if (OwnHandle(f)) Fail(DosClose(f.handle));
  // The mode changes even when DosClose fails, so the handle isn't used or closed again.
  f.mode = kFileClosed;
}

enum class OpenKind { kExisting, kCreate, kCreateWhole };

uint16_t DosOpenAs(OpenKind kind, const std::string& name, uint16_t& handle) {
  switch (kind) {
    case OpenKind::kExisting: return DosOpen(name, FileMode, handle);
    case OpenKind::kCreate: return DosCreate(name, handle);
    case OpenKind::kCreateWhole: return DosCreateWhole(name, handle);
  }
  return 0;
}

// The mode becomes in/out only on the last line, so a failed open leaves an assigned file closed.
void Open(File& f, uint16_t recSize, OpenKind kind) {
  if (!Assigned(f)) return SetIoError(kFileNotAssigned);
  if (IsOpen(f)) CloseHandle(f);
  // At least 1, because transfers, FilePos and FileSize divide by it.
  f.recSize = std::max<uint16_t>(recSize, 1);
  if (f.name.empty()) {
    // DOS's predefined handles: 0 is standard input, 1 standard output.
    f.handle = kind == OpenKind::kExisting ? 0 : 1;
  } else if (const uint16_t error = DosOpenAs(kind, f.name, f.handle)) {
    return SetIoError(error);
  }
  f.mode = kFileInOut;
}

template <class Memory>
void Transfer(File& f, Direction direction, Memory memory, uint16_t count, uint16_t* result) {
  if (result) *result = 0;
  if (!CheckOpen(f)) return;
  uint16_t error = 0;
  // Widened first: 65535 records of 65535 bytes still fit in 32 bits.
  const uint32_t bytes = uint32_t(count) * f.recSize;
  const uint32_t moved = DosMove(f.handle, direction, memory, bytes, error);
  // Only whole records count: 300 bytes moved with a record size of 128 give 2.
  if (result) *result = uint16_t(moved / f.recSize);
  // DOS's own error goes before the code for a short transfer, which is set only when the caller
  // asked for no count.
  if (error) SetIoError(error);
  else if (!result && moved < bytes) SetIoError(direction == Direction::Read ? kReadPastEnd : kDiskWriteError);
}

uint32_t BytePosition(File& f) {
  uint32_t position = 0;
  // Origin 1 with offset 0 moves nothing and reports the current position.
  Fail(DosSeek(f.handle, 1, 0, position));
  return position;
}

// The size in bytes; the position stays where it was.
uint32_t ByteSize(File& f, uint32_t position) {
  uint32_t size = 0, back = 0;
  // Seeking to the end yields the size; the second seek must follow to restore the caller's
  // position.
  Fail(DosSeek(f.handle, 2, 0, size));
  Fail(DosSeek(f.handle, 0, position, back));
  return size;
}

}  // namespace

// The four mode words are consecutive, so a range test is enough; the initial 0 fails both tests.
bool Assigned(const FileBase& f) { return f.mode >= kFileClosed && f.mode <= kFileInOut; }
bool IsOpen(const FileBase& f) { return f.mode >= kFileInput && f.mode <= kFileInOut; }

void Assign(FileBase& f, std::string_view name) {
  f.name = std::string(name);
  f.mode = kFileClosed;
  f.handle = 0;
}

void Reset(File& f, uint16_t recSize) {
  Open(f, recSize, OpenKind::kExisting);
  EndIo();
}

void Rewrite(File& f, uint16_t recSize) {
  Open(f, recSize, OpenKind::kCreate);
  EndIo();
}

void RewriteWhole(File& f, uint16_t recSize) {
  Open(f, recSize, OpenKind::kCreateWhole);
  EndIo();
}

void CommitWhole(File& f) {
  if (CheckOpen(f)) {
    if (OwnHandle(f)) Fail(DosCommitWhole(f.handle));
    // Closed even when the commit fails; on a standard handle nothing else happens.
    f.mode = kFileClosed;
  }
  EndIo();
}

void Close(File& f) {
  if (CheckOpen(f)) CloseHandle(f);
  EndIo();
}

void BlockRead(File& f, void* buffer, uint16_t count, uint16_t* result) {
  Transfer(f, Direction::Read, static_cast<uint8_t*>(buffer), count, result);
  EndIo();
}

void BlockRead(File& f, pc::FarPtr buffer, uint16_t count, uint16_t* result) {
  Transfer(f, Direction::Read, buffer, count, result);
  EndIo();
}

void BlockWrite(File& f, const void* buffer, uint16_t count, uint16_t* result) {
  // DosMove only reads C++ memory when writing.
  Transfer(f, Direction::Write, const_cast<uint8_t*>(static_cast<const uint8_t*>(buffer)), count, result);
  EndIo();
}

void BlockWrite(File& f, pc::FarPtr buffer, uint16_t count, uint16_t* result) {
  Transfer(f, Direction::Write, buffer, count, result);
  EndIo();
}

void Seek(File& f, int32_t record) {
  if (CheckOpen(f)) {
    uint32_t position = 0;
    // Multiplied in 64 bits: record 40000 of 65535 bytes lies at 2621400000, beyond a signed
    // 32-bit value.
    Fail(DosSeek(f.handle, 0, uint32_t(int64_t(record) * f.recSize), position));
  }
  EndIo();
}

int32_t FilePos(File& f) {
  const int32_t position = CheckOpen(f) ? int32_t(BytePosition(f) / f.recSize) : 0;
  EndIo();
  return position;
}

int32_t FileSize(File& f) {
  const uint32_t size = CheckOpen(f) ? ByteSize(f, BytePosition(f)) : 0;
  EndIo();
  return int32_t(size / f.recSize);
}

bool Eof(File& f) {
  bool atEnd = true;
  if (CheckOpen(f)) {
    const uint32_t position = BytePosition(f);
    // Compared in bytes: in a file of 300 bytes with 128-byte records, position 256 is not yet the
    // end, though FileSize is 2.
    atEnd = position >= ByteSize(f, position);
  }
  EndIo();
  return atEnd;
}

void Truncate(File& f) {
  if (CheckOpen(f)) Fail(DosTruncate(f.handle));
  EndIo();
}

void Erase(FileBase& f) {
  if (!Assigned(f)) {
    SetIoError(kFileNotAssigned);
  } else {
    pc::Regs r;
    r.ah = 0x41;
    Fail(CallWithName(r, f.name));
  }
  EndIo();
}

void Rename(FileBase& f, std::string_view newName) {
  // If the new name can't be placed, its error is reported and DOS is not called.
  uint16_t error = Assigned(f) ? PutName(newName, kSecondName) : kFileNotAssigned;
  if (!error) {
    pc::Regs r;
    // Function 56h takes the new name at ES:DI; CallWithName supplies the old one.
    r.ah = 0x56;
    const pc::FarPtr second = TransferFar(kSecondName);
    r.es = pc::SegOf(second);
    r.di = pc::OffOf(second);
    error = CallWithName(r, f.name);
  }
  if (error) SetIoError(error);
  else f.name = std::string(newName);
  EndIo();
}

void EraseAtEnd(std::string_view name) { dos::RemoveAtEnd(pc::M(), name); }

}  // namespace rtl
