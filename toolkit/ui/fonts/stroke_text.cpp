// Drawing and measuring text in the loaded stroked font.

#include <array>
#include <cmath>
#include <numbers>

#include "platform/graph/graph.h"
#include "platform/rtl/heap.h"
#include "toolkit/services/maths/degree_trig.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace toolkit {
namespace {

enum StrokeOp { kEnd = 0, kScan = 1, kMove = 2, kDraw = 3 };

const rtl::Real48 kOne = rtl::ToReal48(1.0);

// Coordinates and widths are 16-bit values that wrap.
int16_t Low16(int64_t value) { return int16_t(uint16_t(uint64_t(value))); }

// Round(value x factor) as the 6-byte real computes it, the factor being a 6-byte real's value.
int16_t RoundScaled(double value, double factor) { return Low16(rtl::RoundSaturating(AsReal48(value * factor))); }
int16_t RoundScaled(double value, rtl::Real48 factor) { return RoundScaled(value, rtl::ToDouble(factor)); }

// A 7-bit two's-complement number in bits 0..6.
int16_t StepValue(uint8_t byte) { return int16_t((byte & 0x40) ? (byte & 0x7F) - 128 : (byte & 0x3F)); }

// RoundScaled of every step value -64..63 at one scale, worked out again when the scale changes.
class ScaledSteps {
 public:
  const int16_t* At(rtl::Real48 scale) {
    if (!filled_ || scale != scale_) {
      const double factor = rtl::ToDouble(scale);
      for (int v = -64; v < 64; ++v) values_[size_t(v + 64)] = RoundScaled(v, factor);
      scale_ = scale;
      filled_ = true;
    }
    return values_.data() + 64;
  }

 private:
  bool filled_ = false;
  rtl::Real48 scale_;
  std::array<int16_t, 128> values_{};
};

ScaledSteps XSteps, YSteps;

struct Vector {
  int16_t dx, dy;
};

// The polar angle of (dx, dy), rounded to whole degrees: 0 to the right, 90 upwards.
int PolarDegrees(int16_t dx, int16_t dy) {
  return int(std::lround(std::atan2(double(dy), double(dx)) * 180 / std::numbers::pi));
}

Vector Rotated(int16_t dx, int16_t dy) {
  const int64_t squares = int64_t(dx) * dx + int64_t(dy) * dy;
  if (squares == 0) return {dx, dy};
  const double r = AsReal48(std::sqrt(double(squares)));
  const int16_t angle = int16_t((PolarDegrees(dx, dy) + TextAngle) % 360);
  return {RoundScaled(r, CosDeg(angle)), RoundScaled(r, SinDeg(angle))};
}

bool BuiltInFont() { return CurrentFontName == kBuiltInFontName; }
bool StrokedFont() { return !CurrentFontName.empty() && !BuiltInFont(); }

// The loaded stroked font's tables in the heap.
struct Glyphs {
  const uint8_t* offsets = nullptr;
  const uint8_t* widths = nullptr;
  const uint8_t* strokes = nullptr;

  Glyphs() {
    const uint16_t count = StrokeFontHeader.count;
    if (count == 0) return;
    offsets = rtl::HeapBytes(GlyphOffsets, 2u * count);
    widths = rtl::HeapBytes(GlyphWidths, count);
    strokes = rtl::HeapBytes(StrokeData, StrokeDataSize);
  }

  // The index of ch in the font; -1 outside first .. first + count - 1.
  static int IndexOf(char ch) {
    const int index = int(uint8_t(ch)) - StrokeFontHeader.first;
    return index >= 0 && index < StrokeFontHeader.count ? index : -1;
  }
  // The advance of ch in font units; 0 for a character the font lacks.
  int Width(char ch) const {
    const int index = IndexOf(ch);
    return index < 0 ? 0 : widths[index];
  }

