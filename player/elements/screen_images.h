#pragma once
// Screen images: a rectangle of the screen captured into memory and put again at other places,
// each kind with its own put mode. The moving kinds (XOR and the masked sprite) draw and show the
// EGA page they are told; the others stamp the image on the drawing page in force.
//
// Coordinates are those of the current viewport; every put is clipped to it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graph/graph.h"

namespace player {

class ScreenImage {
 public:
  // The image of the rectangle (x1, y1)-(x2, y2), captured with GetImageClipped.
  ScreenImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  virtual ~ScreenImage() = default;

  virtual void ShowAt0(int16_t x, int16_t y);
  virtual void ShowAt1(int16_t x, int16_t y);
  virtual void HideAt0(int16_t, int16_t) {}
  virtual void HideAt1(int16_t, int16_t) {}
  virtual void ViewPage(uint16_t) {}
  virtual void DrawPage(uint16_t) {}

  const uint8_t* Image() const { return image_.data(); }

 protected:
  ScreenImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t putMode);
  std::vector<uint8_t> NewBuffer() const { return std::vector<uint8_t>(size_); }

  uint16_t size_;         // bytes of one image buffer
  int16_t width_, height_;  // x2 - x1 and y2 - y1 of the capture
  std::vector<uint8_t> image_;

 private:
  uint16_t putMode_;
};

class XorScreenImage : public ScreenImage {
 public:
  XorScreenImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  // A second XOR put restores what was under the image.
  void HideAt0(int16_t x, int16_t y) override { ScreenImage::ShowAt0(x, y); }
  void HideAt1(int16_t x, int16_t y) override { ScreenImage::ShowAt1(x, y); }
  void ViewPage(uint16_t page) override;
  void DrawPage(uint16_t page) override;
};

// The kinds that stamp the image combined with what is there.
template <uint16_t PutMode>
class CombinedScreenImage : public ScreenImage {
 public:
  CombinedScreenImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2) : ScreenImage(x1, y1, x2, y2, PutMode) {}
};
using OrScreenImage = CombinedScreenImage<graph::kOrPut>;
using AndScreenImage = CombinedScreenImage<graph::kAndPut>;
using NotScreenImage = CombinedScreenImage<graph::kNotPut>;

// Colour 0 of the image is transparent: each page keeps the background under the sprite's last
// place and puts it back when the sprite moves on.
class MaskedSprite : public XorScreenImage {
 public:
  MaskedSprite(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void ShowAt0(int16_t x, int16_t y) override { Show(background0_, x, y); }
  void ShowAt1(int16_t x, int16_t y) override { Show(background1_, x, y); }
  void HideAt0(int16_t x, int16_t y) override;
  void HideAt1(int16_t x, int16_t y) override;

 private:
  void Show(std::vector<uint8_t>& background, int16_t x, int16_t y);

  std::vector<uint8_t> background0_, background1_, mask_;
};

// Where the image has colour 0 the mask is all ones in the four planes, elsewhere zero; the
// buffer (in the graphics library's image layout, of size bytes) keeps its header.
void ComputeSpriteMask(uint8_t* mask, size_t size);

// The image of the kind (0 copy, 1 XOR, 2 OR, 3 AND, 4 NOT, 5 masked sprite) of the rectangle;
// none for another kind, nor for a rectangle whose image the library cannot size (64 KB or
// more).
std::unique_ptr<ScreenImage> NewScreenImage(int16_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace player
