// Direct work on the planes: pixels, the page as a picture, the palette's colours, mode resets.

#include <array>
#include <cstring>

#include "platform/ega/ega.h"

namespace ega {
namespace {

bool OnScreen(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

// The page offset, 80 bytes for each row above and one byte for each eight pixels, wrapped to 16
// bits. The last pixel (639, 349) of the page at 8000h lies at 8000h + 27920 + 79 = ED5Fh.
uint16_t ByteOffset(uint16_t pageOffset, int x, int y) {
  return uint16_t(pageOffset + y * kBytesPerRow + (x >> 3));
}

// Each plane byte spread over eight bytes of a word, one per pixel, the leftmost pixel in the
// lowest byte: the four planes' spreads, shifted by their plane number, give eight colour indices.
constexpr std::array<uint64_t, 256> MakeSpread() {
  std::array<uint64_t, 256> t{};
  for (int b = 0; b < 256; ++b)
    for (int px = 0; px < 8; ++px)
      if (b & (0x80 >> px)) t[size_t(b)] |= uint64_t(1) << (8 * px);
  return t;
}
// 0x81, for example, spreads to 0x0100000000000001: the leftmost pixel in byte 0, the rightmost in
// byte 7.
constexpr std::array<uint64_t, 256> kSpread = MakeSpread();

// The caller's out must have room for all 224000 pixels, since nothing here checks its size.
template <class Pixel>
void Render(const pc::EgaState& s, uint16_t pageOffset, const Pixel (&colours)[16], Pixel* out) {
  for (int y = 0; y < kHeight; ++y) {
    for (int column = 0; column < kBytesPerRow; ++column) {
      const uint16_t at = ByteOffset(pageOffset, column * 8, y);
      // Each spread byte is 0 or 1, so a shift of at most 3 stays inside its own byte. With 80h in
      // planes 0 and 2 only, the lowest byte becomes 1 | 4 = 5, the leftmost pixel's index.
      const uint64_t indices = kSpread[s.planes[0][at]] | kSpread[s.planes[1][at]] << 1 |
                               kSpread[s.planes[2][at]] << 2 | kSpread[s.planes[3][at]] << 3;
      for (int px = 0; px < 8; ++px) out[px] = colours[(indices >> (8 * px)) & 0x0F];
      out += 8;
    }
  }
}

}  // namespace

uint16_t VisiblePageOffset(const pc::EgaState& s) { return uint16_t(s.crtc[0x0C] << 8 | s.crtc[0x0D]); }

uint8_t ReadPixel(const pc::EgaState& s, uint16_t pageOffset, int x, int y) {
  if (!OnScreen(x, y)) return 0;
  const uint16_t at = ByteOffset(pageOffset, x, y);
  // Bit 7 is the leftmost pixel: x = 10 gives shift 5, the same bit as the mask 20h in WritePixel.
  const int shift = 7 - (x & 7);
  uint8_t colour = 0;
  for (int p = 0; p < 4; ++p) colour |= uint8_t(((s.planes[p][at] >> shift) & 1) << p);
  return colour;
}

void WritePixel(pc::EgaState& s, uint16_t pageOffset, int x, int y, uint8_t colour) {
  if (!OnScreen(x, y)) return;
  const uint16_t at = ByteOffset(pageOffset, x, y);
  const uint8_t bit = uint8_t(0x80 >> (x & 7));
  for (int p = 0; p < 4; ++p) {
    // Planes whose colour bit is 0 are cleared, so nothing of the old colour remains. Bits of
    // colour above the low four are ignored.
    if ((colour >> p) & 1)
      s.planes[p][at] |= bit;
    else
      s.planes[p][at] &= uint8_t(~bit);
  }
  ++s.generation;
}

void RenderPage(const pc::EgaState& s, uint16_t pageOffset, uint8_t* out) {
  uint8_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = s.palette[i] & 0x3F;
  Render(s, pageOffset, colours, out);
}

void RenderPageArgb(const pc::EgaState& s, uint16_t pageOffset, uint32_t* out) {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = 0xFF000000u | EgaColourRgb(s.palette[i]);
  Render(s, pageOffset, colours, out);
}

// Bits 2, 1 and 0 add AAh to red, green and blue, bits 5, 4 and 3 add 55h. The default entry 14h
// has bits 4 and 2 set and gives AA5500h.
uint32_t EgaColourRgb(uint8_t egaColour) {
  auto channel = [egaColour](int primary, int secondary) {
    return uint32_t(((egaColour >> primary) & 1) * 0xAA + ((egaColour >> secondary) & 1) * 0x55);
  };
  return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

void ResetForMode(pc::EgaState& s, bool graphics, bool clearMemory) {
  if (clearMemory) std::memset(s.planes, 0, sizeof s.planes);
  std::memset(s.latch, 0, sizeof s.latch);
  const uint8_t seq[5] = {0x03, 0x01, 0x0F, 0x00, uint8_t(graphics ? 0x06 : 0x03)};
  std::memcpy(s.seq, seq, sizeof seq);
  s.seqIndex = 0;
  // Write mode 0, no set/reset, no rotation and a full bit mask, together with the map mask 0Fh
  // above: a processor write now stores its byte unchanged in all four planes.
  const uint8_t gc[9] = {0x00, 0x00, 0x00, 0x00, 0x00, uint8_t(graphics ? 0x00 : 0x10),
                         uint8_t(graphics ? 0x05 : 0x0E), uint8_t(graphics ? 0x0F : 0x00), 0xFF};
  std::memcpy(s.gc, gc, sizeof gc);
  s.gcIndex = 0;
  std::memcpy(s.palette, kDefaultPalette.data(), sizeof s.palette);
  s.attrMode = graphics ? 0x01 : 0x08;
  s.overscan = 0;
  s.attrIndex = 0x20;
  // The next write to port 3C0h is taken as an index, whatever half of a pair came before.
  s.attrFlipFlop = 0;
  std::memset(s.crtc, 0, sizeof s.crtc);
  s.crtcIndex = 0;
  ++s.generation;
}

}  // namespace ega
