#pragma once
// The program's side of a DOS call: buffers at segment:offset in its memory, and the carry flag
// with AX for the outcome.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/machine.h"
#include "platform/pc/regs.h"

namespace dos {

// Offsets wrap within the segment, as a string move's do.
void CopyFromGuest(pc::Machine& m, uint16_t seg, uint16_t off, void* dst, size_t n);
void CopyToGuest(pc::Machine& m, uint16_t seg, uint16_t off, const void* src, size_t n);

// The text before the first NUL at seg:off; nothing when no NUL comes within `limit` bytes.
std::optional<std::string> ReadAsciiz(pc::Machine& m, uint16_t seg, uint16_t off, size_t limit);
void WriteAsciiz(pc::Machine& m, uint16_t seg, uint16_t off, std::string_view text);

inline void Succeed(pc::Regs& r) { r.SetCarry(false); }
inline void Fail(pc::Regs& r, uint16_t code) {
  r.ax = code;
  r.SetCarry(true);
}
// Fails with the code when it is not 0, else succeeds.
inline void Finish(pc::Regs& r, uint16_t code) {
  if (code) Fail(r, code);
  else Succeed(r);
}

}  // namespace dos
