#pragma once
// A 16-colour pixel array and the few raster operations the exercise pictures are drawn with.
// Everything drawn is clipped at the canvas's edges; colours are EGA indices 0..15.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace expics {

// The EGA colour indices by name.
enum Colour : uint8_t {
  kBlack, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kLightGrey,
  kDarkGrey, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta, kYellow, kWhite,
};

// The background of the word, dots and pieces exercises' pictures: colour 0, black in the file.
// Those exercises call SetBkColor(7), so it shows light grey, and a piece or tile moved over it
// with XOR shows its own colours. Their pictures draw what should look dark in dark grey, never
// black, which would show light grey too.
inline constexpr uint8_t kBackground = kBlack;

struct Point {
  int x = 0, y = 0;
};

// w x h pixels from the corner (x, y).
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int Right() const { return x + w - 1; }
  int Bottom() const { return y + h - 1; }
  Rect Inset(int m) const { return {x + m, y + m, w - 2 * m, h - 2 * m}; }
};

class Canvas {
 public:
  Canvas(int width, int height, uint8_t background);
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Outside the canvas: the colour 0.
  uint8_t At(int x, int y) const { return Inside(x, y) ? pixels_[size_t(y) * size_t(width_) + size_t(x)] : 0; }
  void Set(int x, int y, uint8_t colour) {
    if (Inside(x, y)) pixels_[size_t(y) * size_t(width_) + size_t(x)] = colour;
  }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

void FillRect(Canvas& c, Rect r, uint8_t colour);
// A one-pixel outline along the rectangle's own edge.
void FrameRect(Canvas& c, Rect r, uint8_t colour);
// From a to b, both ends drawn; a thickness above 1 draws round-ended strokes.
void DrawLine(Canvas& c, Point a, Point b, uint8_t colour, int thickness = 1);
void FillEllipse(Canvas& c, Point centre, int rx, int ry, uint8_t colour);
// The ellipse's outermost pixels, those with a 4-neighbour outside it.
void DrawEllipse(Canvas& c, Point centre, int rx, int ry, uint8_t colour);
inline void FillDisc(Canvas& c, Point centre, int r, uint8_t colour) { FillEllipse(c, centre, r, r, colour); }
// Pixels whose centres lie inside the polygon (even-odd rule).
void FillPolygon(Canvas& c, std::span<const Point> corners, uint8_t colour);
// A star of `rays` points around centre, for FillPolygon.
std::vector<Point> StarCorners(Point centre, int outer, int inner, int rays = 5);
bool InsideEllipse(Point p, Point centre, int rx, int ry);
bool InsidePolygon(Point p, std::span<const Point> corners);

// Text in the built-in 8x8 glyphs, each glyph pixel a scale x scale square. The text is UTF-8
// and is drawn in CP866.
void DrawText(Canvas& c, Point at, std::string_view utf8, uint8_t colour, int scale = 1);
int TextWidth(std::string_view utf8, int scale = 1);
void DrawTextCentred(Canvas& c, Rect box, std::string_view utf8, uint8_t colour, int scale = 1);

Canvas Crop(const Canvas& c, Rect r);
// Every pixel of src, its corner at `at`.
void Paste(Canvas& dst, const Canvas& src, Point at);
// The part `part` of src, put at the same place relative to `at`.
void PastePart(Canvas& dst, const Canvas& src, Rect part, Point at);
Canvas Mirrored(const Canvas& c);
// Each colour `from[i]` becomes `to[i]`.
Canvas Recoloured(const Canvas& c, std::span<const uint8_t> from, std::span<const uint8_t> to);
// Nearest neighbour, each target pixel taking the source pixel under its centre.
Canvas Scaled(const Canvas& c, int width, int height);

}  // namespace expics
