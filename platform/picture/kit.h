#pragma once
// The picture kit: PCX pictures loaded into buffers in conventional memory, EMS or a disk swap
// file, cut, scaled and shown on the EGA 640 x 350 16-colour screen.
//
// Every operation is a poll point and answers 0 for success or a negative KitResult. Names are
// DOS names (CP866), taken whole; picture files are opened read-only. Pictures are version 5 PCX
// files of 4 planes of 1 bit, 1 plane of 1 bit or 1 plane of 8 bits; each palette entry is shown
// as the nearest of the 16 default EGA colours, whatever the palette registers hold, and the
// registers are never changed (colours.h). A damaged picture ends what is being read with
// kKitBadPicture; nothing is read or written outside a buffer.
//
// Buffers: conventional memory is a DOS memory block (INT 21h 48h/49h), EMS the pages of a handle
// (INT 67h), disk a swap file (see disk_swap.h). A new buffer holds colour 0.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/picture/buffer_descriptor.h"
#include "platform/picture/pcx_header.h"
#include "platform/picture/results.h"

namespace picture {

// The kit as at the program's start: display type 5 (the EGA found), no disk swap. It chains the
// kit's exit procedure, which deletes the swap files left when the program ends.
int16_t KitInit();
// The kit drives display type 5 only; other types answer kKitUnsupported.
int16_t KitSetDisplayType(int16_t type);
int16_t KitReadPcxHeader(std::string_view fileName, PcxHeader& header);
// The display type the picture was made for (display_types.h).
int16_t KitFileDisplayType(std::string_view fileName);
// 0 for the types this EGA can show (0..5).
int16_t KitCheckDisplayType(int16_t type);
int16_t KitDisplayTypeFromFormat(int16_t planes, int16_t bitsPerPixel);

// place 0 conventional memory, 1 EMS, 2 disk (the disk swap must be active); type 5.
int16_t KitCreateBuffer(int16_t place, KitBuffer& buffer, int16_t type, int16_t width, int16_t height);
int16_t KitFreeBuffer(KitBuffer& buffer);
int16_t KitEmsPresent();
int16_t KitDiskSwapActive();
// path: the swap files' directory, "" for the current one. The second argument is not used.
int16_t KitStartDiskSwap(std::string_view path, int16_t);
// Deletes every swap file still there; the descriptors of their buffers are dead.
int16_t KitEndDiskSwap(int16_t);

// Decodes the picture into the buffer with its top-left at (x, y) of the buffer; what does not
// fit is left out.
int16_t KitLoadPcx(std::string_view fileName, KitBuffer& buffer, int16_t x, int16_t y);
// Copies source's rectangle (x1, y1)..(x2, y2), inclusive, to target at (x, y); what lies
// beyond either buffer is left out. Mode 0 (replace) only.
int16_t KitCopyRegion(const KitBuffer& source, int16_t x1, int16_t y1, int16_t x2, int16_t y2, KitBuffer& target,
                      int16_t x, int16_t y, int16_t mode);
// Resizes the whole source to the target's size, nearest neighbour.
int16_t KitScaleBuffer(const KitBuffer& source, KitBuffer& target);
// Draws the buffer's pixels from (srcX, srcY) on at (dstX, dstY) of page 0 or 1, up to (x2, y2)
// inclusive, the buffer's end and the screen's edge, whichever comes first.
int16_t KitDisplayBuffer(const KitBuffer& buffer, int16_t srcX, int16_t srcY, int16_t dstX, int16_t dstY,
                         int16_t x2, int16_t y2, int16_t page);
// Draws the picture file with its top-left at (x, y), clipped at the screen's edges; mode is the
// page (0 or 1).
int16_t KitShowPcxFile(std::string_view fileName, int16_t x, int16_t y, int16_t mode);

// A picture decoded whole into the host's memory, with the colours a buffer of its size would
// hold after KitLoadPcx at (0, 0). KitDisplayDecoded shows it as KitDisplayBuffer shows such a
// buffer, for a caller that would only load the buffer to show it at once. Pictures of up to
// kMostDecodedPixels pixels are decoded so.
constexpr uint32_t kMostDecodedPixels = 4u * 640 * 350;
struct DecodedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> colours;  // row by row
};
// KitLoadPcx's result, or kKitNoMemory for a larger picture; the picture holds nothing unless
// it is kKitOk. The picture's memory serves again: a caller that keeps it allocates once.
int16_t KitDecodePcx(std::string_view fileName, DecodedPicture& picture);
int16_t KitDisplayDecoded(const DecodedPicture& picture, int16_t srcX, int16_t srcY, int16_t dstX, int16_t dstY,
                          int16_t x2, int16_t y2, int16_t page);

}  // namespace picture
