#pragma once
// The captured images of an exercise's movable elements, numbered from 1: program data outside
// the variable block, one block of the run time's heap each, taken from the screen once per
// build and put back with XOR wherever the element moves.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pc/far_ptr.h"

namespace exercise {

class ElementImages {
 public:
  // Room for the elements 1..most.
  explicit ElementImages(int most);

  // A new heap block of ImageSize(0, 0, w1, w2) bytes for element k, holding the screen's
  // rectangle (x, y)..(x + w1, y + w2). No heap left is run-time error 203.
  void Capture(int k, int16_t x, int16_t y, int16_t w1, int16_t w2);
  // Element k's image put at (x, y) with XOR.
  void PutXor(int k, int16_t x, int16_t y) const;
  // Element k taken off its corner and put at (x, y), the corner following it.
  void Move(int k, int16_t& cornerX, int16_t& cornerY, int16_t x, int16_t y) const;
  // Every captured image goes back to the heap, each with the size it was taken with.
  void FreeAll();

 private:
  struct Image {
    pc::FarPtr block{};
    uint32_t size = 0;
  };
  size_t Index(int k) const;

  std::vector<Image> images_;
};

}  // namespace exercise
