// Images in caller memory: int16 width - 1, int16 height - 1, then each row as planes 0..3 of
// (width + 7) div 8 bytes, the leftmost pixel in the most significant bit.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graph/graph.h"
#include "platform/graph/state.h"

namespace graph {
namespace {

constexpr int kHeaderBytes = 4;

int RowPlaneBytes(int width) { return (width + 7) / 8; }

// Eight bits of a row of bytes (bit 0 of the row = the most significant bit of its first byte)
// from bit `first` on; bits outside the row read as 0.
uint8_t Bits8(const uint8_t* row, int rowBytes, int first) {
  const int byte = first >= 0 ? first / 8 : -((-first + 7) / 8);
  const int shift = first - byte * 8;
  const unsigned high = byte >= 0 && byte < rowBytes ? row[byte] : 0;
  const unsigned low = byte + 1 >= 0 && byte + 1 < rowBytes ? row[byte + 1] : 0;
  return uint8_t(((high << 8 | low) << shift) >> 8);
}

uint8_t Combine(uint8_t screen, uint8_t image, uint16_t mode) {
  switch (mode) {
    case kXorPut: return screen ^ image;
    case kOrPut: return screen | image;
    case kAndPut: return screen & image;
    case kNotPut: return uint8_t(~image);
    default: return image;
  }
}

int16_t ReadInt16(const uint8_t* p) { return int16_t(p[0] | p[1] << 8); }

void WriteInt16(uint8_t* p, int v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

}  // namespace

uint16_t ImageSize(int x1, int y1, int x2, int y2) {
  Enter();
  const long long width = std::abs(x2 - x1) + 1LL, height = std::abs(y2 - y1) + 1LL;
  const long long size = kHeaderBytes + height * 4 * ((width + 7) / 8);
  return size >= 0x10000 ? 0 : uint16_t(size);
}

void GetImage(int x1, int y1, int x2, int y2, void* image) {
  Enter();
  const int left = AbsX(std::min(x1, x2)), top = AbsY(std::min(y1, y2));
  const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  const int bytes = RowPlaneBytes(width);
  auto* out = static_cast<uint8_t*>(image);
  WriteInt16(out, width - 1);
  WriteInt16(out + 2, height - 1);
  out += kHeaderBytes;
  Surface page(Ega(), S().activePage);
  const uint8_t tailMask = uint8_t(0xFF << ((8 - width % 8) % 8));
  for (int row = 0; row < height; ++row) {
    const int y = top + row;
    for (int plane = 0; plane < 4; ++plane, out += bytes) {
      if (y < 0 || y >= kScreenHeight) {
        std::memset(out, 0, size_t(bytes));
        continue;
      }
      const uint8_t* screenRow = &page.PlaneByte(plane, y, 0);
      for (int j = 0; j < bytes; ++j) out[j] = Bits8(screenRow, kRowBytes, left + 8 * j);
      out[bytes - 1] &= tailMask;
    }
  }
}

void PutImage(int x, int y, const void* image, uint16_t mode) {
  Drawing d;
  const auto* in = static_cast<const uint8_t*>(image);
  const int width = ReadInt16(in) + 1, height = ReadInt16(in + 2) + 1;
  if (width <= 0 || height <= 0) return;
  const int bytes = RowPlaneBytes(width);
  in += kHeaderBytes;
  const Clip& a = d.Area();
  const int left = AbsX(x), top = AbsY(y);
  const int x1 = std::max(left, a.x1), x2 = std::min(left + width - 1, a.x2);
  if (x1 > x2) return;
  for (int row = std::max(0, a.y1 - top); row < height && top + row <= a.y2; ++row) {
    const int screenY = top + row;
    for (int plane = 0; plane < 4; ++plane) {
      const uint8_t* imageRow = in + (size_t(row) * 4 + size_t(plane)) * size_t(bytes);
      for (int column = x1 >> 3; column <= x2 >> 3; ++column) {
        // The screen pixels of this byte that the put reaches, and the image bits that fall on it.
        const int first = std::max(column * 8, x1), last = std::min(column * 8 + 7, x2);
        const uint8_t mask = uint8_t((0xFF >> (first & 7)) & (0xFF << (7 - (last & 7))));
        uint8_t& screen = d.Page().PlaneByte(plane, screenY, column);
        const uint8_t bits = Bits8(imageRow, bytes, column * 8 - left);
        screen = uint8_t((screen & ~mask) | (Combine(screen, bits, mode) & mask));
      }
    }
  }
}

}  // namespace graph