  // The strokes of ch, each step as it is decoded, up to its end step or the end of the data.
  void Walk(int16_t x, int16_t y, char ch) const {
    const int index = IndexOf(ch);
    if (index < 0) return;
    const bool scaleX = TextXScale != kOne, scaleY = TextYScale != kOne;
    const int16_t* xSteps = scaleX ? XSteps.At(TextXScale) : nullptr;
    const int16_t* ySteps = scaleY ? YSteps.At(TextYScale) : nullptr;
    for (uint32_t p = uint32_t(offsets[2 * index] | offsets[2 * index + 1] << 8); p + 1 < StrokeDataSize; p += 2) {
      const uint8_t b0 = strokes[p], b1 = strokes[p + 1];
      const int op = (b0 >> 7) << 1 | b1 >> 7;
      if (op == kEnd) return;
      if (op == kScan) continue;
      int16_t dx = StepValue(b0), dy = StepValue(b1);
      if (scaleX) dx = xSteps[dx];
      if (scaleY) dy = ySteps[dy];
      if (TextAngle != 0) {
        const Vector turned = Rotated(dx, dy);
        dx = turned.dx;
        dy = turned.dy;
      }
      if (op == kMove) graph::MoveTo(Low16(x + dx), Low16(y - dy));
      else graph::LineTo(Low16(x + dx), Low16(y - dy));
    }
  }
};

// Offset of the glyph origins below the point for the vertical justification.
int16_t VerticalOffset() {
  const int top = StrokeFontHeader.top, descender = StrokeFontHeader.descender;
  switch (TextVertJust) {
    case graph::kBottomText: return RoundScaled(descender, TextYScale);
    case graph::kCentreText: return RoundScaled((descender + top) / 2, TextYScale);
    default: return RoundScaled(top, TextYScale);
  }
}

}  // namespace

int16_t RotateX(int16_t dx, int16_t dy) { return Rotated(dx, dy).dx; }
int16_t RotateY(int16_t dx, int16_t dy) { return Rotated(dx, dy).dy; }

void DrawGlyph(int16_t x, int16_t y, char ch) {
  if (StrokedFont()) Glyphs().Walk(x, y, ch);
}

void StrokeOutTextXY(int16_t x, int16_t y, std::string_view s) {
  if (CurrentFontName.empty()) return;
  if (BuiltInFont()) {
    graph::OutTextXY(x, y, s);
    return;
  }
  const Glyphs glyphs;
  uint16_t units = 0;
  for (char ch : s) units = uint16_t(units + glyphs.Width(ch));
  const int16_t width = RoundScaled(units, TextXScale);
  if (TextHorizJust == graph::kCentreText) x = Low16(x - RoundScaled(width, CosDeg(TextAngle)) / 2);
  else if (TextHorizJust == graph::kRightText) x = Low16(x - RoundScaled(width, CosDeg(TextAngle)));
  const int16_t v = VerticalOffset();
  for (char ch : s) {
    const int units = glyphs.Width(ch);
    if (units == 0) continue;
    glyphs.Walk(x, Low16(y + v), ch);
    const int16_t advance = RoundScaled(units, TextXScale);
    if (TextAngle == 0) {
      x = Low16(x + advance);  // the advance turned by 0 degrees is itself
    } else {
      const Vector turned = Rotated(advance, 0);
      x = Low16(x + turned.dx);
      y = Low16(y - turned.dy);
    }
  }
}

int16_t StrokeTextHeight(std::string_view s) {
  if (BuiltInFont()) return int16_t(graph::TextHeight(s));
  if (!StrokedFont()) return 0;
  return RoundScaled(StrokeFontHeader.top - StrokeFontHeader.descender, TextYScale);
}

int16_t StrokeTextWidth(std::string_view s) {
  if (BuiltInFont()) return int16_t(graph::TextWidth(s));
  if (!StrokedFont()) return 0;
  const Glyphs glyphs;
  int16_t width = 0;
  for (char ch : s) width = Low16(width + RoundScaled(glyphs.Width(ch), TextXScale));
  return width;
}

std::optional<int16_t> CapitalHeight() {
  const int16_t h = StrokeTextHeight("A");  // 0 also when no font is loaded
  if (h == 0) return std::nullopt;
  return h;
}

}  // namespace toolkit
