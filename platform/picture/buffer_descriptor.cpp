/*
 * Builds descriptors of picture buffers and copies them in and out of the caller's bytes. Loading
 * recomputes the derived fields through the same function that first set them, so bytes that
 * disagree are turned down.
 */
#include "platform/picture/buffer_descriptor.h"

#include <cstring>

namespace picture {

BufferDescriptor NewDescriptor(Place place, uint8_t type, uint16_t width, uint16_t height) {
  BufferDescriptor d{};
  d.magic = kBufferMagic;
  d.place = place;
  d.type = type;
  d.width = width;
  d.height = height;
  // Two pixels share a byte, so an odd width rounds up: 639 gives 320.
  d.stride = uint16_t((uint32_t(width) + 1) / 2);
  d.size = uint32_t(d.stride) * height;
  return d;
}

void StoreDescriptor(KitBuffer& buffer, const BufferDescriptor& d) {
  std::memset(buffer.bytes, 0, sizeof buffer.bytes);
  std::memcpy(buffer.bytes, &d, sizeof d);
}

std::optional<BufferDescriptor> LoadDescriptor(const KitBuffer& buffer) {
  // A byte array promises no alignment for the wider fields, hence the copy.
  BufferDescriptor d;
  std::memcpy(&d, buffer.bytes, sizeof d);
  if (d.magic != kBufferMagic || uint8_t(d.place) > uint8_t(Place::kDisk) || d.width == 0 || d.height == 0)
    return std::nullopt;
  const BufferDescriptor expected = NewDescriptor(d.place, d.type, d.width, d.height);
  if (d.stride != expected.stride || d.size != expected.size) return std::nullopt;
  return d;
}

void ForgetDescriptor(KitBuffer& buffer) { std::memset(buffer.bytes, 0, sizeof buffer.bytes); }

}  // namespace picture
