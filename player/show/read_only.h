#pragma once
// The player never writes its film or frame files: they are opened read-only, so that a
// write-protected film plays.

#include <cstdint>

#include "platform/rtl/files.h"

namespace player {

// The run time's file mode is 0 (read) while the scope lasts.
class ReadOnlyFileMode {
 public:
  ReadOnlyFileMode() : saved_(rtl::FileMode) { rtl::FileMode = 0; }
  ~ReadOnlyFileMode() { rtl::FileMode = saved_; }
  ReadOnlyFileMode(const ReadOnlyFileMode&) = delete;
  ReadOnlyFileMode& operator=(const ReadOnlyFileMode&) = delete;

 private:
  uint8_t saved_;
};

}  // namespace player
