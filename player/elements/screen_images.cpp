#include "player/elements/screen_images.h"

#include "platform/graph/graph.h"
#include "player/drawing/frame_images.h"

namespace player {

namespace {

constexpr size_t kHeaderBytes = 4;
constexpr int kPlanes = 4;

int ImageWord(const uint8_t* p) { return int16_t(p[0] | p[1] << 8); }

}  // namespace

ScreenImage::ScreenImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2) : ScreenImage(x1, y1, x2, y2, graph::kCopyPut) {}

ScreenImage::ScreenImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t putMode)
    : size_(graph::ImageSize(x1, y1, x2, y2)),
      width_(int16_t(x2 - x1)),
      height_(int16_t(y2 - y1)),
      image_(size_),
      putMode_(putMode) {
  GetImageClipped(x1, y1, x2, y2, image_.data(), size_);
}

void ScreenImage::ShowAt0(int16_t x, int16_t y) { DrawPlanarImage(x, y, Image(), putMode_); }
void ScreenImage::ShowAt1(int16_t x, int16_t y) { DrawPlanarImage(x, y, Image(), putMode_); }

XorScreenImage::XorScreenImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
    : ScreenImage(x1, y1, x2, y2, graph::kXorPut) {}
void XorScreenImage::ViewPage(uint16_t page) { graph::SetVisualPage(page); }
void XorScreenImage::DrawPage(uint16_t page) { graph::SetActivePage(page); }

MaskedSprite::MaskedSprite(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
    : XorScreenImage(x1, y1, x2, y2), background0_(NewBuffer()), background1_(NewBuffer()), mask_(image_) {
  // The mask starts as a copy of the image, so it already has the header and layout it needs; only
  // the plane bytes change.
  ComputeSpriteMask(mask_.data(), mask_.size());
}

void MaskedSprite::Show(std::vector<uint8_t>& background, int16_t x, int16_t y) {
  // The background must be saved before the puts, or hiding would bring back the sprite itself.
  // The corners are inclusive: a capture of columns 10 to 25 has width_ 15, and at x = 100 it
  // covers 100 to 115, so it fits a buffer of size_ bytes.
  GetImageClipped(x, y, int16_t(x + width_), int16_t(y + height_), background.data(), size_);
  // Over background colour 3, an image pixel of colour 5 has mask 0: 3 AND 0 = 0, then 0 XOR 5 =
  // 5. A pixel of colour 0 has mask 15 and leaves the 3.
  DrawPlanarImage(x, y, mask_.data(), graph::kAndPut);
  DrawPlanarImage(x, y, Image(), graph::kXorPut);
}

void MaskedSprite::HideAt0(int16_t x, int16_t y) { DrawPlanarImage(x, y, background0_.data(), graph::kCopyPut); }
void MaskedSprite::HideAt1(int16_t x, int16_t y) { DrawPlanarImage(x, y, background1_.data(), graph::kCopyPut); }

void ComputeSpriteMask(uint8_t* mask, size_t size) {
  if (size < kHeaderBytes) return;
  // The header holds width and height less one: a first word of 15 means 16 columns, 2 bytes for
  // each plane and 8 for each row.
  const size_t width = size_t(ImageWord(mask) + 1), rows = size_t(ImageWord(mask + 2) + 1);
  const size_t rowBytes = (width + 7) / 8;
  for (size_t row = 0; row < rows; ++row) {
    uint8_t* planes = mask + kHeaderBytes + row * kPlanes * rowBytes;
    if (planes + kPlanes * rowBytes > mask + size) return;  // a header larger than the buffer
    for (size_t j = 0; j < rowBytes; ++j) {
      // A pixel has colour 0 only when its bit is clear in all four planes, so they are combined
      // before any is overwritten.
      uint8_t any = 0;
      for (int p = 0; p < kPlanes; ++p) any |= planes[p * rowBytes + j];
      for (int p = 0; p < kPlanes; ++p) planes[p * rowBytes + j] = uint8_t(~any);
    }
  }
}

std::unique_ptr<ScreenImage> NewScreenImage(int16_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Size 0 is refused before a constructor can capture into an empty buffer.
  if (graph::ImageSize(x1, y1, x2, y2) == 0) return nullptr;
  switch (kind) {
    case 0: return std::make_unique<ScreenImage>(x1, y1, x2, y2);
    case 1: return std::make_unique<XorScreenImage>(x1, y1, x2, y2);
    case 2: return std::make_unique<OrScreenImage>(x1, y1, x2, y2);
    case 3: return std::make_unique<AndScreenImage>(x1, y1, x2, y2);
    case 4: return std::make_unique<NotScreenImage>(x1, y1, x2, y2);
    case 5: return std::make_unique<MaskedSprite>(x1, y1, x2, y2);
    default: return nullptr;
  }
}

}  // namespace player
