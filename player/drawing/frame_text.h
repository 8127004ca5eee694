#pragma once
// The frame's stroked text: FontName at the frame's text height, and text files fitted into a
// rectangle.

#include <cstdint>
#include <string>
#include <string_view>

namespace player {

// The font a font record names: the name taken relative to the frame file's directory, except
// the built-in font's pseudo name "DEFAULT.CHR" (in any case, its extension may be left out),
// which stays as it is so that the renderer passes text to the library's own font.
std::string FrameFontName(std::string_view directory, std::string_view name);

// Loads FontName into the stroked-font renderer and scales it so that a capital A is TextScale
// world units high at the view's Scale. Without a font, or with one whose A has no height, the
// scales stay as they were and the answer is false: no stroked text is to be drawn.
bool ResetTextScale();

// The text file's lines (up to 255 characters each) in the loaded font, justified left and
// bottom, spaced 1.4 line heights apart, scaled so that they fill the height of the rectangle
// (x1, y1 its top-left corner, in the viewport's coordinates) and no line is wider than it. A
// file that cannot be opened, no font, or a font whose A has no height draws nothing. The
// justification and scales are left as the text set them.
void ShowTextFile(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view name);

}  // namespace player
