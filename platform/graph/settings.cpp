// Colours, the palette and the line, fill, write-mode and text settings.

#include <algorithm>

#include "platform/graph/graph.h"
#include "platform/graph/state.h"

namespace graph {
namespace {

constexpr int kPaletteSize = 16;

// A palette entry is the attribute controller's: a change shows at once.
void SetEntry(int entry, uint8_t colour) {
  // The planes are untouched; moving the generation on marks the picture as changed.
  pc::EgaState& ega = Ega();
  ega.palette[entry] = colour;
  ++ega.generation;
  // SetBkColor overwrites entry 0 in the adapter, so its own colour is kept here for the return to
  // background 0.
  if (entry == 0) S().zeroColour = colour;
}

bool IsEgaColour(int colour) { return colour >= 0 && colour <= 63; }

}  // namespace

void SetColor(uint16_t colour) {
  Enter();
  // Only the low four bits count: 17 selects colour 1.
  S().colour = uint8_t(colour & 15);
}

uint16_t GetColor() {
  Enter();
  return S().colour;
}

void SetBkColor(uint16_t colour) {
  Enter();
  Settings& s = S();
  s.background = uint8_t(colour & 15);
  pc::EgaState& ega = Ega();
  // Pixels of value 0 show entry 0, so the background changes without redrawing: 4 copies entry
  // 4's colour into entry 0, and 0 brings zeroColour back.
  ega.palette[0] = s.background == 0 ? s.zeroColour : ega.palette[s.background];
  ++ega.generation;
}

uint16_t GetBkColor() {
  Enter();
  return S().background;
}

void SetPalette(uint16_t entry, int16_t colour) {
  Enter();
  // Both arguments are checked before anything is written; a negative entry arrives as a large
  // unsigned number and fails too.
  if (entry >= kPaletteSize || !IsEgaColour(colour)) {
    Fail(kBadArgument);
    return;
  }
  SetEntry(entry, uint8_t(colour));
}

void SetAllPalette(const Palette& palette) {
  Enter();
  // A size above 16 would read past the colours array.
  const int n = std::min<int>(palette.size, kPaletteSize);
  for (int i = 0; i < n; ++i) {
    const int colour = palette.colours[i];
    if (colour < 0) continue;
    if (IsEgaColour(colour))
      SetEntry(i, uint8_t(colour));
    else
      Fail(kBadArgument);
  }
}

Palette GetPalette() {
  Enter();
  Palette p{};
  p.size = kPaletteSize;
  // Six bits fit a non-negative int8_t, so SetAllPalette skips no entry of a palette read here.
  // After SetBkColor, entry 0 reads as the background's colour.
  for (int i = 0; i < kPaletteSize; ++i) p.colours[i] = int8_t(Ega().palette[i] & 0x3F);
  return p;
}

void SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness) {
  Enter();
  // CurrentPen indexes a four-entry table with styles 0..3 and takes the stored pattern for 4, so
  // a larger style must never be stored.
  if (style > kUserLine) {
    Fail(kBadArgument);
    return;
  }
  S().line = LineSettings{style, pattern, thickness};
}

LineSettings GetLineSettings() {
  Enter();
  return S().line;
}

void SetFillStyle(uint16_t pattern, uint16_t colour) {
  Enter();
  if (pattern > kUserFill) {
    Fail(kBadArgument);
    return;
  }
  S().fill = FillSettings{pattern, uint16_t(colour & 15)};
}

void SetFillPattern(const uint8_t (&pattern)[8], uint16_t colour) {
  Enter();
  // The bytes are copied, so the caller may reuse its array, and SetFillStyle(12, colour) can
  // select them again later.
  std::copy(std::begin(pattern), std::end(pattern), S().userPattern.begin());
  S().fill = FillSettings{kUserFill, uint16_t(colour & 15)};
}

FillSettings GetFillSettings() {
  Enter();
  return S().fill;
}

void SetWriteMode(uint16_t mode) {
  Enter();
  if (mode > kXorMode) {
    Fail(kBadArgument);
    return;
  }
  S().writeMode = mode;
}

void SetTextStyle(uint16_t font, uint16_t direction, uint16_t charSize) {
  Enter();
  if (font != kDefaultFont) {
    Fail(kInvalidFont);
    return;
  }
  // The font and direction checks precede the first assignment, so a rejected call leaves all
  // three text fields as they were.
  if (direction > kVertical) {
    Fail(kBadArgument);
    return;
  }
  S().text.font = font;
  S().text.direction = direction;
  // CellSize multiplies this by 8, so cells stay between 8 and 80 pixels.
  S().text.charSize = std::clamp<uint16_t>(charSize, 1, 10);
}

void SetTextJustify(uint16_t horiz, uint16_t vert) {
  Enter();
  if (horiz > kRightText || vert > kTopText) {
    Fail(kBadArgument);
    return;
  }
  S().text.horiz = horiz;
  S().text.vert = vert;
}

TextSettings GetTextSettings() {
  Enter();
  return S().text;
}

}  // namespace graph
