// The dots exercise's check: the ends on each dot and the segments joining neighbouring numbers,
// on arrangements of the segment ends over the three contours.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exercises/dots/check.h"
#include "exercises/dots/contours.h"
#include "exercises/dots/dots_variables.h"
#include "tests/exercises/check_fixture.h"

namespace quz123_test {
namespace {

using exercise::dots::CheckDots;
using exercise::dots::DotsFindings;
using exercise::dots::DotsVariables;

// Puts end k on dot d, offset by (dx, dy).
struct OnDot {
  int end, dot, dx = 0, dy = 0;
};

// Segment s from dot a (first end) to dot b (second end).
void Join(std::vector<OnDot>& ends, int segment, int a, int b) {
  ends.push_back({2 * segment - 1, a});
  ends.push_back({2 * segment, b});
}

// Segment s joins dot s (first end) and dot s + 1, round the whole contour: KT - 2 joints.
std::vector<OnDot> Forward(int kt) {
  std::vector<OnDot> ends;
  for (int s = 1; s <= kt - 1; ++s) Join(ends, s, s, s + 1);
  return ends;
}

// Every first end on an inner dot: segment s from dot s + 1 back to dot s, the last from dot
// KT - 1 on to dot KT (the first again): KT - 1 joints.
std::vector<OnDot> Backward(int kt) {
  std::vector<OnDot> ends;
  for (int s = 1; s <= kt - 2; ++s) Join(ends, s, s + 1, s);
  Join(ends, kt - 1, kt - 1, kt);
  return ends;
}

std::vector<OnDot> Changed(std::vector<OnDot> ends, const std::function<void(std::vector<OnDot>&)>& change) {
  change(ends);
  return ends;
}

struct DotsCase {
  const char* what;
  const char* zvar;
  std::vector<OnDot> ends;
  DotsFindings found;
};

DotsFindings Finds(bool lonely, bool open, bool crowded, bool mixedUp) { return {lonely, open, crowded, mixedUp}; }

const std::vector<DotsCase>& Cases() {
  static const std::vector<DotsCase> kCases = {
      {"1 forward", "1", Forward(15), {}},
      {"2 forward", "2", Forward(12), {}},
      {"7 forward", "7", Forward(20), {}},
      {"1 backward", "1", Backward(15), {}},
      {"3 backward", "3", Backward(20), {}},
      // Both segments at dot 1 start there: KT - 3 joints.
      {"both first ends on dot 1", "1",
       Changed(Forward(15), [](std::vector<OnDot>& e) { e[26] = {27, 1}, e[27] = {28, 14}; }),
       Finds(false, false, false, true)},
      {"nothing moved", "1", {}, Finds(true, false, false, true)},
      // An end 10 pixels off in both axes still counts; 11 does not.
      {"an end 10 off", "2",
       Changed(Forward(12), [](std::vector<OnDot>& e) { e[4].dx = 10, e[4].dy = -10, e[5].dx = -10, e[5].dy = 10; }), {}},
      {"an end 11 off in x", "2", Changed(Forward(12), [](std::vector<OnDot>& e) { e[4].dx = 11; }),
       Finds(false, true, false, true)},
      {"an end 11 off in y", "2", Changed(Forward(12), [](std::vector<OnDot>& e) { e[4].dy = -11; }),
       Finds(false, true, false, true)},
      // A segment with both ends on one dot is right for the dot, but joins nothing.
      {"each segment on one dot", "2",
       [] {
         std::vector<OnDot> e;
         for (int s = 1; s <= 11; ++s) Join(e, s, s, s);
         return e;
       }(),
       Finds(false, false, false, true)},
      {"a third end on a dot", "1", Changed(Forward(15), [](std::vector<OnDot>& e) { e.push_back({59, 5}); }),
       Finds(false, false, true, false)},
      // Backward has one joint to spare: dots 14 and 1 each keep one end.
      {"a segment missing", "1", Changed(Backward(15), [](std::vector<OnDot>& e) { e.resize(e.size() - 2); }),
       Finds(false, true, false, false)},
      {"a segment missing from the fewest joints", "1",
       Changed(Forward(15), [](std::vector<OnDot>& e) { e.resize(e.size() - 2); }), Finds(false, true, false, true)},
      {"two segments missing", "1", Changed(Forward(15), [](std::vector<OnDot>& e) { e.resize(e.size() - 4); }),
       Finds(true, true, false, true)},
      // Segments 3 and 4 swap their second ends: dots 4 and 5 each have two ends, but two
      // joints are lost.
      {"crossed segments", "1",
       Changed(Forward(15), [](std::vector<OnDot>& e) { e[5].dot = 5, e[7].dot = 4; }), Finds(false, false, false, true)},
  };
  return kCases;
}

class DotsCheck : public ExerciseCheckTest {};

std::string Named(const DotsFindings& f) {
  return std::string(f.lonelyDot ? "lonely " : "") + (f.openDot ? "open " : "") + (f.crowdedDot ? "crowded " : "") +
         (f.mixedUp ? "mixed-up" : "");
}

TEST_F(DotsCheck, CountsTheEndsOnEachDotAndTheJoints) {
  RunOnScreen([] {
    exercise::StateBlock block;
    DotsVariables v(block);
    v.E = rtl::ToReal48(10.0);
    for (const DotsCase& c : Cases()) {
      v.ZVAR = c.zvar;
      exercise::dots::AssignContour(v);
      exercise::dots::AssignEndCorners(v);
      for (const OnDot& e : c.ends) {
        v.XV[e.end] = int16_t(v.XT[e.dot] + e.dx);
        v.YV[e.end] = int16_t(v.YT[e.dot] + e.dy);
      }
      const DotsFindings found = CheckDots(v);
      EXPECT_EQ(Named(found), Named(c.found)) << c.what;
      EXPECT_EQ(bool(v.SNOVA), !found.Solved()) << c.what;
    }
  });
}

TEST_F(DotsCheck, TheSelectorChoosesTheContour) {
  const struct {
    const char* zvar;
    int kt;
    int x1, y1;
  } cases[] = {{"1", 15, 258, 285}, {"2", 12, 250, 281}, {"3", 20, 347, 200}, {"7", 20, 347, 200},
               {"01", 20, 347, 200}, {"1 ", 20, 347, 200}};
  RunOnScreen([&cases] {
    exercise::StateBlock block;
    DotsVariables v(block);
    for (const auto& c : cases) {
      v.ZVAR = c.zvar;
      exercise::dots::AssignContour(v);
      EXPECT_EQ(v.KT, c.kt) << c.zvar;
      EXPECT_EQ(v.XT[1], c.x1) << c.zvar;
      EXPECT_EQ(v.YT[1], c.y1) << c.zvar;
      EXPECT_EQ(v.XT[c.kt], v.XT[1]) << c.zvar;
      EXPECT_EQ(v.YT[c.kt], v.YT[1]) << c.zvar;
    }
  });
}

}  // namespace
}  // namespace quz123_test
