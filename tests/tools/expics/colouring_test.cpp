// The drawings of the colouring exercise: each test point lies in a closed light grey area that a
// fill bounded by dark grey colours without reaching anything else, and the palette holds every
// colour the check expects.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/tools/expics/expics_test_support.h"

namespace {

using namespace expics_test;

struct TestPoint {
  Point at;
  uint8_t colour;
};

struct Drawing {
  std::string name;
  std::vector<TestPoint> points;
};

const std::vector<Drawing>& Drawings() {
  static const std::vector<Drawing> kDrawings{
      {"g.pcx", {{{450, 160}, 10}, {{360, 180}, 14}, {{340, 240}, 15}, {{380, 300}, 13}, {{320, 320}, 10}, {{420, 320}, 10}}},
      {"b1.pcx", {{{204, 139}, 11}, {{238, 173}, 3},  {{283, 177}, 1},  {{202, 175}, 9},  {{200, 212}, 11},
                  {{307, 235}, 1},  {{273, 262}, 3},  {{230, 254}, 9},  {{206, 271}, 11}, {{338, 209}, 5},
                  {{478, 180}, 9},  {{442, 162}, 3},  {{474, 144}, 11}, {{392, 174}, 1},  {{368, 233}, 1},
                  {{458, 231}, 11}, {{395, 258}, 3},  {{386, 283}, 9},  {{430, 300}, 11}}},
      {"b2.pcx", {{{202, 138}, 14}, {{185, 163}, 13}, {{474, 141}, 14}, {{371, 234}, 14}, {{401, 247}, 2},
                  {{439, 258}, 13}, {{244, 158}, 2},  {{281, 172}, 14}, {{208, 218}, 10}, {{303, 235}, 14},
                  {{266, 244}, 2},  {{233, 269}, 13}, {{218, 283}, 10}, {{339, 204}, 10}, {{490, 169}, 13},
                  {{430, 170}, 2},  {{393, 169}, 14}, {{466, 213}, 10}, {{425, 300}, 10}}},
  };
  return kDrawings;
}

// The chips' corners as the exercise computes them: the pairs of x values, each written three
// times, with the rows of y values, then x lowered by 4 and y by 6 (upper band) or 19 (lower).
std::vector<Point> ChipCorners() {
  const int pairs[8][2] = {{400, 409}, {426, 435}, {452, 462}, {479, 488}, {506, 515}, {533, 542}, {560, 569}, {587, 596}};
  std::vector<Point> corners;
  for (int k = 1; k <= 90; ++k) {
    const bool upper = k <= 48;
    const int i = upper ? k - 1 : k - 49;
    const int x = pairs[i / 6][i % 2];
    const int y = (upper ? 31 : 85) + 9 * ((i % 6) / 2);
    corners.push_back({x - 4, y - (upper ? 6 : 19)});
  }
  return corners;
}

// A chip (8 x 8, its corner anywhere in the area) fits wholly inside it.
bool HoldsAChip(const Picture& p, const Area& a) {
  const auto in = [&](int x, int y) { return a.in[size_t(y) * size_t(p.width) + size_t(x)]; };
  for (int y = 0; y + 8 <= p.height; ++y)
    for (int x = 0; x + 8 <= p.width; ++x) {
      bool all = true;
      for (int dy = 0; dy < 8 && all; ++dy)
        for (int dx = 0; dx < 8 && all; ++dx) all = in(x + dx, y + dy);
      if (all) return true;
    }
  return false;
}

TEST(ColouringDrawings, EveryTestPointLiesInAClosedLightGreyAreaOfItsOwnColour) {
  for (const Drawing& d : Drawings()) {
    const Picture p = Load(d.name);
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 350);
    for (const TestPoint& t : d.points) {
      SCOPED_TRACE(testing::Message() << d.name << " point " << t.at.x << "," << t.at.y);
      const Area a = FloodFrom(p, t.at, kDarkGrey);
      ASSERT_GT(a.count, 0) << "the point is on an outline";
      EXPECT_FALSE(a.touchesEdge) << "the fill leaks out";
      bool grey = true;
      for (size_t i = 0; i < a.in.size(); ++i) grey = grey && (!a.in[i] || p.pixels[i] == kLightGrey);
      EXPECT_TRUE(grey) << "the area is not all light grey, so a dropped chip would not show its colour";
      for (const TestPoint& other : d.points) {
        if (other.colour == t.colour) continue;
        EXPECT_FALSE(a.in[size_t(other.at.y) * size_t(p.width) + size_t(other.at.x)])
            << "shares its area with " << other.at.x << "," << other.at.y << " of another colour";
      }
      for (Point chip : ChipCorners()) EXPECT_FALSE(a.in[size_t(chip.y) * size_t(p.width) + size_t(chip.x)]) << "reaches the palette";
      EXPECT_TRUE(HoldsAChip(p, a)) << "too small for a chip";
    }
  }
}

