#pragma once
// Reads the operands of frame records from the frame stream. A record that the file cannot give
// whole ends the command stream: the stream is moved to its end, so the interpreter stops there
// instead of reading the same record again, and every later read of the record gives zeros.

#include <cstdint>
#include <string>

#include "platform/rtl/real48.h"
#include "toolkit/services/files/buffered_file.h"

namespace player {

class FrameReader {
 public:
  explicit FrameReader(toolkit::BufferedFile& stream) : stream_(stream) {}

  // count bytes into out; false, with out zeroed, when the stream ended (now or before).
  bool Bytes(void* out, uint16_t count);
  int16_t Word();
  uint8_t Byte();
  int32_t Long();
  rtl::Real48 Real();
  // A length byte and that many characters, all consumed; the text is cut to the capacity.
  std::string Text(size_t capacity);
  // length characters, all consumed; the text is cut to the capacity.
  std::string Characters(uint8_t length, size_t capacity);
  // Moves count bytes forward; a negative count, or one past the end of the file, ends the
  // stream instead.
  void Skip(int32_t count);
  // Positions the stream at its end: nothing more of the frame is read.
  void End();

  bool Ended() const { return ended_; }
  int32_t Pos() { return stream_.Pos(); }
  toolkit::BufferedFile& Stream() { return stream_; }

 private:
  toolkit::BufferedFile& stream_;
  bool ended_ = false;
};

}  // namespace player
