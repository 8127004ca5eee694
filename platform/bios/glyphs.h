#pragma once
// The CP866 glyph tables of the machine's character generator, made at build time from Debian's
// console fonts: 8x8 (the graphics library's built-in font) and 8x14 (BIOS text in 640x350 and
// the text screen). Each glyph is one byte per row, the most significant bit leftmost.

#include <cstdint>

namespace bios {

const uint8_t* Glyph8x8(uint8_t c);   // 8 rows
const uint8_t* Glyph8x14(uint8_t c);  // 14 rows

}  // namespace bios
