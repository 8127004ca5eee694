#pragma once
// Hand-made fonts written as text, for fonts whose every step a test knows. One statement a
// line; '#' starts a comment; numbers are decimal, character codes hexadecimal with a trailing
// 'h' (41h):
//   description TEXT          the text at the start of the file (the rest of the line)
//   first CODE                code of the first character (default 20h)
//   top N | baseline N | descender N
//   glyph CODE WIDTH STEP...  one character: steps "m dx dy" (move), "d dx dy" (draw) and
//                             "s dx dy" (scan); the end step is added
// The font runs from first to the highest code given; codes without a glyph line are empty
// characters of width 0.

#include <filesystem>
#include <string_view>

#include "tools/fontmaker/stroke_font.h"

namespace fontmaker {

// Throws Error, naming the line, for a statement it does not know or a value out of range.
StrokeFont ParseDescription(std::string_view text);
StrokeFont ReadDescriptionFile(const std::filesystem::path& path);

}  // namespace fontmaker
