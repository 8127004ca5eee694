/*
 * Draws shapes and text into a Canvas and makes changed copies of one. Writes go through
 * Canvas::Set, which ignores points outside, so no shape needs clipping of its own. Filled
 * ellipses and polygons test each pixel of their bounding box, while lines step from pixel to
 * pixel and text becomes small filled squares. Crop, Mirrored, Recoloured and Scaled return a new
 * canvas and leave their source alone; the other operations draw into the one they are given.
 */
#include "tools/expics/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/bios/glyphs.h"
#include "platform/pc/cp866.h"

namespace expics {

Canvas::Canvas(int width, int height, uint8_t background)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), background) {}

void FillRect(Canvas& c, Rect r, uint8_t colour) {
  for (int y = r.y; y <= r.Bottom(); ++y)
    for (int x = r.x; x <= r.Right(); ++x) c.Set(x, y, colour);
}

void FrameRect(Canvas& c, Rect r, uint8_t colour) {
  for (int x = r.x; x <= r.Right(); ++x) {
    c.Set(x, r.y, colour);
    c.Set(x, r.Bottom(), colour);
  }
  for (int y = r.y; y <= r.Bottom(); ++y) {
    c.Set(r.x, y, colour);
    c.Set(r.Right(), y, colour);
  }
}

// Bresenham's line for all directions: dy is kept negative, and error tells which axis is due to
// step; both may step at once. From (0, 0) to (3, 1) it sets (0, 0), (1, 0), (2, 1) and (3, 1).
void DrawLine(Canvas& c, Point a, Point b, uint8_t colour, int thickness) {
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int error = dx + dy;
  for (Point p = a;;) {
    // The radius is thickness / 2 in whole pixels, so a thickness of 4 gives discs of radius 2, 5
    // pixels across.
    if (thickness > 1)
      FillDisc(c, p, thickness / 2, colour);
    else
      c.Set(p.x, p.y, colour);
    if (p.x == b.x && p.y == b.y) break;
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      p.x += sx;
    }
    if (e2 <= dx) {
      error += dx;
      p.y += sy;
    }
  }
}

// The half pixel added to each radius keeps the tips at distance rx and ry inside with some
// breadth. A radius of 0 or less leaves just the centre pixel.
bool InsideEllipse(Point p, Point centre, int rx, int ry) {
  if (rx <= 0 || ry <= 0) return p.x == centre.x && p.y == centre.y;
  const double u = double(p.x - centre.x) / (rx + 0.5), v = double(p.y - centre.y) / (ry + 0.5);
  return u * u + v * v <= 1.0;
}

void FillEllipse(Canvas& c, Point centre, int rx, int ry, uint8_t colour) {
  for (int y = centre.y - ry; y <= centre.y + ry; ++y)
    for (int x = centre.x - rx; x <= centre.x + rx; ++x)
      if (InsideEllipse({x, y}, centre, rx, ry)) c.Set(x, y, colour);
}

// The neighbour test looks at the ellipse and not at the canvas, so where the canvas edge cuts the
// shape no outline is drawn along the cut.
void DrawEllipse(Canvas& c, Point centre, int rx, int ry, uint8_t colour) {
  const auto inside = [&](int x, int y) { return InsideEllipse({x, y}, centre, rx, ry); };
  for (int y = centre.y - ry; y <= centre.y + ry; ++y)
    for (int x = centre.x - rx; x <= centre.x + rx; ++x)
      if (inside(x, y) && !(inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1)))
        c.Set(x, y, colour);
}

