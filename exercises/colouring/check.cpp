/*
 * Compares pixels on the screen with a fixed table for the drawing in use. ZNAME and ZVAR select
 * the drawing, the drawing selects the table, and CheckColours copies the pixels into the script
 * variables and leaves its verdict in Q. The picture must still be on the screen when it runs.
 */
#include "exercises/colouring/check.h"

#include <array>

#include "platform/graph/graph.h"

namespace exercise::colouring {
namespace {

// Each entry is x, y and the expected colour. A table may have at most 19 entries, as TestColour
// throws beyond that.
constexpr std::array<TestPoint, 6> kMushroom{{
    {450, 160, 10}, {360, 180, 14}, {340, 240, 15}, {380, 300, 13}, {320, 320, 10}, {420, 320, 10},
}};

constexpr std::array<TestPoint, 19> kButterfly1{{
    {204, 139, 11}, {238, 173, 3}, {283, 177, 1},  {202, 175, 9},  {200, 212, 11}, {307, 235, 1}, {273, 262, 3},
    {230, 254, 9},  {206, 271, 11}, {338, 209, 5}, {478, 180, 9},  {442, 162, 3},  {474, 144, 11}, {392, 174, 1},
    {368, 233, 1},  {458, 231, 11}, {395, 258, 3}, {386, 283, 9},  {430, 300, 11},
}};

constexpr std::array<TestPoint, 19> kButterfly2{{
    {202, 138, 14}, {185, 163, 13}, {474, 141, 14}, {371, 234, 14}, {401, 247, 2},  {439, 258, 13}, {244, 158, 2},
    {281, 172, 14}, {208, 218, 10}, {303, 235, 14}, {266, 244, 2},  {233, 269, 13}, {218, 283, 10}, {339, 204, 10},
    {490, 169, 13}, {430, 170, 2},  {393, 169, 14}, {466, 213, 10}, {425, 300, 10},
}};

// The statements of the three checks.
constexpr ScriptPos kMushroomCheck{45, 9}, kButterfly1Check{46, 7}, kButterfly2Check{46, 5};

}  // namespace

Drawing ShownDrawing(const ColouringVariables& v) {
  if (v.ZNAME == "g") return Drawing::kMushroom;
  return v.ZVAR == "1" ? Drawing::kButterfly1 : Drawing::kButterfly2;
}

std::span<const TestPoint> TestPoints(Drawing drawing) {
  switch (drawing) {
    case Drawing::kMushroom: return kMushroom;
    case Drawing::kButterfly1: return kButterfly1;
    case Drawing::kButterfly2: return kButterfly2;
  }
  return {};
}

bool CheckColours(ColouringVariables& v) {
  const Drawing drawing = ShownDrawing(v);
  Mark(drawing == Drawing::kMushroom ? kMushroomCheck : drawing == Drawing::kButterfly1 ? kButterfly1Check : kButterfly2Check);
  v.Q = true;
  const std::span<const TestPoint> points = TestPoints(drawing);
  // Points count from 0 here and from 1 in the script. The mushroom writes CX1 to CX6 and leaves
  // CX7 to CX19 as they were.
  for (size_t i = 0; i < points.size(); ++i) v.TestColour(int(i) + 1) = int16_t(graph::GetPixel(points[i].x, points[i].y));
  // One mismatch is enough: Q starts true and is never set back to true in this loop.
  for (size_t i = 0; i < points.size(); ++i)
    if (v.TestColour(int(i) + 1) != points[i].colour) v.Q = false;
  return v.Q;
}

}  // namespace exercise::colouring
