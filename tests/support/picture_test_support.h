#pragma once
// Helpers of the picture kit's tests: pictures in memory, a reader of the screen's pixels, and
// pictures as PPM for the independent encoder (tests/support/netpbm.h).

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/pc/state/ega_state.h"
#include "platform/picture/byte_source.h"
#include "platform/picture/colours.h"
#include "platform/picture/pcx_decoder.h"
#include "platform/picture/results.h"
#include "tools/pcx/pcx_writer.h"

namespace picture_test {

class MemorySource : public picture::ByteSource {
 public:
  explicit MemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::optional<uint32_t> Size() override { return uint32_t(bytes_.size()); }
  std::optional<uint32_t> ReadAt(uint32_t offset, uint8_t* dst, uint32_t n) override {
    if (offset >= bytes_.size()) return 0;
    const uint32_t k = std::min<uint32_t>(n, uint32_t(bytes_.size() - offset));
    std::copy_n(bytes_.begin() + offset, k, dst);
    return k;
  }

 private:
  std::vector<uint8_t> bytes_;
};

struct Decoded {
  int16_t result = picture::kKitOk;
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// Every line of the picture, or the first failure.
inline Decoded Decode(std::vector<uint8_t> file) {
  MemorySource source(std::move(file));
  picture::PcxDecoder decoder;
  Decoded d;
  d.result = decoder.Open(source);
  if (d.result != picture::kKitOk) return d;
  d.width = decoder.Width();
  d.height = decoder.Height();
  std::vector<uint8_t> row(d.width);
  for (uint32_t y = 0; y < d.height; ++y) {
    d.result = decoder.NextRow(row.data());
    if (d.result != picture::kKitOk) return d;
    d.pixels.insert(d.pixels.end(), row.begin(), row.end());
  }
  return d;
}

// Repeatable pseudo-random numbers.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed) {}
  uint32_t Next(uint32_t below) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 8) % below;
  }

 private:
  uint32_t state_;
};

inline pcx::Image RandomImage(int width, int height, uint32_t colours, uint32_t seed) {
  Random random(seed);
  pcx::Image image;
  image.width = width;
  image.height = height;
  for (int i = 0; i < width * height; ++i) image.pixels.push_back(uint8_t(random.Next(colours)));
  return image;
}

// The colour index of pixel (x, y) on the page at pageOffset.
inline uint8_t ScreenPixel(const pc::EgaState& ega, uint16_t pageOffset, int x, int y) {
  const uint16_t offset = uint16_t(pageOffset + y * 80 + x / 8);
  uint8_t c = 0;
  for (int p = 0; p < 4; ++p)
    if (ega.planes[p][offset] & (0x80 >> (x % 8))) c |= uint8_t(1 << p);
  return c;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The image as a binary PPM in the given palette's colours.
inline std::string AsPpm(const pcx::Image& image, const std::vector<picture::Rgb>& palette) {
  std::string ppm = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
  for (uint8_t p : image.pixels) ppm += {char(palette[p].r), char(palette[p].g), char(palette[p].b)};
  return ppm;
}

}  // namespace picture_test
