/*
 * Hands out the variables' storage front to back from one zeroed buffer that never moves, and
 * turns addresses inside it back into offsets.
 */
#include "exercises/runtime/state_block.h"

#include <functional>
#include <stdexcept>

namespace exercise {

StateBlock::StateBlock() : bytes_(std::make_unique<uint8_t[]>(kCapacity)) {}

size_t StateBlock::Reserve(size_t width) {
  // With 3 bytes used, a two-byte variable goes to offset 4, a one-byte one to 3.
  const size_t at = width > 1 ? used_ + (used_ & 1) : used_;
  if (at + width > kCapacity) throw std::length_error("the script variables outgrow their block");
  used_ = at + width;
  return at;
}

bool StateBlock::Holds(const void* address, size_t width) const {
  const auto* p = static_cast<const uint8_t*>(address);
  const uint8_t* first = bytes_.get();
  // Pointers into other objects are compared through std::less, which orders all of them.
  if (std::less<const uint8_t*>()(p, first) || std::less<const uint8_t*>()(first + used_, p)) return false;
  // An address right at the end passes only with width 0.
  return size_t(p - first) + width <= used_;
}

uint16_t StateBlock::OffsetOf(const void* address) const {
  return uint16_t(static_cast<const uint8_t*>(address) - bytes_.get());
}

}  // namespace exercise
