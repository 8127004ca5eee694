/*
 * Turns rows of colour indices into the planes' bit layout and writes them into the EGA state.
 * DrawPicture clips the picture, takes its rows from the decoder in order and hands the visible
 * part of each to PutScreenRow, which does no clipping itself.
 */
#include "platform/picture/screen.h"

#include <algorithm>
#include <vector>

#include "platform/picture/results.h"

namespace picture {

namespace {

// The four plane bytes of eight pixels: bit p of each colour, the first pixel in the top bit.
void PlaneBytes(const uint8_t* colours, uint8_t (&bits)[4]) {
  uint64_t eight = 0;
  for (int j = 0; j < 8; ++j) eight |= uint64_t(colours[j]) << (8 * j);
  // Pixel j sits in byte j. After the mask its bit p is at 8j, and the multiplication brings it to
  // bit 63 - j without carries, so pixel 0 becomes 80h of the top byte.
  for (int p = 0; p < 4; ++p)
    bits[p] = uint8_t((((eight >> p) & 0x0101010101010101ull) * 0x8040201008040201ull) >> 56);
}

}  // namespace

void PutScreenRow(pc::EgaState& ega, uint16_t pageOffset, int x, int y, const uint8_t* colours, int n) {
  const uint32_t row = pageOffset + uint32_t(y) * ega::kBytesPerRow;
  const auto put = [&](int column, uint8_t mask, const uint8_t (&bits)[4]) {
    const uint16_t offset = uint16_t(row + uint32_t(column));
    for (int p = 0; p < 4; ++p) ega.planes[p][offset] = uint8_t((ega.planes[p][offset] & ~mask) | (bits[p] & mask));
  };
  int i = 0;
  // With x = 5 and n = 14 this writes pixels 5..7 under mask 07h, then one whole byte, then three
  // pixels under mask E0h; the masks preserve the neighbouring pixels.
  while (i < n) {
    const int column = (x + i) / 8;
    uint8_t bits[4] = {0, 0, 0, 0};
    if ((x + i) % 8 == 0 && n - i >= 8) {  // a whole byte
      PlaneBytes(colours + i, bits);
      put(column, 0xFF, bits);
      i += 8;
      continue;
    }
    uint8_t mask = 0;
    for (; i < n && (x + i) / 8 == column; ++i) {
      const uint8_t bit = uint8_t(0x80 >> ((x + i) % 8));
      mask |= bit;
      for (int p = 0; p < 4; ++p)
        if (colours[i] & (1 << p)) bits[p] |= bit;
    }
    put(column, mask, bits);
  }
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
