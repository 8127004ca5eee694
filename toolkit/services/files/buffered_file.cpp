#include "toolkit/services/files/buffered_file.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "toolkit/services/files/path_names.h"
#include "toolkit/services/files/temp_names.h"

namespace toolkit {
namespace {

// The buffered file reports through the pending result only; it never stops the program.
struct Unchecked {
  rtl::IoChecking off{false};
};

// Positions are 32-bit file offsets; arithmetic on them wraps as the machine's does.
int32_t Offset(int32_t base, int64_t delta) { return int32_t(uint32_t(base) + uint32_t(delta)); }

// min(request, largest free heap block, 65000).
uint16_t BufferSizeFor(uint32_t request) {
  return uint16_t(std::min({request, rtl::MaxAvail(), uint32_t(kMaxFileBuffer)}));
}

// Runs op and returns the I/O result it leaves of its own, which is then no longer pending; a
// result that was pending before stays pending.
template <class Op>
uint16_t OwnIoResult(Op&& op) {
  const uint16_t earlier = rtl::IOResult();
  op();
  const uint16_t own = rtl::IOResult();
  if (earlier) rtl::SetIoError(earlier);
  return own;
}

// The end of a file of the whole rewrite: it takes its name when `whole` and no I/O result is
// pending; otherwise it is given up, and the name keeps the file it had. A pending result stays
// pending.
void CommitOrGiveUp(rtl::File& f, bool whole) {
  const uint16_t failure = rtl::IOResult();
  if (whole && !failure) {
    rtl::CommitWhole(f);
  } else {
    rtl::Close(f);
    rtl::IOResult();
  }
  if (failure) rtl::SetIoError(failure);
}

}  // namespace

uint8_t* BufferedFile::BufferBytes() { return rtl::HeapBytes(Buffer, BufSize); }

void BufferedFile::Assign(std::string_view name) {
  Unchecked unchecked;
  rtl::Assign(FileRecord, name);
  Buffered = false;
  ShortRead = false;
}

void BufferedFile::Open(uint16_t bufferSize, OpenKind kind) {
  Unchecked unchecked;
  if (!rtl::Assigned(FileRecord)) return;
  if (bufferSize != 0 && BufferSizeFor(bufferSize) == 0) return rtl::SetIoError(kNoBufferMemory);
  knownSize_.reset();
  switch (kind) {
    case OpenKind::kExisting: rtl::Reset(FileRecord, 1); break;
    case OpenKind::kCreate: rtl::Rewrite(FileRecord, 1); break;
    case OpenKind::kCreateNew: toolkit::CreateNew(FileRecord, 1); break;
    case OpenKind::kCreateWhole: rtl::RewriteWhole(FileRecord, 1); break;
  }
  if (bufferSize != 0) SetBuffer(bufferSize);
}

void BufferedFile::Reset(uint16_t bufferSize) { Open(bufferSize, OpenKind::kExisting); }
void BufferedFile::Rewrite(uint16_t bufferSize) { Open(bufferSize, OpenKind::kCreate); }
void BufferedFile::RewriteWhole(uint16_t bufferSize) { Open(bufferSize, OpenKind::kCreateWhole); }

bool BufferedFile::CreateNew(uint16_t bufferSize) {
  Open(bufferSize, OpenKind::kCreateNew);
  return rtl::IsOpen(FileRecord);
}

void BufferedFile::SetBuffer(uint16_t bufferSize) {
  Buffered = true;
  Position = BufStart = 0;
  BufCount = BufIndex = 0;
  Dirty = false;
  BufSize = BufferSizeFor(bufferSize);
  Reload = true;
  Buffer = rtl::GetMem(BufSize);
}

bool BufferedFile::TakeWorkBuffer() {
  BufSize = BufferSizeFor(kMaxFileBuffer);
  if (BufSize == 0) {
    rtl::SetIoError(kNoBufferMemory);
    return false;
  }
  Buffer = rtl::GetMem(BufSize);
  return true;
}

void BufferedFile::FreeBuffer() {
  rtl::FreeMem(Buffer, BufSize);
  Buffer = 0;
  BufSize = 0;
}

void BufferedFile::EndBuffering() {
  if (!Buffered) return;
  Flush();
  FreeBuffer();
  Buffered = false;
}

void BufferedFile::Close() {
  Unchecked unchecked;
  EndBuffering();
  if (rtl::IsOpen(FileRecord)) rtl::Close(FileRecord);
  knownSize_.reset();
}

void BufferedFile::CommitWhole() {
  Unchecked unchecked;
  EndBuffering();
  if (rtl::IsOpen(FileRecord)) CommitOrGiveUp(FileRecord, true);
}

void BufferedFile::Erase() {
  Unchecked unchecked;
  if (rtl::Assigned(FileRecord)) rtl::Erase(FileRecord);
}

void BufferedFile::Fill() {
  BufStart = Position;
  BufIndex = 0;
  rtl::Seek(FileRecord, BufStart);
  rtl::BlockRead(FileRecord, Buffer, BufSize, &BufCount);
  Dirty = false;
  Reload = false;
  knownSize_.reset();
}

void BufferedFile::Flush() {
  if (Dirty) {
    rtl::Seek(FileRecord, BufStart);
    rtl::BlockWrite(FileRecord, Buffer, BufCount);
    Dirty = false;
    knownSize_.reset();
  }
  if (rtl::IsOpen(FileRecord)) rtl::Seek(FileRecord, Position);
}

bool BufferedFile::InBuffer() const {
  const int64_t end = int64_t(BufStart) + BufCount;
  if (Position < BufStart) return false;
  return BufCount == BufSize ? Position < end : Position <= end;
}

void BufferedFile::Seek(int32_t position) {
  Unchecked unchecked;
  if (!rtl::IsOpen(FileRecord)) return;
  if (!Buffered) return rtl::Seek(FileRecord, position);
  Position = position;
  if (InBuffer()) BufIndex = uint16_t(Position - BufStart);
  else Reload = true;
}

void BufferedFile::Read(void* dest, uint16_t count) {
  Unchecked unchecked;
  if (count == 0) return;
  if (!Buffered) return rtl::BlockRead(FileRecord, dest, count);
  if (Reload) {
    Flush();
    Fill();
  }
  if (BufCount == 0 || (BufCount - BufIndex < count && BufCount < BufSize)) {
    ShortRead = true;
    return;
  }
  const uint8_t* bytes = BufferBytes();
  auto* out = static_cast<uint8_t*>(dest);
  uint16_t rest = count;
  for (;;) {
    const uint16_t held = BufCount - BufIndex;
    if (held >= rest) {
      std::memcpy(out, bytes + BufIndex, rest);
      BufIndex += rest;
      break;
    }
    std::memcpy(out, bytes + BufIndex, held);
    out += held;
    rest -= held;
    Position = Offset(BufStart, BufCount);
    Flush();
    Fill();
    if (BufCount == 0) {
      ShortRead = true;
      return;
    }
  }
  if (BufIndex == BufCount && BufCount == BufSize) Reload = true;
  Position = Offset(BufStart, BufIndex);
}

void BufferedFile::Write(const void* src, uint16_t count) {
  Unchecked unchecked;
  if (count == 0) return;
  if (!Buffered) return rtl::BlockWrite(FileRecord, src, count);
  if (Reload) {
    Flush();
    Fill();
  }
  uint8_t* bytes = BufferBytes();
  const auto* in = static_cast<const uint8_t*>(src);
  uint16_t rest = count;
  for (;;) {
    Dirty = true;
    const uint16_t room = BufSize - BufIndex;
    if (room >= rest) {
      std::memcpy(bytes + BufIndex, in, rest);
      BufIndex += rest;
      break;
    }
    std::memcpy(bytes + BufIndex, in, room);
    in += room;
    rest -= room;
    BufIndex = BufCount = BufSize;
    Position = Offset(BufStart, BufSize);
    Flush();
    Fill();
  }
  BufCount = std::max(BufCount, BufIndex);
  if (BufIndex == BufCount && BufCount == BufSize) Reload = true;
  Position = Offset(BufStart, BufIndex);
}

void BufferedFile::Truncate() {
  Unchecked unchecked;
  if (Buffered) Flush();
  if (rtl::IsOpen(FileRecord)) rtl::Truncate(FileRecord);
  knownSize_.reset();
  Reload = true;
  BufCount = 0;
  BufStart = 0;
}

void BufferedFile::InsertBytes(const void* data, int32_t count) {
  Unchecked unchecked;
  if (FileRecord.mode != rtl::kFileInOut) return;
  if (count < 0 || count > kMaxInsertBytes) return rtl::SetIoError(kBadByteCount);
  if (Buffered) Flush();
  else if (!TakeWorkBuffer()) return;
  const int32_t at = Pos();
  int32_t end = Size();
  // The tail moves from the end of the file towards the insertion point, one buffer at a time,
  // so no byte is overwritten before it has moved.
  for (;;) {
    int64_t chunk = BufSize;
    end = Offset(end, -int64_t(BufSize));
    if (end < at) {
      chunk = std::max<int64_t>(chunk - (int64_t(at) - end), 0);
      end = at;
    }
    rtl::Seek(FileRecord, end);
    rtl::BlockRead(FileRecord, Buffer, uint16_t(chunk));
    rtl::Seek(FileRecord, Offset(end, count));
    rtl::BlockWrite(FileRecord, Buffer, uint16_t(chunk));
    if (chunk < BufSize) break;
  }
  rtl::Seek(FileRecord, at);
  rtl::BlockWrite(FileRecord, data, uint16_t(count));
  knownSize_.reset();
  if (Buffered) {
    Reload = true;
    Position = Offset(at, count);
  } else {
    FreeBuffer();
  }
}

void BufferedFile::DeleteBytes(int32_t count) {
  Unchecked unchecked;
  if (FileRecord.mode != rtl::kFileInOut) return;
  if (count < 0) return rtl::SetIoError(kBadByteCount);
  if (Buffered) Flush();
  else if (!TakeWorkBuffer()) return;
  const int32_t at = Pos();
  int32_t to = at;
  uint16_t moved = 0;
  do {
    rtl::Seek(FileRecord, Offset(to, count));
    rtl::BlockRead(FileRecord, Buffer, BufSize, &moved);
    rtl::Seek(FileRecord, to);
    rtl::BlockWrite(FileRecord, Buffer, moved);
    to = Offset(to, moved);
  } while (moved == BufSize);
  rtl::Truncate(FileRecord);
  knownSize_.reset();
  if (Buffered) {
    Reload = true;
  } else {
    FreeBuffer();
    rtl::Seek(FileRecord, at);
  }
}

void BufferedFile::WriteOut() {
  if (Dirty) Flush();
}

int32_t BufferedFile::KnownSize() {
  if (knownSize_) return *knownSize_;
  int32_t size = 0;
  if (const uint16_t failure = OwnIoResult([&] { size = rtl::FileSize(FileRecord); })) {
    rtl::SetIoError(failure);
    return size;
  }
  knownSize_ = size;
  return size;
}

int32_t BufferedFile::Size() {
  Unchecked unchecked;
  if (Buffered && rtl::IsOpen(FileRecord)) {
    WriteOut();
    return KnownSize();
  }
  if (Buffered) Flush();
  return rtl::FileSize(FileRecord);
}

int32_t BufferedFile::Pos() {
  Unchecked unchecked;
  return Buffered ? Position : rtl::FilePos(FileRecord);
}

bool BufferedFile::Eof() {
  Unchecked unchecked;
  if (Buffered && rtl::IsOpen(FileRecord)) {
    WriteOut();
    return uint32_t(Position) >= uint32_t(KnownSize());
  }
  if (Buffered) Flush();
  return rtl::Eof(FileRecord);
}

std::string BufferedFile::FullName() const { return FullPathName(FileRecord.name); }

bool BufferedFile::CopyBytes(rtl::File& target) {
  const bool opened = !rtl::IsOpen(FileRecord);
  if (opened) rtl::Reset(FileRecord, 1);
  bool whole = rtl::IsOpen(FileRecord);
  if (whole) {
    if (Buffered) {
      Flush();
      rtl::Seek(FileRecord, 0);
    }
    uint16_t got = 0, put = 0;
    do {
      rtl::BlockRead(FileRecord, Buffer, BufSize, &got);
      rtl::BlockWrite(target, Buffer, got, &put);
      whole = put == got;
    } while (whole && got == BufSize);
  }
  if (opened && rtl::IsOpen(FileRecord)) rtl::Close(FileRecord);
  CommitOrGiveUp(target, whole);
  return whole;
}

bool BufferedFile::CopyWhole(std::string_view target) {
  if (!rtl::Assigned(FileRecord)) return false;
  if (!Buffered && !TakeWorkBuffer()) return false;
  rtl::File out;
  rtl::Assign(out, target);
  bool whole = false;
  if (!OwnIoResult([&] { rtl::RewriteWhole(out, 1); })) {
    bool complete = false;
    const uint16_t failure = OwnIoResult([&] { complete = CopyBytes(out); });
    whole = complete && !failure;
    if (!whole) rtl::SetIoError(failure ? failure : rtl::kDiskWriteError);
  }
  if (Buffered) Reload = true;
  else FreeBuffer();
  return whole;
}

void BufferedFile::CopyTo(std::string_view target) {
  Unchecked unchecked;
  CopyWhole(target);
}

void BufferedFile::MoveTo(std::string_view newName) {
  Unchecked unchecked;
  if (!CopyWhole(newName)) return;
  Erase();
  Assign(newName);
}

}  // namespace toolkit
