/*
 * Keeps text files as buffered streams over DOS handles, with one buffer that serves reading or
 * writing according to the file's mode. Reset, Rewrite and Append share Open, which closes a file
 * still open, gets a handle and lets Opened set the mode and empty the buffer. Reading goes
 * through Peek, which refills the buffer when it runs dry; writing goes through Put, which hands
 * full buffers to WriteBuffer and so to DOS or the printer. Failures are recorded with SetIoError,
 * and each operation on a file finishes with one EndIo, on its failing paths too.
 */
#include "platform/rtl/text_file.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/machine.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/io_result.h"

namespace rtl {
namespace {

constexpr uint8_t kEndByte = 0x1A;
constexpr uint16_t kStandardInput = 0, kStandardOutput = 1, kPrinterHandle = 4;
constexpr uint8_t kPrinterVector = 0x17;
constexpr uint8_t kPrinterFailed = 0x09;  // INT 17h status: time-out, I/O error

TextFile gInput, gOutput, gLst;

bool CheckMode(const TextFile& t, uint16_t wanted, uint16_t wrongModeError) {
  if (t.mode == wanted) return true;
  SetIoError(IsOpen(t) ? wrongModeError : kFileNotOpen);
  return false;
}

// A read that brings nothing leaves bufPos equal to bufEnd, which Peek takes as the end of the
// file.
void Fill(TextFile& t) {
  uint16_t error = 0;
  t.bufPos = 0;
  t.bufEnd = uint16_t(DosMove(t.handle, Direction::Read, t.buffer.data(), TextFile::kBufferBytes, error));
  if (error) SetIoError(error);
}

// The next character without taking it; -1 at the end of the file.
int Peek(TextFile& t) {
  if (t.bufPos == t.bufEnd) Fill(t);
  // The end byte isn't consumed, so later calls stop at it again. Bytes are unsigned, so FFh comes
  // back as 255 and can't be mistaken for -1.
  if (t.bufPos == t.bufEnd || t.buffer[t.bufPos] == kEndByte) return -1;
  return t.buffer[t.bufPos];
}

// LPT1 through INT 17h, byte by byte: every byte value passes unchanged. A printer reporting a
// time-out or an I/O error takes nothing more of the buffer.
void PrintBuffer(TextFile& t) {
  for (uint16_t i = 0; i < t.bufPos; ++i) {
    pc::Regs r;
    r.ah = 0x00;
    r.al = t.buffer[i];
    r.dx = 0;
    pc::M().Intr(kPrinterVector, r);
    if (r.ah & kPrinterFailed) {
      SetIoError(kDeviceWriteFault);
      break;
    }
  }
  t.bufPos = 0;
}

void WriteBuffer(TextFile& t) {
  if (t.bufPos == 0) return;
  if (t.printer) return PrintBuffer(t);
  uint16_t error = 0;
  // DOS reports a full disk as a short count without an error, so the count is checked as well.
  const uint32_t written = DosMove(t.handle, Direction::Write, t.buffer.data(), t.bufPos, error);
  if (error) SetIoError(error);
  else if (written < t.bufPos) SetIoError(kDiskWriteError);
  // Emptied after a failure too, which drops the unwritten bytes: Put needs room in the buffer, or
  // its loop would copy nothing and never end.
  t.bufPos = 0;
}

// With 120 bytes buffered, a text of 20 fills the last 8 places, the buffer is written, and the
// other 12 start the next one.
void Put(TextFile& t, std::string_view text) {
  while (!text.empty()) {
    const size_t n = std::min<size_t>(text.size(), TextFile::kBufferBytes - t.bufPos);
    std::memcpy(t.buffer.data() + t.bufPos, text.data(), n);
    t.bufPos = uint16_t(t.bufPos + n);
    text.remove_prefix(n);
    if (t.bufPos == TextFile::kBufferBytes) WriteBuffer(t);
  }
}

void CloseOpen(TextFile& t) {
  if (t.mode == kFileOutput) WriteBuffer(t);
  if (!t.name.empty()) {  // else the standard input or output, or the printer: never closed
    if (const uint16_t error = DosClose(t.handle)) SetIoError(error);
  }
  // Marked closed even when DOS reported an error, so the same handle isn't closed a second time.
  t.mode = kFileClosed;
  t.bufPos = t.bufEnd = 0;
}

// The common start of Reset, Rewrite and Append: the file assigned, closed if open.
bool Prepare(TextFile& t) {
  if (!Assigned(t)) {
    SetIoError(kFileNotAssigned);
    return false;
  }
  if (IsOpen(t)) CloseOpen(t);
  return true;
}

void Opened(TextFile& t, uint16_t mode) {
  t.mode = mode;
  t.bufPos = t.bufEnd = 0;
  // An empty name settles it before DosIsDevice is called, so the printer's handle stays away from
  // DOS, and standard output is flushed after each write even when redirected to a file.
  t.device = mode == kFileOutput && (t.name.empty() || DosIsDevice(t.handle));
}

// Append: the position goes to the first end byte of the last 128 bytes, which is cut off, or
// else to the end.
uint16_t SeekAppendPoint(TextFile& t) {
  uint32_t size = 0, at = 0;
  if (const uint16_t error = DosSeek(t.handle, 2, 0, size)) return error;
  // For 300 bytes the tail starts at 172; an end byte found at buffer index 28 puts the position
  // at 200, where the file is cut.
  const uint32_t tail = size > TextFile::kBufferBytes ? size - TextFile::kBufferBytes : 0;
  if (const uint16_t error = DosSeek(t.handle, 0, tail, at)) return error;
  uint16_t error = 0;
  const uint32_t n = DosMove(t.handle, Direction::Read, t.buffer.data(), TextFile::kBufferBytes, error);
  if (error) return error;
  const auto end = std::find(t.buffer.begin(), t.buffer.begin() + n, kEndByte);
  if (end == t.buffer.begin() + n) return DosSeek(t.handle, 2, 0, at);
  if ((error = DosSeek(t.handle, 0, tail + uint32_t(end - t.buffer.begin()), at))) return error;
  return DosTruncate(t.handle);
}

// Opens an assigned file (closing it first when open) in the mode; an empty name takes the
// standard handle.
void Open(TextFile& t, uint16_t mode, uint16_t standardHandle, uint16_t (*openNamed)(TextFile&)) {
  // An error from closing the earlier file doesn't stop the opening. If the opening fails, the
  // file stays closed.
  if (Prepare(t)) {
    uint16_t error = 0;
    if (t.name.empty()) t.handle = standardHandle;
    else error = openNamed(t);
    if (error) SetIoError(error);
    else Opened(t, mode);
  }
  EndIo();
}

}  // namespace

void Reset(TextFile& t) {
  Open(t, kFileInput, kStandardInput, [](TextFile& file) { return DosOpen(file.name, 0, file.handle); });
}

void Rewrite(TextFile& t) {
  Open(t, kFileOutput, kStandardOutput, [](TextFile& file) { return DosCreate(file.name, file.handle); });
}

void Append(TextFile& t) {
  Open(t, kFileOutput, kStandardOutput, [](TextFile& file) {
    // Access 2 is reading and writing: SeekAppendPoint has to read the tail first.
    uint16_t error = DosOpen(file.name, 2, file.handle);
    // Closed here because the file is never marked open after a failure, so no later Close would
    // release the handle. The first error is the one returned.
    if (!error && (error = SeekAppendPoint(file))) DosClose(file.handle);
    return error;
  });
}

void Close(TextFile& t) {
  if (IsOpen(t)) CloseOpen(t);
  else SetIoError(kFileNotOpen);
  EndIo();
}

void Flush(TextFile& t) {
  if (!IsOpen(t)) SetIoError(kFileNotOpen);
  else if (t.mode == kFileOutput) WriteBuffer(t);
  EndIo();
}

void ReadLn(TextFile& t, std::string& line, size_t capacity) {
  line.clear();
  if (CheckMode(t, kFileInput, kFileNotOpenForInput)) {
    for (int c = Peek(t); c >= 0 && c != '\r' && c != '\n'; c = Peek(t)) {
      // Characters beyond the capacity are still consumed, so the next call starts on the next
      // line.
      if (line.size() < capacity) line += char(c);
      ++t.bufPos;
    }
    const int end = Peek(t);
    if (end == '\r' || end == '\n') ++t.bufPos;
    // Peek refills if the CR was the buffer's last byte, so a CR LF split between two reads still
    // counts as one line end.
    if (end == '\r' && Peek(t) == '\n') ++t.bufPos;
  }
  EndIo();
}

bool Eof(TextFile& t) {
  // The test may itself read from DOS when the buffer is empty. The wrong mode gives true, so a
  // loop reading until Eof ends.
  const bool atEnd = !CheckMode(t, kFileInput, kFileNotOpenForInput) || Peek(t) < 0;
  EndIo();
  return atEnd;
}

bool Eoln(TextFile& t) {
  bool atEnd = true;
  if (CheckMode(t, kFileInput, kFileNotOpenForInput)) {
    const int c = Peek(t);
    atEnd = c < 0 || c == '\r' || c == '\n';
  }
  EndIo();
  return atEnd;
}

void Write(TextFile& t, std::string_view text) {
  if (CheckMode(t, kFileOutput, kFileNotOpenForOutput)) {
    Put(t, text);
    if (t.device) WriteBuffer(t);
  }
  EndIo();
}

void WriteLn(TextFile& t, std::string_view text) {
  if (CheckMode(t, kFileOutput, kFileNotOpenForOutput)) {
    Put(t, text);
    Put(t, "\r\n");
    if (t.device) WriteBuffer(t);
  }
  EndIo();
}

TextFile& Input() { return gInput; }
TextFile& Output() { return gOutput; }
TextFile& Lst() { return gLst; }

void OpenStandardFiles() {
  IoChecking off(false);
  Assign(gInput, "");
  Reset(gInput);
  Assign(gOutput, "");
  Rewrite(gOutput);
  Assign(gLst, "");
  // Set by hand, since Rewrite with an empty name would give it the standard output's handle.
  gLst.handle = kPrinterHandle;
  gLst.printer = true;
  Opened(gLst, kFileOutput);
}

void CloseStandardFiles() {
  IoChecking off(false);
  // The program may have closed one already, or assigned it to a named file, whose handle is then
  // closed here.
  for (TextFile* t : {&gOutput, &gLst, &gInput})
    if (IsOpen(*t)) CloseOpen(*t);
}

}  // namespace rtl
