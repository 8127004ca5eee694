// The colouring exercise's check, on the screen of a machine: the drawing the selector and the
// random choice name, its test points and the colours expected there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/colouring/check.h"
#include "exercises/colouring/colouring_variables.h"
#include "exercises/runtime/script_runtime.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "tests/exercises/check_fixture.h"

namespace quz123_test {
namespace {

using exercise::colouring::CheckColours;
using exercise::colouring::ColouringVariables;

struct Point {
  int x, y, colour;
};

// The points and colours as the drawings are checked.
const std::vector<Point> kMushroom = {{450, 160, 10}, {360, 180, 14}, {340, 240, 15},
                                      {380, 300, 13}, {320, 320, 10}, {420, 320, 10}};
const std::vector<Point> kButterfly1 = {
    {204, 139, 11}, {238, 173, 3},  {283, 177, 1},  {202, 175, 9}, {200, 212, 11}, {307, 235, 1}, {273, 262, 3},
    {230, 254, 9},  {206, 271, 11}, {338, 209, 5},  {478, 180, 9}, {442, 162, 3},  {474, 144, 11}, {392, 174, 1},
    {368, 233, 1},  {458, 231, 11}, {395, 258, 3},  {386, 283, 9}, {430, 300, 11}};
const std::vector<Point> kButterfly2 = {
    {202, 138, 14}, {185, 163, 13}, {474, 141, 14}, {371, 234, 14}, {401, 247, 2}, {439, 258, 13}, {244, 158, 2},
    {281, 172, 14}, {208, 218, 10}, {303, 235, 14}, {266, 244, 2},  {233, 269, 13}, {218, 283, 10}, {339, 204, 10},
    {490, 169, 13}, {430, 170, 2},  {393, 169, 14}, {466, 213, 10}, {425, 300, 10}};

struct DrawingCase {
  const char* zname;
  const char* zvar;
  const std::vector<Point>* points;
  uint16_t position;  // column x 256 + line of the check's statement
};

const DrawingCase kDrawings[] = {
    {"g", "1", &kMushroom, 9 << 8 | 45},    {"g", "2", &kMushroom, 9 << 8 | 45},
    {"b", "1", &kButterfly1, 7 << 8 | 46},  {"b", "2", &kButterfly2, 5 << 8 | 46},
    {"B", "1", &kButterfly1, 7 << 8 | 46},  {"G", "2", &kButterfly2, 5 << 8 | 46},
    {"b", "3", &kButterfly2, 5 << 8 | 46},  {"g ", "1", &kButterfly1, 7 << 8 | 46},
};

class ColouringCheck : public ExerciseCheckTest {
 protected:
  // The body with the exercise's variables in a block.
  void RunWithScreen(const std::function<void(ColouringVariables&)>& body) {
    RunOnScreen([&body] {
      exercise::StateBlock block;
      ColouringVariables v(block);
      body(v);
    });
  }
};

void Paint(const std::vector<Point>& points, int only = -1, int colour = 0) {
  graph::SetFillStyle(graph::kSolidFill, 7);
  graph::Bar(0, 0, 639, 349);
  for (size_t i = 0; i < points.size(); ++i)
    graph::PutPixel(points[i].x, points[i].y, int(i) == only ? uint16_t(colour) : uint16_t(points[i].colour));
}

TEST_F(ColouringCheck, EveryTestPointMustShowItsColour) {
  RunWithScreen([](ColouringVariables& v) {
    for (const DrawingCase& d : kDrawings) {
      SCOPED_TRACE(testing::Message() << "ZNAME " << d.zname << " ZVAR " << d.zvar);
      v.ZNAME = d.zname;
      v.ZVAR = d.zvar;
      const std::vector<Point>& points = *d.points;
      Paint(points);
      pc::M().PokeW(exercise::kScriptPosition, 0);
      EXPECT_TRUE(CheckColours(v));
      EXPECT_TRUE(v.Q);
      EXPECT_EQ(pc::M().PeekW(exercise::kScriptPosition), d.position);
      for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(v.TestColour(int(i) + 1), points[i].colour) << i + 1;

      // One point off: not solved, and every point read all the same.
      for (size_t wrong = 0; wrong < points.size(); ++wrong) {
        const int other = points[wrong].colour == 7 ? 8 : 7;
        Paint(points, int(wrong), other);
        EXPECT_FALSE(CheckColours(v)) << "point " << wrong + 1;
        for (size_t i = 0; i < points.size(); ++i)
          EXPECT_EQ(v.TestColour(int(i) + 1), i == wrong ? other : points[i].colour) << wrong + 1 << " " << i + 1;
      }
    }
  });
}

// The mushroom reads six points and leaves CX7 .. CX19 as they were.
TEST_F(ColouringCheck, TheMushroomLeavesTheLaterColoursAlone) {
  RunWithScreen([](ColouringVariables& v) {
    v.ZNAME = "g";
    for (int i = 7; i <= 19; ++i) v.TestColour(i) = 99;
    Paint(kMushroom);
    EXPECT_TRUE(CheckColours(v));
    for (int i = 7; i <= 19; ++i) EXPECT_EQ(v.TestColour(i), 99) << i;
  });
}

}  // namespace
}  // namespace quz123_test
