#pragma once
// Text files over DOS, with a 128-byte buffer as the language keeps one.
//
// - Reset opens an existing file for reading (always read-only), Rewrite creates or empties one,
//   Append opens one for writing at its end, first cutting the file at a 1Ah end byte found in
//   its last 128 bytes. An empty name is the standard input (Reset) or output (Rewrite, Append).
// - Reading: a line ends at CR LF, a lone CR or a lone LF; a 1Ah byte ends the file wherever it
//   stands (it is never read past). ReadLn keeps up to the capacity's characters of a line and
//   skips the rest of it. Reading at the end gives empty lines, without an error.
// - Writing goes through the buffer; a file on a character device (the standard output, the
//   printer) is flushed after every Write and WriteLn. WriteLn ends the line with CR LF. Close
//   writes what is buffered; no end byte is added.
// - Reading a file open for output is error 104, writing one open for input error 105; either on
//   a file not open is error 103. A short write is error 101.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/files.h"
#include "platform/rtl/pstring.h"

namespace rtl {

struct TextFile : FileBase {
  static constexpr uint16_t kBufferBytes = 128;
  std::array<uint8_t, kBufferBytes> buffer{};
  uint16_t bufPos = 0, bufEnd = 0;
  bool device = false;   // flushed after every write
  bool printer = false;  // Lst: written through INT 17h
};

void Reset(TextFile& t);
void Rewrite(TextFile& t);
void Append(TextFile& t);
void Close(TextFile& t);
void Flush(TextFile& t);

void ReadLn(TextFile& t, std::string& line, size_t capacity = 255);
template <size_t N>
void ReadLn(TextFile& t, PString<N>& line) {
  std::string text;
  ReadLn(t, text, N);
  line = text;
}
// True at the end of the file (and when it is not open for reading).
bool Eof(TextFile& t);
// True before an end of line or at the end of the file.
bool Eoln(TextFile& t);

void Write(TextFile& t, std::string_view text);
void WriteLn(TextFile& t, std::string_view text = {});

// The standard text files: input on DOS handle 0, output on handle 1, and the printer on LPT1.
// The printer's bytes go through INT 17h, unchanged (so it is in raw mode from the start); its
// handle field holds 4, DOS's printer handle, which this DOS does not open: a program's file may
// have that handle, so the printer's is never handed to DOS. A printer that reports a failure is
// error 160 (device write fault).
TextFile& Input();
TextFile& Output();
TextFile& Lst();
// At the program's start and end (closing writes what the buffers hold; errors are dropped).
void OpenStandardFiles();
void CloseStandardFiles();

}  // namespace rtl
