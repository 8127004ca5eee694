#pragma once
// Images in the graphics library's layout (int16 width - 1, int16 height - 1, then each row as
// planes 0..3 of (width + 7) div 8 bytes, bit 7 leftmost), drawn with clipping, and the one image
// buffer of the region routines, which lives on the heap between AllocImageBuffer and
// FreeImageBuffer. Coordinates are relative to the current viewport.

#include <cstdint>

#include "platform/graph/graph.h"

namespace player {

// The image with its top-left corner at (x, y), row by row, clipped to the viewport in the put
// mode (0 copy, 1 XOR, 2 OR, 3 AND, 4 NOT). Left of the viewport it is clipped in whole bytes:
// from x < 0 the first ((-x) div 8 + 1) * 8 columns are left out.
void DrawPlanarImage(int16_t x, int16_t y, const uint8_t* image, uint16_t mode);

// The colour of pixel (column, row) of the image; 0 outside it.
uint16_t ImagePixel(const uint8_t* image, int column, int row);

// Reserves the buffer for the rectangle's image. An image of 64 KB or more, or one larger than
// the largest free heap block less 300 bytes, shows "Слишком большой кусок !" and gives false;
// no buffer is held then.
bool AllocImageBuffer(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void FreeImageBuffer();
// The image held by the buffer; nullptr when none is reserved.
const uint8_t* ImageBufferBytes();

// Captures the rectangle into the buffer: the 1x1 image at (0, 0) first, then, with the corners
// ordered and x1, y1 clamped to 0, the rectangle itself when it lies within the viewport. Gives
// the top-left corner of what the buffer holds. Nothing without a buffer.
graph::Point GetImageClipped(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The same into an image buffer of capacity bytes of one's own.
graph::Point GetImageClipped(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image, uint16_t capacity);

}  // namespace player
