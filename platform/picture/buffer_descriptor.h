#pragma once
// KitBuffer: 128 bytes of the caller's memory that the kit fills with the descriptor of a picture
// buffer. The descriptor is plain data (no pointers), so the caller may keep it anywhere, heap
// blocks in the arena included.
//
// A buffer holds display type 5 pixels: colour indices 0..15, two a byte (the left one in the
// high nibble), each row starting on a byte, rows top to bottom.

#include <cstdint>
#include <optional>

namespace picture {

struct KitBuffer {
  uint8_t bytes[128];
};

enum class Place : uint8_t {
  kMemory = 0,  // a DOS memory block in conventional memory
  kEms = 1,     // pages of an EMS handle
  kDisk = 2,    // a swap file of the disk swap
};

struct BufferDescriptor {
  uint32_t magic;
  Place place;
  uint8_t type;
  uint16_t width, height;
  uint16_t stride;  // bytes a row
  uint32_t size;    // stride * height
  uint16_t segment;     // memory: the DOS block
  uint16_t emsHandle;   // EMS
  uint32_t swapSerial;  // disk: the swap file, as the kit numbered it
};
static_assert(sizeof(BufferDescriptor) <= sizeof(KitBuffer));

constexpr uint32_t kBufferMagic = 0x4655424B;  // "KBUF"

// A descriptor of a width x height buffer at the place; the rest is filled in by its creation.
BufferDescriptor NewDescriptor(Place place, uint8_t type, uint16_t width, uint16_t height);
void StoreDescriptor(KitBuffer& buffer, const BufferDescriptor& d);
// The descriptor the kit stored, if the bytes hold one that is consistent.
std::optional<BufferDescriptor> LoadDescriptor(const KitBuffer& buffer);
void ForgetDescriptor(KitBuffer& buffer);

}  // namespace picture
