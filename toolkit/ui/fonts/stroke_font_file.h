#pragma once
// Reading a ".CHR" font file into the heap tables of the stroked-font renderer.
//
// File layout (little-endian): a 128-byte descriptive text, the 16-byte header (ChrFontHeader),
// count 16-bit glyph offsets, count width bytes, then the stroke data to the end of the file.
// A file is refused when it is shorter than its header, when the tables do not fit the file or
// the heap, or when an offset points past the stroke data. Stroke data beyond what one heap
// block holds is not read.

#include <optional>
#include <string_view>

#include "toolkit/ui/fonts/stroke_font.h"

namespace toolkit {

struct StrokeFontTables {
  ChrFontHeader header;
  pc::FarPtr offsets = 0;  // header.count 16-bit words
  pc::FarPtr widths = 0;   // header.count bytes
  pc::FarPtr strokes = 0;  // strokeBytes bytes
  uint16_t strokeBytes = 0;
};

// The font file opened read-only by its DOS name; nothing when it cannot be opened or is refused.
// A font that cannot be opened is looked for, by its file name, in the installation's fonts
// folder (share/tavolin/fonts beside the programs' bin/). No I/O result is left pending.
std::optional<StrokeFontTables> ReadStrokeFontFile(std::string_view name);

// Gives the tables' heap blocks back.
void FreeStrokeFontTables(const StrokeFontTables& tables);

}  // namespace toolkit
