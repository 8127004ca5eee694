/*
 * Captures, draws and reads planar images, and keeps one shared buffer on the run time's heap for
 * them. An image is two words, width - 1 and height - 1, followed by its rows, each stored as four
 * plane rows one after another. The buffer is allocated first, then filled by GetImageClipped and
 * drawn from; a new allocation frees the old one.
 */
#include "player/drawing/frame_images.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/rtl/heap.h"
#include "player/show/error_box.h"

namespace player {

namespace {

constexpr int kHeaderBytes = 4;
constexpr int kPlanes = 4;
constexpr uint16_t kOnePixelImage = kHeaderBytes + kPlanes;
constexpr int64_t kHeapReserve = 300;
constexpr const char* kTooLarge = "Слишком большой кусок !";

int RowPlaneBytes(int width) { return (width - 1) / 8 + 1; }
int ImageWord(const uint8_t* p) { return int16_t(p[0] | p[1] << 8); }
void PutImageWord(uint8_t* p, int value) {
  p[0] = uint8_t(value);
  p[1] = uint8_t(value >> 8);
}

struct ViewportSize {
  int width, height;  // x2 - x1 and y2 - y1 of the viewport
};
// These are the greatest coordinates inside the viewport, not pixel counts: 0 to 639 gives 639, so
// only x > width is outside.
ViewportSize Viewport() {
  const graph::ViewSettings v = graph::GetViewSettings();
  return {v.x2 - v.x1, v.y2 - v.y1};
}

struct ImageBuffer {
  pc::FarPtr block = 0;
  uint16_t size = 0;
};
ImageBuffer Buffer;

// Size 0 stands for no buffer; the null returned then makes GetImageClipped give up.
uint8_t* BufferBytes() { return Buffer.size == 0 ? nullptr : rtl::HeapBytes(Buffer.block, Buffer.size); }

}  // namespace

void DrawPlanarImage(int16_t x, int16_t y, const uint8_t* image, uint16_t mode) {
  const int width = ImageWord(image) + 1, height = ImageWord(image + 2) + 1;
  const ViewportSize view = Viewport();
  if (width <= 0 || height <= 0) return;
  if (x + width - 1 < 0 || y + height - 1 < 0 || x > view.width || y > view.height) return;
  // The left side is cut in whole bytes, so plane rows can be copied without shifting bits. At x =
  // -3, 8 columns are skipped and drawing starts at column 5; an image 8 wide has nothing left and
  // is dropped below.
  const int skippedColumns = x < 0 ? (-x / 8 + 1) * 8 : 0;
  const int skippedRows = y < 0 ? -y : 0;
  const int lastColumn = std::min(view.width - x, width - 1);
  const int lastRow = std::min(view.height - y, height - 1);
  if (skippedColumns > lastColumn) return;

  const int rowWidth = lastColumn - skippedColumns + 1;
  const int sourceBytes = RowPlaneBytes(width), rowBytes = RowPlaneBytes(rowWidth);
  // Each visible row is rebuilt as an image one row high and of the clipped width, so PutImage
  // never gets a part outside the viewport.
  std::vector<uint8_t> row(size_t(kHeaderBytes + kPlanes * rowBytes));
  PutImageWord(row.data(), rowWidth - 1);
  PutImageWord(row.data() + 2, 0);
  for (int r = skippedRows; r <= lastRow; ++r) {
    const uint8_t* source = image + kHeaderBytes + size_t(r) * kPlanes * size_t(sourceBytes) + skippedColumns / 8;
    for (int plane = 0; plane < kPlanes; ++plane)
      std::memcpy(row.data() + kHeaderBytes + plane * rowBytes, source + plane * sourceBytes, size_t(rowBytes));
    graph::PutImage(x + skippedColumns, y + r, row.data(), mode);
  }
}

uint16_t ImagePixel(const uint8_t* image, int column, int row) {
  const int width = ImageWord(image) + 1, height = ImageWord(image + 2) + 1;
  if (column < 0 || column >= width || row < 0 || row >= height) return 0;
  const int rowBytes = RowPlaneBytes(width);
  const uint8_t* bytes = image + kHeaderBytes + size_t(row) * kPlanes * size_t(rowBytes) + column / 8;
  // The leftmost pixel is bit 7: column 10 is in byte 1 under mask 0x20. Plane n gives bit n of
  // the colour.
  const uint8_t mask = uint8_t(0x80 >> column % 8);
  uint16_t colour = 0;
  for (int plane = 0; plane < kPlanes; ++plane)
    if (bytes[plane * rowBytes] & mask) colour |= uint16_t(1 << plane);
  return colour;
}

bool AllocImageBuffer(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  FreeImageBuffer();
  const uint16_t size = graph::ImageSize(x1, y1, x2, y2);
  // The reserve is subtracted in 64 bits, so with less than 300 bytes free the limit goes negative
  // and refuses the request instead of wrapping.
  if (size == 0 || size > int64_t(rtl::MaxAvail()) - kHeapReserve) {
    ShowErrorBox(pc::Utf8ToCp866(kTooLarge));
    return false;
  }
  Buffer = {rtl::GetMem(size), size};
  return true;
}

void FreeImageBuffer() {
  if (Buffer.size != 0) rtl::FreeMem(Buffer.block, Buffer.size);
  Buffer = {};
}

const uint8_t* ImageBufferBytes() { return BufferBytes(); }

graph::Point GetImageClipped(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  return GetImageClipped(x1, y1, x2, y2, BufferBytes(), Buffer.size);
}

graph::Point GetImageClipped(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image, uint16_t capacity) {
  if (image == nullptr || capacity < kOnePixelImage) return {0, 0};
  // One pixel is captured first, so the buffer holds a valid small image even when a return below
  // leaves the rectangle uncaptured.
  graph::GetImage(0, 0, 0, 0, image);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const ViewportSize view = Viewport();
  if (x1 > view.width || y1 > view.height || x1 + x2 < 0 || y1 + y2 < 0) return {0, 0};
  x1 = std::max<int16_t>(x1, 0);
  y1 = std::max<int16_t>(y1, 0);
  // Left and top are clipped to 0, but a rectangle past the right or bottom edge is not captured
  // at all.
  if (x2 > view.width || y2 > view.height) return {0, 0};
  const uint16_t size = graph::ImageSize(x1, y1, x2, y2);
  if (size == 0 || size > capacity) return {0, 0};  // not the rectangle the buffer was made for
  graph::GetImage(x1, y1, x2, y2, image);
  return {x1, y1};
}

}  // namespace player
