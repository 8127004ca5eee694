#pragma once
// The drawing state of a frame: what the state records of the command stream set and every run
// of the interpreter resets, with the tables of fill and line patterns the records choose from.

#include <array>
#include <cstdint>
#include <string>

#include "platform/rtl/real48.h"

namespace player {

constexpr int kFillPatterns = 16;
constexpr int kLinePatterns = 4;
// Rows top to bottom, bit 7 leftmost; indexed 1..16 by FillPatternIndex.
extern const std::array<std::array<uint8_t, 8>, kFillPatterns> FillPatternTable;
// Indexed 1..4 by LineStyleIndex.
extern const std::array<uint16_t, kLinePatterns> LinePatternTable;

extern int16_t ObjectDelay;       // milliseconds before each paced record
extern bool PauseMode;            // paced records wait for the viewer
extern int16_t FillPatternIndex;  // 1..16
extern int16_t LineStyleIndex;    // 1..4
extern rtl::Real48 TextScale;     // height of a capital A in world units
extern std::string FontName;      // the stroked font of the frame's text

// The user fill pattern FillPatternTable[FillPatternIndex] in the colour.
void ApplyFillPattern(uint16_t colour);
// An index outside 1..16 keeps the current one; the pattern is applied in the drawing colour.
void SelectFillPattern(int16_t index);
// An index outside 1..4 keeps the current one; the line style becomes the user pattern of the
// index with the thickness.
void SelectLineStyle(int16_t index, int16_t thickness);
// 0: palette entry 0 shows the EGA colour 24 again; another colour becomes the background.
void SetFrameBackground(int16_t colour);

// The state at the start of every run: colour 15, both indices 1, no object delay, text 20
// world units high in "trip.chr", solid fill in colour 15, the first line pattern one pixel
// thick, the background at palette entry 0 shown as EGA colour 24, text justified left and top,
// copy mode.
void SetShowTextStyle();

}  // namespace player
