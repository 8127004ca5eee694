#pragma once
// The register of the wire-frame figures stored in the frame on the screen (FigureList): where
// each figure's point graph lies in the frame stream and the drawing settings it was drawn with,
// so that an animation record can find it again.

#include <cstdint>

namespace player {

#pragma pack(push, 1)
struct FigureEntry {
  int32_t Position;  // stream position just after the figure's opcode word
  uint8_t Colour;
  int16_t LineStyle, LinePattern, LineThickness;
};
#pragma pack(pop)
static_assert(sizeof(FigureEntry) == 11);

// A new entry with the position and the current drawing colour and line settings is appended to
// FigureList and becomes its current item.
void RegisterFigure(int32_t position);

}  // namespace player
