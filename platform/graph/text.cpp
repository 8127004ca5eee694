// The built-in font: the 8x8 CP866 glyphs of the machine's character generator, enlarged by
// pixel replication, horizontal or turned to read upwards.

#include <algorithm>

#include "platform/bios/glyphs.h"
#include "platform/graph/graph.h"
#include "platform/graph/state.h"

namespace graph {
namespace {

constexpr int kGlyphSize = 8;

int CellSize() { return kGlyphSize * S().text.charSize; }

// The rectangle (absolute, bounds included) in the drawing colour, clipped to the area.
void Block(Drawing& d, int x1, int y1, int x2, int y2) {
  const Clip& a = d.Area();
  x1 = std::max(x1, a.x1);
  x2 = std::min(x2, a.x2);
  if (x1 > x2) return;
  for (int y = std::max(y1, a.y1); y <= std::min(y2, a.y2); ++y) d.Page().FillRun(y, x1, x2, S().colour, 0xFF);
}

// The text with its justification at the absolute point (x, y).
void Draw(Drawing& d, int x, int y, std::string_view text) {
  const TextSettings& t = S().text;
  const int n = t.charSize, cell = CellSize(), length = int(text.size());
  const bool vertical = t.direction == kVertical;
  const int width = vertical ? cell : cell * length, height = vertical ? cell * length : cell;
  const int left = x - (t.horiz == kCentreText ? width / 2 : t.horiz == kRightText ? width : 0);
  const int top = y - (t.vert == kCentreText ? height / 2 : t.vert == kBottomText ? height : 0);
  for (int i = 0; i < length; ++i) {
    const uint8_t* glyph = bios::Glyph8x8(uint8_t(text[size_t(i)]));
    // Horizontal text runs left to right; vertical text runs upwards with each glyph's top to
    // the left.
    const int cellX = vertical ? left : left + i * cell;
    const int cellY = vertical ? top + (length - 1 - i) * cell : top;
    for (int row = 0; row < kGlyphSize; ++row) {
      for (int c0 = 0; c0 < kGlyphSize;) {
        if (!((glyph[row] << c0) & 0x80)) {
          ++c0;
          continue;
        }
        int c1 = c0;
        while (c1 + 1 < kGlyphSize && ((glyph[row] << (c1 + 1)) & 0x80)) ++c1;
        if (vertical)
          Block(d, cellX + row * n, cellY + (7 - c1) * n, cellX + (row + 1) * n - 1, cellY + (8 - c0) * n - 1);
        else
          Block(d, cellX + c0 * n, cellY + row * n, cellX + (c1 + 1) * n - 1, cellY + (row + 1) * n - 1);
        c0 = c1 + 1;
      }
    }
  }
}

}  // namespace

int TextWidth(std::string_view text) {
  Enter();
  return CellSize() * int(text.size());
}

int TextHeight(std::string_view) {
  Enter();
  return CellSize();
}

void OutText(std::string_view text) {
  Drawing d;
  Draw(d, AbsX(S().x), AbsY(S().y), text);
  if (S().text.direction == kHorizontal && S().text.horiz == kLeftText) S().x += CellSize() * int(text.size());
}

void OutTextXY(int x, int y, std::string_view text) {
  Drawing d;
  Draw(d, AbsX(x), AbsY(y), text);
}

}  // namespace graph
