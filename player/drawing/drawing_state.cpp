/*
 * Holds the drawing settings that the state records change and passes them on to the graphics
 * library. The indices are kept apart from the library's own state, so a pattern can be applied
 * again later in another colour or thickness. SetShowTextStyle gives the text scale and font their
 * first usable values, so it has to run before text is drawn.
 */
#include "player/drawing/drawing_state.h"

#include <algorithm>

#include "platform/graph/graph.h"
#include "player/drawing/frame_text.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace player {

const std::array<std::array<uint8_t, 8>, kFillPatterns> FillPatternTable{{
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
    {0x10, 0x20, 0x40, 0x80, 0x01, 0x02, 0x04, 0x08},
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},
    {0x0F, 0x87, 0xC3, 0xE1, 0xF0, 0x78, 0x3C, 0x1E},
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
    {0xFF, 0x20, 0x20, 0x20, 0xFF, 0x02, 0x02, 0x02},
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},
    {0xF8, 0x00, 0x1F, 0x00, 0xF8, 0x00, 0x1F, 0x00},
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},
    {0x88, 0x00, 0x00, 0x00, 0x88, 0x00, 0x00, 0x00},
}};

const std::array<uint16_t, kLinePatterns> LinePatternTable{0xFFFF, 0xF0F0, 0xFF88, 0xCCCC};

int16_t ObjectDelay = 0;
bool PauseMode = false;
int16_t FillPatternIndex = 1;
int16_t LineStyleIndex = 1;
rtl::Real48 TextScale{};
std::string FontName;

namespace {

constexpr int16_t kBackgroundPaletteEntry = 0;
constexpr int16_t kShowBackgroundEga = 24;
constexpr uint16_t kShowColour = 15;
constexpr double kShowTextHeight = 20.0;
constexpr const char* kShowFont = "trip.chr";
constexpr uint8_t kStrokeLeft = 0;
constexpr uint8_t kStrokeTop = 2;

void ApplyLinePattern(int16_t thickness) {
  graph::SetLineStyle(graph::kUserLine, LinePatternTable[size_t(LineStyleIndex - 1)], uint16_t(thickness));
}

}  // namespace

void ApplyFillPattern(uint16_t colour) {
  uint8_t pattern[8];
  // The index counts from 1 and is not checked here; code that sets it directly must keep it in
  // 1..16.
  const auto& row = FillPatternTable[size_t(FillPatternIndex - 1)];
  std::copy(row.begin(), row.end(), pattern);
  graph::SetFillPattern(pattern, colour);
}

void SelectFillPattern(int16_t index) {
  if (index >= 1 && index <= kFillPatterns) FillPatternIndex = index;
  ApplyFillPattern(graph::GetColor());
}

void SelectLineStyle(int16_t index, int16_t thickness) {
  // A refused index still lets the thickness through: index 7 with thickness 3 draws the current
  // pattern 3 pixels thick.
  if (index >= 1 && index <= kLinePatterns) LineStyleIndex = index;
  ApplyLinePattern(thickness);
}

void SetFrameBackground(int16_t colour) {
  if (colour == 0)
    graph::SetPalette(kBackgroundPaletteEntry, kShowBackgroundEga);
  else
    graph::SetBkColor(uint16_t(colour));
}

// PauseMode is not reset here.
void SetShowTextStyle() {
  graph::SetColor(kShowColour);
  FillPatternIndex = 1;
  LineStyleIndex = 1;
  ObjectDelay = 0;
  TextScale = rtl::ToReal48(kShowTextHeight);
  FontName = kShowFont;
  // The call takes no arguments, so scale and font are set before it; likewise ApplyLinePattern
  // reads LineStyleIndex, already 1.
  ResetTextScale();
  ApplyLinePattern(1);
  graph::SetBkColor(0);
  // Set after SetBkColor, so that entry 0 ends up showing this colour.
  graph::SetPalette(kBackgroundPaletteEntry, kShowBackgroundEga);
  graph::SetFillStyle(graph::kSolidFill, kShowColour);
  toolkit::SetStrokeJustify(kStrokeLeft, kStrokeTop);
  graph::SetWriteMode(graph::kCopyMode);
}

}  // namespace player
