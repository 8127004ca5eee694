#include "tools/expics/colouring.h"

#include <array>
#include <functional>
#include <limits>
#include <vector>

namespace expics {
namespace {

// The areas of a drawing: which area a point lies in (-1 for none), each area's colour in the
// sample, and a rectangle that holds them all with a margin.
struct Areas {
  std::function<int(Point)> at;
  std::vector<uint8_t> colours;
  Rect bounds;
};

// The areas of `from` (drawing coordinates) drawn into `to` of the canvas: a pixel of an area
// that has a 4-neighbour of a lower area number (or of none) is outline, so one-pixel outlines
// close every area; the rest is light grey, or the area's colour when `coloured`.
void DrawAreas(Canvas& c, const Areas& areas, Rect from, Rect to, bool coloured) {
  std::vector<int> ids(size_t(to.w) * size_t(to.h));
  for (int y = 0; y < to.h; ++y)
    for (int x = 0; x < to.w; ++x)
      ids[size_t(y) * size_t(to.w) + size_t(x)] =
          areas.at({from.x + (2 * x + 1) * from.w / (2 * to.w), from.y + (2 * y + 1) * from.h / (2 * to.h)});
  const auto id = [&](int x, int y) { return x < 0 || y < 0 || x >= to.w || y >= to.h ? -1 : ids[size_t(y) * size_t(to.w) + size_t(x)]; };
  for (int y = 0; y < to.h; ++y)
    for (int x = 0; x < to.w; ++x) {
      const int own = id(x, y);
      if (own < 0) continue;
      const bool outline = id(x - 1, y) < own || id(x + 1, y) < own || id(x, y - 1) < own || id(x, y + 1) < own;
      c.Set(to.x + x, to.y + y, outline ? uint8_t(kDarkGrey) : coloured ? areas.colours[size_t(own)] : uint8_t(kLightGrey));
    }
}

// The chips' corners as the colouring exercise places them: two bands of groups of two columns
// and three rows, eight groups above and seven below.
std::vector<Point> ChipCorners() {
  constexpr std::array<std::array<int, 2>, 8> kColumns{{{400, 409}, {426, 435}, {452, 462}, {479, 488},
                                                        {506, 515}, {533, 542}, {560, 569}, {587, 596}}};
  std::vector<Point> corners;
  for (int band = 0; band < 2; ++band)
    for (int group = 0; group < (band == 0 ? 8 : 7); ++group)
      for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
          corners.push_back({kColumns[size_t(group)][size_t(column)] - 4, (band == 0 ? 25 : 66) + 9 * row});
  return corners;
}

// One colour a group, every colour but the light grey of the areas.
constexpr std::array<uint8_t, 15> kChipColours{kRed,      kLightRed,   kBrown,   kYellow,       kLightGreen,
                                               kGreen,    kCyan,       kLightCyan, kLightBlue,  kBlue,
                                               kMagenta,  kLightMagenta, kWhite,  kDarkGrey,    kBlack};

void DrawPalette(Canvas& c) {
  const std::vector<Point> corners = ChipCorners();
  for (size_t k = 0; k < corners.size(); ++k) {
    FrameRect(c, {corners[k].x - 1, corners[k].y - 1, 10, 10}, kDarkGrey);
    FillRect(c, {corners[k].x, corners[k].y, 8, 8}, kChipColours[k / 6]);
  }
}

Canvas Drawing(const Areas& areas, const std::vector<std::pair<Point, Point>>& strokes) {
  Canvas c(640, 350, kLightGrey);
  DrawAreas(c, areas, areas.bounds, areas.bounds, false);
  const Rect sample{16, 8, areas.bounds.w * 2 / 5, areas.bounds.h * 2 / 5};
  DrawAreas(c, areas, areas.bounds, sample, true);
  FrameRect(c, {sample.x - 2, sample.y - 2, sample.w + 4, sample.h + 4}, kDarkGrey);
  for (const auto& [a, b] : strokes) {
    DrawLine(c, a, b, kDarkGrey);
    const auto inSample = [&](Point p) {
      return Point{sample.x + (p.x - areas.bounds.x) * 2 / 5, sample.y + (p.y - areas.bounds.y) * 2 / 5};
    };
    DrawLine(c, inSample(a), inSample(b), kDarkGrey);
  }
  DrawText(c, {sample.Right() + 16, 20}, "Раскрась,", kBlack);
  DrawText(c, {sample.Right() + 16, 32}, "как на образце", kBlack);
  DrawPalette(c);
  return c;
}

struct Shape {
  std::function<bool(Point)> contains;
  uint8_t colour;
};

// Areas of shapes, the first shape that holds a point taking it.
Areas ShapeAreas(std::vector<Shape> shapes, Rect bounds) {
  Areas areas;
  for (const Shape& s : shapes) areas.colours.push_back(s.colour);
  areas.at = [shapes = std::move(shapes)](Point p) {
    for (size_t i = 0; i < shapes.size(); ++i)
      if (shapes[i].contains(p)) return int(i);
    return -1;
  };
  areas.bounds = bounds;
  return areas;
}

std::function<bool(Point)> Ellipse(Point centre, int rx, int ry) {
  return [=](Point p) { return InsideEllipse(p, centre, rx, ry); };
}

std::function<bool(Point)> Polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](Point p) { return InsidePolygon(p, corners); };
}

