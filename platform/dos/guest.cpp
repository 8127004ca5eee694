/*
 * Moves bytes between host buffers and a program's segment:offset addresses, continuing at offset
 * 0 of the same segment when a block runs past FFFFh.
 */
#include "platform/dos/guest.h"

#include <algorithm>

namespace dos {
namespace {

constexpr size_t kSegmentSize = 0x10000;

}  // namespace

void CopyFromGuest(pc::Machine& m, uint16_t seg, uint16_t off, void* dst, size_t n) {
  if (n == 0) return;
  auto* out = static_cast<uint8_t*>(dst);
  // The bytes left up to the segment's end: 32 bytes at offset FFF0h become 16 here and 16 from
  // offset 0. There is one wrap only, so n is to stay within 64 KB.
  const size_t first = std::min(n, kSegmentSize - off);
  m.ReadBlock(pc::Linear(seg, off), out, first);
  if (n > first) m.ReadBlock(pc::Linear(seg, 0), out + first, n - first);
}

void CopyToGuest(pc::Machine& m, uint16_t seg, uint16_t off, const void* src, size_t n) {
  if (n == 0) return;
  const auto* in = static_cast<const uint8_t*>(src);
  const size_t first = std::min(n, kSegmentSize - off);
  m.WriteBlock(pc::Linear(seg, off), in, first);
  if (n > first) m.WriteBlock(pc::Linear(seg, 0), in + first, n - first);
}

std::optional<std::string> ReadAsciiz(pc::Machine& m, uint16_t seg, uint16_t off, size_t limit) {
  std::string text;
  // The NUL may come right after `limit` characters: with a limit of 3, "ABC" is read and "ABCD"
  // gives nothing.
  for (size_t i = 0; i <= limit; ++i) {
    const char c = char(m.Peek(pc::Linear(seg, uint16_t(off + i))));
    if (c == '\0') return text;
    text += c;
  }
  return std::nullopt;
}

void WriteAsciiz(pc::Machine& m, uint16_t seg, uint16_t off, std::string_view text) {
  CopyToGuest(m, seg, off, text.data(), text.size());
  const uint8_t nul = 0;
  CopyToGuest(m, seg, uint16_t(off + text.size()), &nul, 1);
}

}  // namespace dos
