#pragma once
// Typed and untyped files over DOS, as the language keeps them: a handle, a mode word, a record
// size and the assigned name. Every failure is left pending in the I/O result (io_result.h).
//
// - Assign names the file (kept whole, CP866) and marks it closed. Reset opens an existing file
//   with the DOS access mode in FileMode (default 2, read and write), Rewrite creates or empties
//   one; both give the mode in/out and first close a file that is open. An empty name is the
//   standard input (Reset) or output (Rewrite). Reset or Rewrite of a file never assigned is
//   error 102; any transfer or position operation on a file that is not open is error 103.
// - BlockRead and BlockWrite move whole records. With a result count they report how many went;
//   without, a short read is error 100 and a short write error 101. A typed Read past the end is
//   error 100.
// - Positions and sizes count records.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/pc/far_ptr.h"

namespace rtl {

constexpr uint16_t kFileClosed = 0xD7B0;
constexpr uint16_t kFileInput = 0xD7B1;
constexpr uint16_t kFileOutput = 0xD7B2;
constexpr uint16_t kFileInOut = 0xD7B3;

// DOS access mode with which Reset opens typed and untyped files: 0 read, 1 write, 2 both.
extern uint8_t FileMode;

struct FileBase {
  uint16_t handle = 0;
  uint16_t mode = 0;  // 0 until assigned
  std::string name;
};

// Assigned: the mode is one of the four; open: input, output or in/out.
bool Assigned(const FileBase& f);
bool IsOpen(const FileBase& f);

struct File : FileBase {
  uint16_t recSize = 128;
};

template <class T>
struct TypedFile : File {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 0xFFFF);
};

void Assign(FileBase& f, std::string_view name);
// Record size 0 counts as 1.
void Reset(File& f, uint16_t recSize = 128);
void Rewrite(File& f, uint16_t recSize = 128);
void Close(File& f);
// Rewrite for a file the program saves, whose name must hold at every instant the file it had or
// the new one whole (DOS's whole rewrite, dos.h): what is written takes the name only at
// CommitWhole. A Close without it, a stop of the program or its end leave the file as it was.
// It refuses what Rewrite refuses; where the file's folder takes no new file but the file may be
// written, the file is emptied and written in place, as Rewrite does.
void RewriteWhole(File& f, uint16_t recSize = 128);
// Puts what was written in the name's place and closes the file (a file opened otherwise is
// only closed). On a failure, left pending, the name keeps the file it had.
void CommitWhole(File& f);

void BlockRead(File& f, void* buffer, uint16_t count, uint16_t* result = nullptr);
void BlockRead(File& f, pc::FarPtr buffer, uint16_t count, uint16_t* result = nullptr);
void BlockWrite(File& f, const void* buffer, uint16_t count, uint16_t* result = nullptr);
void BlockWrite(File& f, pc::FarPtr buffer, uint16_t count, uint16_t* result = nullptr);

void Seek(File& f, int32_t record);
int32_t FilePos(File& f);
int32_t FileSize(File& f);
// At or beyond the last record (true also when the file is not open).
bool Eof(File& f);
// Cuts the file at the position.
void Truncate(File& f);

// Deletes or renames the assigned file (which should be closed); a rename keeps the new name.
void Erase(FileBase& f);
void Rename(FileBase& f, std::string_view newName);
// The file the name means now, one this program made, is erased when the program ends, however
// it ends (DOS's end of the program), unless it is gone or renamed by then: temporary files.
void EraseAtEnd(std::string_view name);

template <class T>
void Reset(TypedFile<T>& f) {
  Reset(static_cast<File&>(f), uint16_t(sizeof(T)));
}
template <class T>
void Rewrite(TypedFile<T>& f) {
  Rewrite(static_cast<File&>(f), uint16_t(sizeof(T)));
}
template <class T>
void Read(TypedFile<T>& f, T& record) {
  BlockRead(f, &record, 1);
}
template <class T>
void Write(TypedFile<T>& f, const T& record) {
  BlockWrite(f, &record, 1);
}

}  // namespace rtl
