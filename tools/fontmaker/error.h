#pragma once
// The one failure of the font maker: input it cannot use, or a font that does not fit the file.

#include <stdexcept>

namespace fontmaker {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace fontmaker
