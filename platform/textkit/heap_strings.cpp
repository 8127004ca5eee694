/*
 * Keeps strings in heap blocks whose first byte is the length. That byte is the only record of the
 * block's size, so reading and freeing both start from it.
 */
#include "platform/textkit/heap_strings.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/heap.h"

namespace textkit {
namespace {

uint8_t LengthOf(pc::FarPtr string) { return *rtl::HeapBytes(string, 1); }

}  // namespace

pc::FarPtr StringToHeap(std::string_view text) {
  const uint8_t length = uint8_t(std::min<size_t>(text.size(), 255));
  // The sum is taken in 32 bits, as 255 characters need 256 bytes.
  if (rtl::MaxAvail() < uint32_t(length) + 1) return 0;
  const pc::FarPtr string = rtl::GetMem(uint32_t(length) + 1);
  uint8_t* bytes = rtl::HeapBytes(string, uint32_t(length) + 1);
  bytes[0] = length;
  std::memcpy(bytes + 1, text.data(), length);
  return string;
}

std::string StringFromHeap(pc::FarPtr string) {
  if (string == 0) return {};
  const uint8_t length = LengthOf(string);
  const uint8_t* bytes = rtl::HeapBytes(string, uint32_t(length) + 1);
  return std::string(reinterpret_cast<const char*>(bytes + 1), length);
}

void DisposeString(pc::FarPtr string) {
  // The length byte must be unchanged since StringToHeap, or the size freed differs from the size
  // allocated.
  if (string != 0) rtl::FreeMem(string, uint32_t(LengthOf(string)) + 1);
}

}  // namespace textkit
