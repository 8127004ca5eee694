#pragma once
// Every picture the exercise programs open, by file name, and its PCX form.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/expics/canvas.h"

namespace expics {

struct NamedPicture {
  std::string name;
  Canvas picture;
};

std::vector<NamedPicture> AllPictures();

// 4 planes of 1 bit in the EGA's standard colours.
std::vector<uint8_t> EncodePicture(const Canvas& c);

}  // namespace expics
