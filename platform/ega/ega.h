#pragma once
// The EGA adapter: four planes of 64 KB at A000:0000 behind the graphics controller, the
// sequencer's map mask, the read latches, the attribute controller's palette and the CRTC start
// address that chooses the visible page. Install maps the video memory and the ports 3C0h..3CFh,
// 3D4h/3D5h and 3DAh of the program's machine.
//
// Besides, plain helpers for platform code that works on the planes directly (the graphics
// library, the mouse driver's pointer, the BIOS's text in graphics mode, the host's renderer):
// they bypass the registers, leave them as they are and are not poll points. Every offset wraps
// at 16 bits, so nothing reaches outside the planes.

#include <array>
#include <cstdint>

#include "platform/pc/machine.h"
#include "platform/pc/state/ega_state.h"

namespace ega {

constexpr int kWidth = 640;
constexpr int kHeight = 350;
constexpr int kBytesPerRow = 80;
// Offsets of the two graphics pages in each plane: A000:0000 and A800:0000.
constexpr uint16_t kPage0 = 0x0000;
constexpr uint16_t kPage1 = 0x8000;
// The palette registers as a mode set leaves them: the 16 standard colours.
inline constexpr std::array<uint8_t, 16> kDefaultPalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                            0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

void Install(pc::Machine& m);

// What a processor read or write of A000:offset does: a read loads the four latches and answers
// per read mode (0: the plane of read map select; 1: colour compare); a write goes through write
// mode 0, 1 or 2, the bit mask and the map mask.
uint8_t ReadVideo(pc::EgaState& s, uint16_t offset);
void WriteVideo(pc::EgaState& s, uint16_t offset, uint8_t value);

// The CRTC start address (registers 0Ch/0Dh). In graphics mode the offset of the visible page in
// the planes; in text mode the first cell shown, counted in cells (two bytes) from B800:0000.
uint16_t VisiblePageOffset(const pc::EgaState& s);

// The colour index (0..15) of pixel (x, y) of the page at pageOffset; 0 outside the screen.
uint8_t ReadPixel(const pc::EgaState& s, uint16_t pageOffset, int x, int y);
// Sets pixel (x, y) to a colour index in all four planes; nothing outside the screen.
void WritePixel(pc::EgaState& s, uint16_t pageOffset, int x, int y, uint8_t colour);

// The page as 640 x 350 pixels, row by row, through the palette: 6-bit EGA colours, or
// 0xFFRRGGBB pixels (the window's and the screenshots' pixels).
void RenderPage(const pc::EgaState& s, uint16_t pageOffset, uint8_t* out);
void RenderPageArgb(const pc::EgaState& s, uint16_t pageOffset, uint32_t* out);

// 0xRRGGBB of a 6-bit EGA colour (rgbRGB: the low bits two thirds, the high bits one third of
// each channel), so each channel is 00h, 55h, AAh or FFh.
uint32_t EgaColourRgb(uint8_t egaColour);

// The adapter as a mode set leaves it: registers and palette at their defaults for a graphics or
// a text mode, the first page shown, and unless told otherwise every plane cleared.
void ResetForMode(pc::EgaState& s, bool graphics, bool clearMemory = true);

}  // namespace ega
