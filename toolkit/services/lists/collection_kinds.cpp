#include "toolkit/services/lists/collection_kinds.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace toolkit {

uint8_t* NewHeapString(std::string_view text) {
  const size_t length = std::min<size_t>(text.size(), 255);
  if (length == 0) return nullptr;
  auto* s = static_cast<uint8_t*>(::operator new(length + 1));
  s[0] = uint8_t(length);
  std::memcpy(s + 1, text.data(), length);
  return s;
}

std::string_view HeapStringText(const void* item) {
  if (item == nullptr) return {};
  const auto* s = static_cast<const char*>(item);
  return std::string_view(s + 1, uint8_t(s[0]));
}

void CursorCollection::SetCurrent(int16_t n) {
  if (n >= 0 && n <= Count()) current_ = n;
}

void* CursorCollection::Current() {
  current_ = std::min(current_, Count());
  return At(int16_t(current_ - 1));
}

void CursorCollection::PutCurrent(void* item) { PutAt(int16_t(current_ - 1), item); }

void CursorCollection::DeleteCurrent() {
  FreeAt(int16_t(current_ - 1));
  current_ = std::min(current_, Count());
}

}  // namespace toolkit