bool InsidePolygon(Point p, std::span<const Point> corners) {
  const double px = p.x + 0.5, py = p.y + 0.5;
  bool inside = false;
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const double xi = corners[i].x + 0.5, yi = corners[i].y + 0.5, xj = corners[j].x + 0.5, yj = corners[j].y + 0.5;
    // Counts the edges crossed to the right of the point. Comparing both ends with the same >
    // counts a corner shared by two edges correctly, and skips level edges, so yj - yi is never 0
    // in the division.
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

void FillPolygon(Canvas& c, std::span<const Point> corners, uint8_t colour) {
  if (corners.size() < 3) return;
  const auto [minX, maxX] = std::minmax_element(corners.begin(), corners.end(), [](Point a, Point b) { return a.x < b.x; });
  const auto [minY, maxY] = std::minmax_element(corners.begin(), corners.end(), [](Point a, Point b) { return a.y < b.y; });
  for (int y = minY->y; y <= maxY->y; ++y)
    for (int x = minX->x; x <= maxX->x; ++x)
      if (InsidePolygon({x, y}, corners)) c.Set(x, y, colour);
  // The edges too, so that thin corners keep their tips.
  for (size_t i = 0; i < corners.size(); ++i) DrawLine(c, corners[i], corners[(i + 1) % corners.size()], colour);
}

// Corners alternate between the outer and inner radius, starting straight up because y grows
// downwards. Five rays give 10 corners, 36 degrees apart.
std::vector<Point> StarCorners(Point centre, int outer, int inner, int rays) {
  std::vector<Point> corners;
  for (int i = 0; i < 2 * rays; ++i) {
    const double angle = M_PI * i / rays - M_PI / 2;
    const int r = i % 2 ? inner : outer;
    corners.push_back({centre.x + int(std::lround(r * std::cos(angle))), centre.y + int(std::lround(r * std::sin(angle)))});
  }
  return corners;
}

void DrawText(Canvas& c, Point at, std::string_view utf8, uint8_t colour, int scale) {
  const std::string text = pc::Utf8ToCp866(utf8);
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = bios::Glyph8x8(uint8_t(text[i]));
    // CP866 has one byte a character, so the byte index is also the column of the glyph; UTF-8
    // bytes would not do here.
    const int left = at.x + int(i) * 8 * scale;
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column)
        if (glyph[row] & (0x80 >> column)) FillRect(c, {left + column * scale, at.y + row * scale, scale, scale}, colour);
  }
}

int TextWidth(std::string_view utf8, int scale) { return int(pc::Utf8ToCp866(utf8).size()) * 8 * scale; }

// In a box 120 wide at x = 0, 8 characters at scale 1 take 64 pixels and start at x = 28. Text
// wider than the box sticks out on both sides.
void DrawTextCentred(Canvas& c, Rect box, std::string_view utf8, uint8_t colour, int scale) {
  DrawText(c, {box.x + (box.w - TextWidth(utf8, scale)) / 2, box.y + (box.h - 8 * scale) / 2}, utf8, colour, scale);
}

// Where r reaches beyond c, At gives 0 and the copy is black there.
Canvas Crop(const Canvas& c, Rect r) {
  Canvas out(r.w, r.h, 0);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) out.Set(x, y, c.At(r.x + x, r.y + y));
  return out;
}

void Paste(Canvas& dst, const Canvas& src, Point at) { PastePart(dst, src, src.Bounds(), at); }

// The part's own corner is not subtracted: a pixel (x, y) of src lands at (at.x + x, at.y + y), so
// parts pasted with the same `at` keep their places to each other.
void PastePart(Canvas& dst, const Canvas& src, Rect part, Point at) {
  for (int y = part.y; y <= part.Bottom(); ++y)
    for (int x = part.x; x <= part.Right(); ++x) dst.Set(at.x + x, at.y + y, src.At(x, y));
}

Canvas Mirrored(const Canvas& c) {
  Canvas out(c.Width(), c.Height(), 0);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) out.Set(c.Width() - 1 - x, y, c.At(x, y));
  return out;
}

Canvas Recoloured(const Canvas& c, std::span<const uint8_t> from, std::span<const uint8_t> to) {
  Canvas out = c;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (c.At(x, y) == from[i]) out.Set(x, y, to[i]);
  return out;
}

// Doubling both sides of the fraction puts the sample at the pixel's centre in whole numbers. From
// 8 columns to 4, the columns taken are 1, 3, 5 and 7.
Canvas Scaled(const Canvas& c, int width, int height) {
  Canvas out(width, height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.Set(x, y, c.At((2 * x + 1) * c.Width() / (2 * width), (2 * y + 1) * c.Height() / (2 * height)));
  return out;
}

}  // namespace expics