struct TestPoint {
  Point at;
  uint8_t colour;
};

// A butterfly: body, head and four wing lobes, each wing cut into one area per test point (the
// wing pixels nearest to it), so that every test point has an area of its own.
Canvas Butterfly(const std::vector<TestPoint>& points, size_t bodyPoint) {
  constexpr int kAxis = 339;
  const Point head{kAxis, 146};
  const std::array<std::pair<Point, std::array<int, 2>>, 4> lobes{{{{255, 178}, {82, 58}},
                                                                   {{268, 262}, {68, 50}},
                                                                   {{2 * kAxis - 255, 178}, {82, 58}},
                                                                   {{2 * kAxis - 268, 262}, {68, 50}}}};
  Areas areas;
  for (const TestPoint& t : points) areas.colours.push_back(t.colour);
  const int headArea = int(points.size());
  areas.colours.push_back(points[bodyPoint].colour);
  areas.at = [=](Point p) {
    if (InsideEllipse(p, {kAxis, 212}, 10, 58)) return int(bodyPoint);
    if (InsideEllipse(p, head, 9, 9)) return headArea;
    bool inWing = false;
    for (const auto& [centre, radii] : lobes) inWing = inWing || InsideEllipse(p, centre, radii[0], radii[1]);
    if (!inWing) return -1;
    int nearest = -1;
    long best = std::numeric_limits<long>::max();
    for (size_t i = 0; i < points.size(); ++i) {
      if (i == bodyPoint) continue;
      const long dx = p.x - points[i].at.x, dy = p.y - points[i].at.y;
      if (dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        nearest = int(i);
      }
    }
    return nearest;
  };
  areas.bounds = {160, 100, 360, 220};
  return Drawing(areas, {{{kAxis - 4, 139}, {kAxis - 28, 110}}, {{kAxis + 4, 139}, {kAxis + 28, 110}}});
}

}  // namespace

// A mushroom with a leaf on its cap and a flower at its foot, standing in the grass.
Canvas MushroomDrawing() {
  const Areas areas = ShapeAreas(
      {
          {Ellipse({448, 160}, 24, 13), kLightGreen},
          {[](Point p) { return p.y <= 205 && InsideEllipse(p, {370, 205}, 115, 75); }, kYellow},
          {[](Point p) { return p.y > 205 && InsideEllipse(p, {370, 205}, 115, 12); }, kBrown},
          {Ellipse({390, 300}, 15, 15), kLightMagenta},
          {Polygon({{328, 205}, {372, 205}, {380, 295}, {320, 295}}), kWhite},
          {Polygon({{270, 335}, {270, 312}, {290, 304}, {310, 312}, {330, 304}, {350, 311}, {370, 305},
                    {390, 312}, {410, 304}, {430, 311}, {450, 304}, {470, 312}, {480, 306}, {480, 335}}),
           kLightGreen},
      },
      {250, 122, 240, 220});
  return Drawing(areas, {});
}

Canvas Butterfly1Drawing() {
  return Butterfly({{{204, 139}, 11}, {{238, 173}, 3},  {{283, 177}, 1},  {{202, 175}, 9},  {{200, 212}, 11},
                    {{307, 235}, 1},  {{273, 262}, 3},  {{230, 254}, 9},  {{206, 271}, 11}, {{338, 209}, 5},
                    {{478, 180}, 9},  {{442, 162}, 3},  {{474, 144}, 11}, {{392, 174}, 1},  {{368, 233}, 1},
                    {{458, 231}, 11}, {{395, 258}, 3},  {{386, 283}, 9},  {{430, 300}, 11}},
                   9);
}

Canvas Butterfly2Drawing() {
  return Butterfly({{{202, 138}, 14}, {{185, 163}, 13}, {{474, 141}, 14}, {{371, 234}, 14}, {{401, 247}, 2},
                    {{439, 258}, 13}, {{244, 158}, 2},  {{281, 172}, 14}, {{208, 218}, 10}, {{303, 235}, 14},
                    {{266, 244}, 2},  {{233, 269}, 13}, {{218, 283}, 10}, {{339, 204}, 10}, {{490, 169}, 13},
                    {{430, 170}, 2},  {{393, 169}, 14}, {{466, 213}, 10}, {{425, 300}, 10}},
                   13);
}

}  // namespace expics
