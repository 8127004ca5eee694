/*
 * Packs the mouse driver state into a byte buffer and reads it back. One field list, ForEachSaved,
 * drives the size count, the saving and the restoring, so the three cannot disagree on order or
 * width.
 */
#include "platform/mouse/saved_state.h"

#include <cstddef>
#include <type_traits>

namespace mouse {
namespace {

constexpr uint16_t kSignature = 0x534D;  // "MS"

// Every saved field, in buffer order, for saving and restoring alike.
template <typename State, typename Field>
void ForEachSaved(State& s, Field&& field) {
  field(s.x);
  field(s.y);
  field(s.minX);
  field(s.maxX);
  field(s.minY);
  field(s.maxY);
  for (int b = 0; b < 3; ++b) {
    field(s.pressCount[b]);
    field(s.releaseCount[b]);
    field(s.pressX[b]);
    field(s.pressY[b]);
    field(s.releaseX[b]);
    field(s.releaseY[b]);
  }
  field(s.mickeyX);
  field(s.mickeyY);
  field(s.hideCounter);
  field(s.eventHandler);
  field(s.eventMask);
  field(s.page);
}

template <typename T>
void Put(uint8_t*& out, T value) {
  // Shifting the unsigned bit pattern puts the low byte first whatever the host's byte order: a
  // hide counter of -1 becomes FF FF.
  const auto bits = std::make_unsigned_t<T>(value);
  for (size_t i = 0; i < sizeof(T); ++i) *out++ = uint8_t(bits >> (8 * i));
}

template <typename T>
T Get(const uint8_t*& in) {
  std::make_unsigned_t<T> bits = 0;
  for (size_t i = 0; i < sizeof(T); ++i) bits |= std::make_unsigned_t<T>(*in++) << (8 * i);
  return T(bits);
}

}  // namespace

uint16_t SavedStateSize() {
  size_t size = sizeof(kSignature);
  pc::MouseDriverState probe{};
  ForEachSaved(probe, [&](const auto& v) { size += sizeof(v); });
  return uint16_t(size);
}

void SaveState(const pc::MouseDriverState& s, uint8_t* out) {
  Put(out, kSignature);
  ForEachSaved(s, [&](auto v) { Put(out, v); });
}

bool RestoreState(const uint8_t* in, pc::MouseDriverState& s) {
  if (Get<uint16_t>(in) != kSignature) return false;
  // Get moves the pointer on by the width of each field, so fields are read in the order they were
  // written.
  ForEachSaved(s, [&](auto& v) { v = Get<std::remove_reference_t<decltype(v)>>(in); });
  return true;
}

}  // namespace mouse
