// The pictures of the dots exercise: a dot stands at every place of the contour's table, and the
// strip where the exercise lays out its segments is left plain.

#include <gtest/gtest.h>

#include "tests/tools/expics/expics_test_support.h"

namespace {

using namespace expics_test;

struct Contour {
  std::string name;
  std::vector<Point> dots;  // the last repeats the first
};

const std::vector<Contour>& Contours() {
  static const std::vector<Contour> kContours{
      {"c1.pcx", {{258, 285}, {218, 264}, {164, 242}, {220, 218}, {333, 169}, {317, 207}, {424, 235}, {478, 189},
                  {475, 237}, {522, 275}, {431, 254}, {360, 260}, {257, 266}, {281, 279}, {258, 285}}},
      {"c2.pcx", {{250, 281}, {260, 207}, {197, 199}, {238, 151}, {313, 139}, {412, 163},
                  {455, 208}, {370, 213}, {391, 289}, {352, 307}, {288, 305}, {250, 281}}},
      // The contour of every other choice.
      {"c3.pcx", {{347, 200}, {386, 154}, {504, 139}, {496, 223}, {386, 227}, {453, 237}, {489, 300},
                  {414, 306}, {351, 255}, {341, 295}, {331, 255}, {281, 306}, {202, 299}, {239, 235},
                  {296, 227}, {187, 220}, {148, 137}, {283, 154}, {332, 201}, {347, 200}}},
  };
  return kContours;
}

TEST(DotsPictures, ADotStandsAtEveryPlaceOfTheTable) {
  for (const Contour& c : Contours()) {
    SCOPED_TRACE(c.name);
    const Picture p = Load(c.name);
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 350);
    for (Point d : c.dots) EXPECT_TRUE(p.AllOf({d.x - 1, d.y - 1, 3, 3}, kRed)) << d.x << "," << d.y;
  }
}

// The segments lie between x 20 and 103 and y 15 and 228, drawn in XOR over the picture.
TEST(DotsPictures, TheSegmentStripIsPlain) {
  for (const Contour& c : Contours()) EXPECT_TRUE(Load(c.name).AllOf({16, 12, 92, 222}, kBackground)) << c.name;
}

}  // namespace
