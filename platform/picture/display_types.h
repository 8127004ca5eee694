#pragma once
// The kit's display types 0..25: the screen modes a picture can be made for, by size and by
// planes and bits per pixel. The adapter of this machine is an EGA: it can show the types 0..5,
// and the kit drives one of them, type 5 (EGA 640 x 350, 16 colours).

#include <cstdint>

#include "platform/picture/pcx_header.h"

namespace picture {

constexpr int16_t kDisplayTypeCount = 26;
constexpr int16_t kEga640x350x16 = 5;

struct DisplayMode {
  int16_t type;
  uint16_t width, height;
  uint8_t planes, bitsPerPixel;
};

// Types 0..9 are the CGA, EGA, VGA and monochrome modes; 10..15 the super VGA modes the kit
// knows. Types 16..25 stand for the same modes on other makers' adapters; no picture is given
// one of them.
inline constexpr DisplayMode kDisplayModes[] = {
    {0, 320, 200, 1, 2},   {1, 640, 200, 1, 1},   {2, 320, 200, 4, 1},   {3, 640, 200, 4, 1},
    {4, 640, 350, 1, 1},   {5, 640, 350, 4, 1},   {6, 640, 480, 1, 1},   {7, 640, 480, 4, 1},
    {8, 320, 200, 1, 8},   {9, 720, 348, 1, 1},   {10, 640, 400, 1, 8},  {11, 640, 480, 1, 8},
    {12, 800, 600, 4, 1},  {13, 800, 600, 1, 8},  {14, 1024, 768, 4, 1}, {15, 1024, 768, 1, 8},
};

// The display type a picture was made for, from its planes, bits and size: the mode of its
// format whose screen it fills exactly; else the display type in use when the picture has that
// format and fits its screen; else the smallest mode of its format that holds it, or for a
// picture larger than all, the largest. kKitUnsupported for a format no mode has.
int16_t DisplayTypeOfPicture(const PcxHeader& h, int16_t displayTypeInUse);

// The display type of a format: 4 planes of 1 bit are this screen's type 5, 1 plane of 1 bit its
// two-colour type 4; 1 plane of 2 or of 8 bits the one mode of that format (0, 8).
// kKitUnsupported for other formats.
int16_t DisplayTypeOfFormat(int planes, int bitsPerPixel);

// The adapter can show the type.
bool AdapterShows(int16_t type);

}  // namespace picture
