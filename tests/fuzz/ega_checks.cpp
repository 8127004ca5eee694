/*
 * Finds pixels that drawing changed outside an allowed rectangle. TakePlanes copies the planes
 * before the drawing; CheckDrawnInside later has ChangedOutside compare that copy with the live
 * planes and fails the input at the first difference outside.
 */
#include "tests/fuzz/ega_checks.h"

#include "platform/pc/machine.h"
#include "tests/fuzz/fuzz_folder.h"

namespace fuzz {
namespace {

constexpr int kBytesPerRow = 80, kRows = 350;
// A page shows 80 * 350 = 28000 bytes of its 32768; the rest is copied but not compared.
constexpr uint32_t kPageBytes = 0x8000;

// The bits of a byte of row y, columns 8 * column .. 8 * column + 7, that lie outside r.
uint8_t OutsideBits(const PixelRect& r, int column, int y) {
  if (y < r.y1 || y > r.y2) return 0xFF;
  uint8_t bits = 0;
  for (int i = 0; i < 8; ++i) {
    const int x = column * 8 + i;
    // The highest bit is the leftmost pixel: with x1 = 10, column 1 covers x 8 to 15 and gives
    // 0xC0 for x 8 and 9.
    if (x < r.x1 || x > r.x2) bits |= uint8_t(0x80 >> i);
  }
  return bits;
}

}  // namespace

Planes TakePlanes() {
  Planes p;
  const pc::EgaState& ega = pc::M().Shared().ega;
  for (int plane = 0; plane < 4; ++plane) p.bytes[plane].assign(ega.planes[plane], ega.planes[plane] + 2 * kPageBytes);
  return p;
}

std::optional<std::string> ChangedOutside(const Planes& before, int page, const PixelRect& allowed) {
  const pc::EgaState& ega = pc::M().Shared().ega;
  for (int y = 0; y < kRows; ++y)
    for (int column = 0; column < kBytesPerRow; ++column) {
      const uint32_t at = uint32_t(page) * kPageBytes + uint32_t(y * kBytesPerRow + column);
      bool same = true;
      for (int plane = 0; plane < 4; ++plane) same &= ega.planes[plane][at] == before.bytes[plane][at];
      if (same) continue;
      const uint8_t outside = OutsideBits(allowed, column, y);
      for (int plane = 0; plane < 4; ++plane) {
        const uint8_t changed = uint8_t((ega.planes[plane][at] ^ before.bytes[plane][at]) & outside);
        if (!changed) continue;
        // A bit is set in changed, so the search ends within the byte.
        int bit = 0;
        while (!(changed & (0x80 >> bit))) ++bit;
        return std::to_string(column * 8 + bit) + ", " + std::to_string(y);
      }
    }
  return std::nullopt;
}

void CheckDrawnInside(const Planes& before, int page, const PixelRect& allowed, const char* what) {
  if (const auto pixel = ChangedOutside(before, page, allowed))
    Fail(std::string(what) + ": pixel " + *pixel + " of page " + std::to_string(page) + " changed");
}

}  // namespace fuzz
