#pragma once
// The fonts made from Debian's Hershey files (hershey-fonts-data). Each takes ASCII 20h..7Eh
// from one Latin file at its own scale; "trip" and "litt" add the Cyrillic letters at their
// CP866 codes (80h..AFh, E0h..F1h) from cyrilc_1.jhf and cyrillic.jhf, the only Cyrillic
// the package has (a complex, serifed face):
//   trip  timesr.jhf   x 2    the frames' default font: fine steps, capitals 42 high
//   litt  futural.jhf  x 1/3  small simplex face, capitals 7 high: the plotter numbers its
//                             points with it at scale 1 in a 7-pixel row
//   scri  scripts.jhf  x 2/3  script face, Latin only, capitals 14 high: the plotter's button
//                             labels ("Expres." 63 wide) fit its 90 x 30 buttons at scale 1
// Top is the height of "A", the descender the lowest point of a..z, the baseline 0.

#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/fontmaker/stroke_font.h"

namespace fontmaker {

std::vector<std::string_view> FaceNames();

// Throws Error for an unknown name, a Hershey file missing or unreadable, or a glyph that
// does not fit the file.
StrokeFont MakeFace(std::string_view name, const std::filesystem::path& hersheyDir);

}  // namespace fontmaker
