#pragma once
// The kit's disk swap. While it is active, buffers can lie on disk, each in a swap file of its
// own in the swap's directory: created exclusively (DOS 5Bh, which never goes through a symbolic
// link; the next name is drawn when one exists) and kept open from its creation on. Its name is
// deleted at once: the open handle keeps the file until its buffer is freed or the swap ends,
// and nothing stays on the disk however the program ends, even killed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace picture {

class DiskSwap {
 public:
  bool Active() const { return active_; }
  // "" is the current directory of the current drive.
  void Start(std::string_view directory);
  // A swap file for a buffer of size bytes; its serial, or a negative KitResult.
  int64_t Create(uint32_t size);
  std::optional<uint16_t> HandleOf(uint32_t serial) const;
  // Closes and deletes the file; nothing for a serial the swap does not hold.
  void Free(uint32_t serial);
  // Every file goes; the swap is no longer active.
  void End();

 private:
  struct SwapFile {
    uint32_t serial;
    std::string name;  // empty once deleted
    uint16_t handle;
  };
  std::string NextName();
  uint8_t Drive() const;

  bool active_ = false;
  std::string directory_;
  std::vector<SwapFile> files_;
  uint32_t nextSerial_ = 1;
  uint32_t nextName_ = 0;
};

}  // namespace picture
