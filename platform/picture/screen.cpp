#include "platform/picture/screen.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/picture/results.h"

namespace picture {

namespace {

// The four plane bytes of eight pixels: bit p of each colour, the first pixel in the top bit.
void PlaneBytes(const uint8_t* colours, uint8_t (&bits)[4]) {
  uint64_t eight = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&eight, colours, 8);
  } else {
    for (int j = 0; j < 8; ++j) eight |= uint64_t(colours[j]) << (8 * j);
  }
  for (int p = 0; p < 4; ++p)
    bits[p] = uint8_t((((eight >> p) & 0x0101010101010101ull) * 0x8040201008040201ull) >> 56);
}

}  // namespace

void PutScreenRow(pc::EgaState& ega, uint16_t pageOffset, int x, int y, const uint8_t* colours, int n) {
  if (n <= 0) return;
  // On the screen a row's bytes lie within the planes: offsets need no wrapping.
  const uint32_t row = pageOffset + uint32_t(y) * ega::kBytesPerRow;
  uint8_t* const planes[4] = {ega.planes[0] + row, ega.planes[1] + row, ega.planes[2] + row, ega.planes[3] + row};
  int i = 0;
  // The pixels from i on that share its byte: the pixels around them keep their colours.
  const auto putPart = [&] {
    const int column = (x + i) / 8;
    uint8_t bits[4] = {0, 0, 0, 0};
    uint8_t mask = 0;
    for (; i < n && (x + i) / 8 == column; ++i) {
      const uint8_t bit = uint8_t(0x80 >> ((x + i) % 8));
      mask |= bit;
      for (int p = 0; p < 4; ++p)
        if (colours[i] & (1 << p)) bits[p] |= bit;
    }
    for (int p = 0; p < 4; ++p) planes[p][column] = uint8_t((planes[p][column] & ~mask) | (bits[p] & mask));
  };
  if (x % 8 != 0 || n < 8) putPart();
  for (; n - i >= 8; i += 8) {  // whole bytes
    uint8_t bits[4];
    PlaneBytes(colours + i, bits);
    const int column = (x + i) / 8;
    for (int p = 0; p < 4; ++p) planes[p][column] = bits[p];
  }
  if (i < n) putPart();
}

int16_t DrawPicture(PcxDecoder& decoder, pc::EgaState& ega, uint16_t pageOffset, int x, int y) {
  const int64_t left = std::max<int64_t>(x, 0), right = std::min<int64_t>(int64_t(x) + decoder.Width(), ega::kWidth);
  const int64_t bottom = std::min<int64_t>(int64_t(y) + decoder.Height(), ega::kHeight);
  if (left >= right || std::max<int64_t>(y, 0) >= bottom) return kKitOk;  // nothing of it on the screen
  std::vector<uint8_t> colours(decoder.Width());
  int16_t result = kKitOk;
  // Rows above the screen are decoded and dropped to reach the visible ones: y = -3 discards
  // three. An error ends the loop, and rows already drawn stay.
  for (int64_t screenY = y; screenY < bottom && result == kKitOk; ++screenY) {
    result = decoder.NextRow(colours.data());
    if (result == kKitOk && screenY >= 0)
      PutScreenRow(ega, pageOffset, int(left), int(screenY), colours.data() + (left - x), int(right - left));
  }
  ++ega.generation;
  return result;
}

}  // namespace picture
