#pragma once
// The bytes of a ".CHR" file (little-endian):
//   0    128 bytes  description text, ended by 1Ah, zero-filled
//   128  '+'        signature
//   129  16-bit     count of characters
//   131  0
//   132  byte       code of the first character
//   133  16-bit     offset of the stroke data, counted from the signature byte
//   135  0          scan flag
//   136  signed     top
//   137  signed     baseline
//   138  signed     descender
//   139  5 zeros
//   144  count x 16-bit   offset of each character's steps in the stroke data
//        count bytes      advance widths
//        stroke data      two bytes a step: b0 = op bit 1 in bit 7, dx in bits 0..6;
//                         b1 = op bit 0 in bit 7, dy in bits 0..6 (7-bit two's complement)
// Every character's walk ends with an end step (two zero bytes), characters in code order.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/fontmaker/stroke_font.h"

namespace fontmaker {

inline constexpr size_t kChrHeaderAt = 128;
inline constexpr size_t kChrTablesAt = 144;
inline constexpr size_t kChrDescriptionMax = kChrHeaderAt - 1;
inline constexpr int kStepMin = -64;
inline constexpr int kStepMax = 63;

// Throws Error when a value does not fit its field: a step outside -64..63, a width outside
// 0..255, top, baseline or descender outside a signed byte, a description longer than
// kChrDescriptionMax, no characters, more characters than the codes after first, or stroke
// data beyond 16-bit offsets.
std::vector<uint8_t> EncodeChr(const StrokeFont& font);

// Deliberately broken files for the tests of font readers.
enum class Malformation {
  Short,              // the file ends inside the 16-byte header
  CountPastFile,      // the smallest count whose tables run past the end of the file
  OffsetPastStrokes,  // the last character's offset equals the size of the stroke data
  Unterminated,       // the last character's walk has no end step: the file ends before it
};

// Breaks a file that EncodeChr wrote.
std::vector<uint8_t> Malform(std::vector<uint8_t> chr, Malformation how);

// "short", "count", "offset", "unterminated".
std::optional<Malformation> MalformationNamed(std::string_view name);

}  // namespace fontmaker
