#pragma once
// Hershey outlines turned into font glyphs, and the letters the Hershey files lack composed
// from others.

#include "tools/fontmaker/hershey.h"
#include "tools/fontmaker/stroke_font.h"

namespace fontmaker {

// Font units per Hershey unit.
struct Scale {
  int num = 1;
  int den = 1;
};

// The outline moved so that its left margin is x 0 and the Hershey baseline y 0, y turned
// upwards, scaled and rounded (halves away from zero); the width is the distance of the
// margins. Each stroke becomes a move and draws; points that round onto the previous one are
// dropped, and a stroke left with one point stays a dot (a draw to where it starts).
Glyph ToGlyph(const Outline& outline, Scale scale);

// The base with two dots above it, centred on its middle: Ё from Е with the font's full stop.
Outline WithDotsAbove(const Outline& base, const Outline& dot);

// The outline scaled by k about x 0 and the baseline, margins with it: э from Э.
Outline ScaledAboutBaseline(const Outline& base, double k);

}  // namespace fontmaker
