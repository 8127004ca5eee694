#include "player/frame/frame_reader.h"

#include <algorithm>
#include <cstring>

namespace player {

bool FrameReader::Bytes(void* out, uint16_t count) {
  if (!ended_) {
    const int32_t start = stream_.Pos();
    stream_.Read(out, count);
    if (stream_.Pos() - start == count) return true;
    End();
  }
  std::memset(out, 0, count);
  return false;
}

int16_t FrameReader::Word() {
  int16_t value;
  Bytes(&value, sizeof value);
  return value;
}

uint8_t FrameReader::Byte() {
  uint8_t value;
  Bytes(&value, sizeof value);
  return value;
}

int32_t FrameReader::Long() {
  int32_t value;
  Bytes(&value, sizeof value);
  return value;
}

rtl::Real48 FrameReader::Real() {
  rtl::Real48 value;
  Bytes(value.bytes.data(), uint16_t(value.bytes.size()));
  return value;
}

std::string FrameReader::Text(size_t capacity) { return Characters(Byte(), capacity); }

std::string FrameReader::Characters(uint8_t length, size_t capacity) {
  char characters[255];
  if (!Bytes(characters, length)) return {};
  return std::string(characters, std::min<size_t>(length, capacity));
}

void FrameReader::Skip(int32_t count) {
  if (ended_) return;
  const int64_t target = int64_t(stream_.Pos()) + count;
  if (count < 0 || target > stream_.Size()) return End();
  stream_.Seek(int32_t(target));
}

void FrameReader::End() {
  ended_ = true;
  stream_.Seek(stream_.Size());
}

}  // namespace player
