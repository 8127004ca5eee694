#pragma once
// The screen the kit draws on: the EGA 640 x 350 16-colour mode, two pages in the four planes
// (page 0 at offset 0, page 1 at 8000h), 80 bytes a row, the leftmost pixel in the top bit. The
// kit writes the planes directly, as a display driver does, and leaves the registers alone.

#include <cstdint>

#include "platform/ega/ega.h"
#include "platform/pc/state/ega_state.h"
#include "platform/picture/pcx_decoder.h"

namespace picture {

// The planes' offset of page 0 or 1.
constexpr uint16_t PageOffset(int page) { return page ? ega::kPage1 : ega::kPage0; }

// Puts n colour indices at (x, y) of the page; the caller keeps them on the screen
// (0 <= x, x + n <= 640, 0 <= y < 350).
void PutScreenRow(pc::EgaState& ega, uint16_t pageOffset, int x, int y, const uint8_t* colours, int n);

// Decodes the picture onto the page with its top-left at (x, y), clipped at the screen's edges;
// lines below the screen are not decoded. A KitResult.
int16_t DrawPicture(PcxDecoder& decoder, pc::EgaState& ega, uint16_t pageOffset, int x, int y);

}  // namespace picture
