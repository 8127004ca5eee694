#pragma once
// Where the decoder reads a picture's bytes from: a file through DOS, or memory.

#include <cstdint>
#include <optional>

namespace picture {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The size in bytes; nothing when it cannot be found.
  virtual std::optional<uint32_t> Size() = 0;
  // Reads up to n bytes at offset into dst: how many were read (fewer only at the end), nothing
  // on an error.
  virtual std::optional<uint32_t> ReadAt(uint32_t offset, uint8_t* dst, uint32_t n) = 0;
};

}  // namespace picture