// The bounding box of the dark grey pixels in r.
Rect OutlineBox(const Picture& p, Rect r) {
  int x1 = r.Right(), y1 = r.Bottom(), x2 = r.x, y2 = r.y;
  for (int y = r.y; y <= r.Bottom(); ++y)
    for (int x = r.x; x <= r.Right(); ++x)
      if (p.At(x, y) == kDarkGrey) {
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
      }
  return {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

// The small copy at the top left, inside its dark grey frame, shows each test point's area in
// the colour the check expects there.
TEST(ColouringDrawings, TheSampleShowsTheExpectedColours) {
  for (const Drawing& d : Drawings()) {
    SCOPED_TRACE(d.name);
    const Picture p = Load(d.name);
    const Rect frame = OutlineBox(p, {0, 0, 390, 101});
    const Rect sample = OutlineBox(p, {frame.x + 1, frame.y + 1, frame.w - 2, frame.h - 2});
    const Rect drawing = OutlineBox(p, {0, 101, 640, 249});
    ASSERT_LT(sample.w, drawing.w);
    for (const TestPoint& t : d.points) {
      const Point s{sample.x + (t.at.x - drawing.x) * sample.w / drawing.w, sample.y + (t.at.y - drawing.y) * sample.h / drawing.h};
      int matching = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) matching += p.At(s.x + dx, s.y + dy) == t.colour;
      EXPECT_GE(matching, 3) << t.at.x << "," << t.at.y << " shown at " << s.x << "," << s.y;
    }
  }
}

// Every chip is one colour, other than the light grey a fill passes over, and ringed in dark
// grey so that a fill of the background leaves it alone; the chips hold every expected colour.
TEST(ColouringDrawings, ThePaletteHoldsEveryExpectedColourInRingedChips) {
  for (const Drawing& d : Drawings()) {
    SCOPED_TRACE(d.name);
    const Picture p = Load(d.name);
    std::set<uint8_t> colours;
    for (Point chip : ChipCorners()) {
      const uint8_t c = p.At(chip.x, chip.y);
      EXPECT_TRUE(p.AllOf({chip.x, chip.y, 8, 8}, c)) << chip.x << "," << chip.y;
      EXPECT_NE(c, kLightGrey);
      for (int i = -1; i <= 8; ++i)
        for (Point ring : {Point{chip.x + i, chip.y - 1}, Point{chip.x + i, chip.y + 8}, Point{chip.x - 1, chip.y + i},
                           Point{chip.x + 8, chip.y + i}})
          EXPECT_EQ(p.At(ring.x, ring.y), kDarkGrey) << "ring of " << chip.x << "," << chip.y;
      colours.insert(c);
    }
    for (const TestPoint& t : d.points) EXPECT_TRUE(colours.count(t.colour)) << "no chip of colour " << int(t.colour);
  }
}

}  // namespace
