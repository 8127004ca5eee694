/*
 * Keeps one heap block per element and uses a non-zero size as the sign that it holds an image.
 * Capture must come before PutXor or Move, and FreeAll before a new Capture of the same element.
 */
#include "exercises/frame/element_images.h"

#include <stdexcept>

#include "platform/graph/graph.h"
#include "platform/rtl/heap.h"

namespace exercise {

ElementImages::ElementImages(int most) : images_(size_t(most)) {}

size_t ElementImages::Index(int k) const {
  if (k < 1 || size_t(k) > images_.size()) throw std::logic_error("no such movable element");
  return size_t(k) - 1;
}

void ElementImages::Capture(int k, int16_t x, int16_t y, int16_t w1, int16_t w2) {
  Image& image = images_[Index(k)];
  if (image.size) throw std::logic_error("a movable element captured twice");
  const uint32_t size = graph::ImageSize(0, 0, w1, w2);
  if (!size) throw std::logic_error("a movable element too large for an image");
  image.block = rtl::GetMem(size);
  image.size = size;
  // Both corners are included, so w1 = w2 = 3 saves 4 x 4 pixels.
  graph::GetImage(x, y, x + w1, y + w2, rtl::HeapBytes(image.block, size));
}

void ElementImages::PutXor(int k, int16_t x, int16_t y) const {
  const Image& image = images_[Index(k)];
  if (!image.size) throw std::logic_error("a movable element put before its capture");
  graph::PutImage(x, y, rtl::HeapBytes(image.block, image.size), graph::kXorPut);
}

void ElementImages::Move(int k, int16_t& cornerX, int16_t& cornerY, int16_t x, int16_t y) const {
  // A second XOR at the same place restores the background, so the corner must still be where the
  // image was last drawn.
  PutXor(k, cornerX, cornerY);
  cornerX = x;
  cornerY = y;
  PutXor(k, cornerX, cornerY);
}

void ElementImages::FreeAll() {
  for (Image& image : images_) {
    if (image.size) rtl::FreeMem(image.block, image.size);
    // Size 0 lets the next build capture this element again.
    image = Image{};
  }
}

}  // namespace exercise
