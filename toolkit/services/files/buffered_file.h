#pragma once
// The toolkit's byte-addressed random-access file: a DOS file opened with a record size of 1,
// with an optional heap buffer of up to 65000 bytes, bytes inserted and deleted in place, and
// whole-file copies and moves.
//
// No operation raises an error or stops the program, even inside an IoChecking scope: a failure
// stays pending in the run time's I/O result (rtl::IOResult) for the caller. Operations on a
// record in the wrong state do nothing (Reset, Rewrite, Erase, CopyTo and MoveTo on a record
// never assigned; Seek on a closed file; InsertBytes and DeleteBytes unless it is open in/out).
//
// Order of calls: Assign, then Reset or Rewrite, then any mix of the others, then Close. Reset
// opens with the DOS access mode in rtl::FileMode, so a caller that only reads sets it to 0
// around the open. The name is kept whole; a name DOS cannot take fails as DOS fails it.
//
// While Reload is false a buffered file keeps BufStart <= Position <= BufStart + BufCount,
// BufIndex = Position - BufStart and BufCount <= BufSize, and a buffer with BufCount < BufSize
// holds the end of the file. Reload marks a stale buffer: the next Read or Write writes it out
// if Dirty and fills it again from Position.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/far_ptr.h"
#include "platform/rtl/files.h"

namespace toolkit {

constexpr uint16_t kMaxFileBuffer = 65000;
constexpr int32_t kMaxInsertBytes = 0xFFFF;

// Pending I/O results of the buffered file's own: no heap for a buffer (DOS's "insufficient
// memory"), and a count outside what InsertBytes and DeleteBytes take (DOS's "invalid data").
constexpr uint16_t kNoBufferMemory = 8;
constexpr uint16_t kBadByteCount = 13;

struct BufferedFile {
  rtl::File FileRecord;
  bool ShortRead = false;  // a buffered Read could not deliver every byte; only Assign clears it
  bool Buffered = false;
  uint16_t BufSize = 0;   // bytes of the heap block at Buffer
  int32_t BufStart = 0;   // file offset of buffer byte 0
  uint16_t BufCount = 0;  // valid bytes in the buffer
  uint16_t BufIndex = 0;  // buffer index of the next byte to read or write
  bool Dirty = false;     // the buffer holds bytes not yet written to the file
  pc::FarPtr Buffer = 0;
  int32_t Position = 0;  // the logical position of a buffered file
  bool Reload = false;

  BufferedFile() = default;
  // The record owns its buffer between an open and Close.
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // Names the file (closed, unbuffered, ShortRead clear).
  void Assign(std::string_view name);
  // Opens the existing file, or creates or empties it. A non-zero size gets a buffer of
  // min(size, largest free heap block, 65000) bytes, set up even when the open failed (Close
  // frees it); when the heap has no block at all, nothing is opened and kNoBufferMemory stays
  // pending.
  void Reset(uint16_t bufferSize);
  void Rewrite(uint16_t bufferSize);
  // Rewrite for a name that must not exist yet (DOS 5Bh: never through a symbolic link); false,
  // with DOS's error pending, when it is not created.
  bool CreateNew(uint16_t bufferSize);
  // Rewrite for a file that is saved: its name holds at every instant the file it had or the new
  // one whole (rtl::RewriteWhole). What is written takes the name only at CommitWhole; Close
  // without it leaves the file as it was.
  void RewriteWhole(uint16_t bufferSize);
  // Close for a file opened by RewriteWhole: writes out and frees the buffer and, only when no
  // I/O result is pending then, puts the file in the name's place. Otherwise, or when that
  // fails, the name keeps the file it had and the failure stays pending.
  void CommitWhole();
  // Writes out and frees the buffer (a failed write stays pending), then closes the file.
  void Close();
  void Erase();
  // Copies the file's bytes (a buffered file whole, an open unbuffered one from its position)
  // to the target, which takes them whole (rtl::RewriteWhole); a closed file is opened for the
  // copy and closed again. A target that cannot be created is left alone and no error stays
  // pending. A copy that fails on the way (a short write on a full disk among them) leaves the
  // target as it was and its error pending.
  void CopyTo(std::string_view target);
  // CopyTo, then, only when the copy is whole, Erase and Assign(new name): a rename that also
  // works across drives. Otherwise the source stays and the record keeps its name.
  void MoveTo(std::string_view newName);

  // Count bytes at the position. A buffered Read that cannot deliver them sets ShortRead: when
  // they do not stand in a partial buffer (the end of the file) it copies nothing and the
  // position stays; when they run past the end from a full buffer it copies what there is and
  // the position stops at the end. An unbuffered short Read leaves error 100 pending.
  void Read(void* dest, uint16_t count);
  void Write(const void* src, uint16_t count);
  // Only when open; a buffered file only records the position, the next transfer moves there.
  void Seek(int32_t position);
  // Cuts the file at the position (a buffered file writes its buffer first).
  void Truncate();
  // Opens a gap of count (0..65535) bytes at the position and fills it with data; the position
  // moves past them. The position should lie within the file.
  void InsertBytes(const void* data, int32_t count);
  // Removes count (0 or more) bytes at the position, which stays; a count reaching past the end
  // cuts the file there.
  void DeleteBytes(int32_t count);

  // Size and Eof write a buffered file's buffer out first. An open buffered file asks DOS for its
  // size once and keeps it until the file can have changed: its own writes, cuts, insertions and
  // deletions, or a new fill of the buffer from the file.
  int32_t Size();
  int32_t Pos();
  bool Eof();
  // The name expanded to a full drive and directory path (FullPathName).
  std::string FullName() const;

 private:
  enum class OpenKind { kExisting, kCreate, kCreateNew, kCreateWhole };
  void Open(uint16_t bufferSize, OpenKind kind);
  void SetBuffer(uint16_t bufferSize);
  bool TakeWorkBuffer();
  void FreeBuffer();
  // Writes out and frees the buffer of a buffered file.
  void EndBuffering();
  void Fill();
  void Flush();
  bool InBuffer() const;
  // Flushes the buffer when it holds bytes to write (they may make the file longer).
  void WriteOut();
  int32_t KnownSize();
  uint8_t* BufferBytes();
  // The copy of CopyTo and MoveTo; true when the target holds every byte.
  bool CopyWhole(std::string_view target);
  // Moves the bytes to the open target and puts it in place when they are whole (closes it
  // otherwise); false at a short write.
  bool CopyBytes(rtl::File& target);

  std::optional<int32_t> knownSize_;  // of an open buffered file, while it cannot have changed
};

}  // namespace toolkit
