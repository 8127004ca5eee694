#pragma once
// A stroked font as the ".CHR" file holds it: per character an advance width and a walk of
// move and draw steps from the character origin (on the baseline at the left edge, y upwards).

#include <cstdint>
#include <string>
#include <vector>

namespace fontmaker {

enum class StepOp : uint8_t { End = 0, Scan = 1, Move = 2, Draw = 3 };

struct Step {
  StepOp op = StepOp::End;
  int dx = 0;
  int dy = 0;

  bool operator==(const Step&) const = default;
};

struct Glyph {
  int width = 0;            // advance in font units; 0: the character is neither drawn nor advanced over
  std::vector<Step> steps;  // the end step is added when the file is written
};

struct StrokeFont {
  std::string description;  // the text at the start of the file
  uint8_t first = 0x20;     // code of glyphs[0]
  int top = 0;              // from the origin to the top of a capital
  int baseline = 0;         // from the origin to the baseline
  int descender = 0;        // from the origin to the bottom of a descender (negative)
  std::vector<Glyph> glyphs;
};

}  // namespace fontmaker
