// The stroked-font renderer's state: loading and selecting fonts, scales, angle, justification.

#include "toolkit/ui/fonts/stroke_font.h"

#include "platform/graph/graph.h"
#include "platform/rtl/run_error.h"
#include "platform/textkit/file_names.h"
#include "toolkit/ui/fonts/stroke_font_file.h"

namespace toolkit {

std::string CurrentFontName;
rtl::Real48 TextXScale;
rtl::Real48 TextYScale;
uint16_t TextHorizJust = 0;
uint16_t TextVertJust = 0;
int16_t TextAngle = 0;

ChrFontHeader StrokeFontHeader;
pc::FarPtr GlyphOffsets = 0;
pc::FarPtr GlyphWidths = 0;
pc::FarPtr StrokeData = 0;
// Freeing the strokes needs this size again, as freeing the other two tables needs the header's
// count.
uint16_t StrokeDataSize = 0;

const std::array<std::string_view, 10> FontTable = {"Default", "Trip", "Litt", "Sans", "Goth",
                                                    "Scri",    "Simp", "Tscr", "Lcom", "Euro"};

namespace {

constexpr uint8_t kDivisionByZero = 200;

// Upper-cased (a..z only), with the extension "CHR" when the file part (after the last '\' or
// ':') has none.
std::string FontFileName(std::string_view name) {
  std::string file(name);
  for (char& c : file)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  // "Trip" becomes "TRIP.CHR", and "Default" becomes exactly kBuiltInFontName, which is how index
  // 0 of FontTable reaches the built-in font.
  return textkit::DefaultExtension(file, "CHR");
}

// Overwrites the globals without freeing, so blocks they still hold must be given back first.
void Keep(const StrokeFontTables& t) {
  StrokeFontHeader = t.header;
  GlyphOffsets = t.offsets;
  GlyphWidths = t.widths;
  StrokeData = t.strokes;
  StrokeDataSize = t.strokeBytes;
}

}  // namespace

void ResetStrokeFont() {
  CurrentFontName.clear();
  TextAngle = 0;
  SetStrokeJustify(graph::kLeftText, graph::kTopText);
  const rtl::Real48 one = rtl::ToReal48(1.0);
  SetTextScale(one, one);
}

void LoadStrokeFont(std::string_view name) {
  const std::string file = FontFileName(name);
  if (file == CurrentFontName) return;
  // Must run before the name changes: it decides by CurrentFontName whether there are tables to
  // free, and its reset clears that name.
  FreeStrokeFont();
  CurrentFontName = file;
  if (file == kBuiltInFontName) {
    graph::SetTextStyle(graph::kDefaultFont, graph::kHorizontal, 1);
    return;
  }
  // After a refused file the empty name lets a later call with the same name try again; the
  // previous font is already gone.
  if (const std::optional<StrokeFontTables> tables = ReadStrokeFontFile(file)) Keep(*tables);
  else CurrentFontName.clear();
}

void SelectFont(uint16_t index, uint16_t direction, uint16_t size) {
  if (index >= FontTable.size()) return;
  LoadStrokeFont(FontTable[index]);
  // Needed even after loading, which sets size 1 and horizontal, or returns early when this font
  // is already current.
  if (index == 0) graph::SetTextStyle(graph::kDefaultFont, direction, size);
  // Size 4 gives 1.0 and size 6 gives 1.5.
  const rtl::Real48 scale = rtl::ToReal48(size / 4.0);
  SetTextScale(scale, scale);
  if (direction == graph::kVertical) TextAngle = 90;
}

void FreeStrokeFont() {
  if (CurrentFontName.empty() || CurrentFontName == kBuiltInFontName) return;
  // The block sizes come from the globals, so they are passed on before Keep empties them.
  FreeStrokeFontTables(StrokeFontTables{StrokeFontHeader, GlyphOffsets, GlyphWidths, StrokeData, StrokeDataSize});
  Keep(StrokeFontTables{});
  ResetStrokeFont();
}

void SetTextScaleRatio(uint16_t multX, uint16_t divX, uint16_t multY, uint16_t divY) {
  // Both divisors are tested before either scale changes.
  if (divX == 0 || divY == 0) rtl::RunError(kDivisionByZero);
  // The cast keeps the fraction: 3 over 2 gives 1.5, not 1.
  SetTextScale(rtl::ToReal48(double(multX) / divX), rtl::ToReal48(double(multY) / divY));
}

void SetTextScale(rtl::Real48 xScale, rtl::Real48 yScale) {
  TextXScale = xScale;
  TextYScale = yScale;
  SetStrokeJustify(uint8_t(TextHorizJust), uint8_t(TextVertJust));
}

void SetStrokeJustify(uint8_t horiz, uint8_t vert) {
  // The two values are judged separately: a horizontal 7 leaves the old one in force while a valid
  // vertical is still stored.
  if (horiz <= graph::kRightText) TextHorizJust = horiz;
  if (vert <= graph::kTopText) TextVertJust = vert;
  graph::SetTextJustify(TextHorizJust, TextVertJust);
}

// Stored unreduced; Rotated takes the sum with a stroke's own angle modulo 360, so 450 turns like
// 90.
void SetTextAngle(int16_t degrees) { TextAngle = degrees; }

}  // namespace toolkit
