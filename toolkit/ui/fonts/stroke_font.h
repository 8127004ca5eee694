#pragma once
// Text in stroked fonts (".CHR" files), drawn by the toolkit itself as polylines of move and draw
// steps through the graphics library's MoveTo and LineTo, so the strokes take the library's
// colour, line style, thickness, write mode and viewport. One font is loaded at a time; the
// scales, the angle and the justification are global to the program.
//
// The pseudo file name "DEFAULT.CHR" selects the library's built-in 8x8 font: every operation
// then passes on to the library's own text routines.
//
// Soundness beyond the font format:
// - A font file that is shorter than its header, whose tables do not fit the file or the heap, or
//   whose character offsets point past the stroke data is refused: no font is loaded.
// - The strokes of a character that run to the end of the data without an end step stop there.
// - Characters outside the font's range are neither drawn nor advanced over, and count 0 in
//   every width.
// - With no font loaded nothing is drawn and every width and height is 0.
// - Rotation takes the polar angle of each stroke vector exactly, rounded to whole degrees
//   (horizontal 0, vertical +-90), so text turned by 90 degrees keeps its shape.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/far_ptr.h"
#include "platform/rtl/real48.h"

namespace toolkit {

// The 16 bytes at offset 128 of a font file.
struct ChrFontHeader {
  uint8_t signature = 0;      // '+', not tested
  uint16_t count = 0;         // number of characters
  uint8_t undefined = 0;
  uint8_t first = 0;          // code of the first character
  uint16_t strokesOffset = 0; // not used: the strokes follow the width table
  uint8_t scanFlag = 0;
  int8_t top = 0;             // origin to the top of a capital
  int8_t baseline = 0;        // origin to the baseline
  int8_t descender = 0;       // origin to the bottom of a descender (negative)
};

constexpr std::string_view kBuiltInFontName = "DEFAULT.CHR";

// Upper-cased name of the loaded font file; empty: no font; kBuiltInFontName: the built-in font.
extern std::string CurrentFontName;
extern rtl::Real48 TextXScale;  // stroke x values and character widths
extern rtl::Real48 TextYScale;  // stroke y values, top and descender
extern uint16_t TextHorizJust;  // 0 left, 1 centre, 2 right
extern uint16_t TextVertJust;   // 0 bottom, 1 centre, 2 top
extern int16_t TextAngle;       // whole degrees, counter-clockwise on the screen

// The loaded stroked font: its header and three heap tables, which exist only while a font
// other than the built-in one is loaded.
extern ChrFontHeader StrokeFontHeader;
extern pc::FarPtr GlyphOffsets;  // count 16-bit offsets into StrokeData
extern pc::FarPtr GlyphWidths;   // count advance widths in font units
extern pc::FarPtr StrokeData;
extern uint16_t StrokeDataSize;

// The fonts selectable by number; file names by upper-casing and the extension "CHR".
extern const std::array<std::string_view, 10> FontTable;

// No font, angle 0, justification left/top, scales 1.0.
void ResetStrokeFont();
// Loads a font file, by a name that may carry a path and an extension. The same name as the
// loaded font does nothing; another one first frees a loaded stroked font (which resets the
// settings). The file is opened read-only.
void LoadStrokeFont(std::string_view name);
// Font index of FontTable (above 9: nothing); index 0 also sets the library's built-in font to
// the direction and size. Both scales become size / 4; direction 1 sets the angle to 90.
void SelectFont(uint16_t index, uint16_t direction, uint16_t size);
// Frees a loaded stroked font and resets the settings; nothing for the built-in font or none.
void FreeStrokeFont();

// The scales multX / divX and multY / divY; a divisor of 0 is a division by zero (run-time
// error 200).
void SetTextScaleRatio(uint16_t multX, uint16_t divX, uint16_t multY, uint16_t divY);
// Stores both scales and applies the stored justification again.
void SetTextScale(rtl::Real48 xScale, rtl::Real48 yScale);
// Each value is stored only when it is 0, 1 or 2; the library's justification follows.
void SetStrokeJustify(uint8_t horiz, uint8_t vert);
void SetTextAngle(int16_t degrees);

// One character with its origin (baseline, left edge) at (x, y).
void DrawGlyph(int16_t x, int16_t y, char ch);
// A string justified at (x, y).
void StrokeOutTextXY(int16_t x, int16_t y, std::string_view s);
// Built-in font: the library's TextHeight; stroked font: (top - descender) at the y scale.
int16_t StrokeTextHeight(std::string_view s);
// Built-in font: the library's TextWidth; stroked font: each character's width at the x scale,
// rounded by itself, summed.
int16_t StrokeTextWidth(std::string_view s);
// The height of "A" at the current scales, for callers that divide by it; nothing when no font
// is loaded or that height is 0.
std::optional<int16_t> CapitalHeight();

// The vector (dx, dy) turned by TextAngle.
int16_t RotateX(int16_t dx, int16_t dy);
int16_t RotateY(int16_t dx, int16_t dy);

}  // namespace toolkit
