// QUZ1 run as a program, headless, on the pictures the build made: each drawing coloured by
// scripted drags and right presses worked out from its test points and its areas, giving up,
// retrying, the choice of drawing, and what a right press fills.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/exercises/exercise_fixture.h"

namespace quz123_test {
namespace {

using testsupport::ReadPng;

constexpr uint8_t kLightGrey = 7, kOutline = 8;
constexpr size_t kOffsetZvar = 1304, kOffsetXv = 674, kOffsetYv = 854;

struct Point {
  int x = 0, y = 0;
};

// Where the check looks, as the drawings are made for it.
const std::map<std::string, std::vector<Point>> kTestPoints = {
    {"g.pcx", {{450, 160}, {360, 180}, {340, 240}, {380, 300}, {320, 320}, {420, 320}}},
    {"b1.pcx", {{204, 139}, {238, 173}, {283, 177}, {202, 175}, {200, 212}, {307, 235}, {273, 262},
                {230, 254}, {206, 271}, {338, 209}, {478, 180}, {442, 162}, {474, 144}, {392, 174},
                {368, 233}, {458, 231}, {395, 258}, {386, 283}, {430, 300}}},
    {"b2.pcx", {{202, 138}, {185, 163}, {474, 141}, {371, 234}, {401, 247}, {439, 258}, {244, 158},
                {281, 172}, {208, 218}, {303, 235}, {266, 244}, {233, 269}, {218, 283}, {339, 204},
                {490, 169}, {430, 170}, {393, 169}, {466, 213}, {425, 300}}},
};

// The expected colour at each test point, the check's tables.
const std::map<std::string, std::vector<int>> kExpected = {
    {"g.pcx", {10, 14, 15, 13, 10, 10}},
    {"b1.pcx", {11, 3, 1, 9, 11, 1, 3, 9, 11, 5, 9, 3, 11, 1, 1, 11, 3, 9, 11}},
    {"b2.pcx", {14, 13, 14, 14, 2, 13, 2, 14, 10, 14, 2, 13, 10, 10, 13, 2, 14, 10, 10}},
};

// A press here takes any of the six chips of palette group g (0..14), which share one colour:
// on the left column's middle row of the group.
Point GroupPoint(int group) {
  constexpr int kLeftColumns[8] = {400, 426, 452, 479, 506, 533, 560, 587};
  return {kLeftColumns[group % 8] - 4, group < 8 ? 34 : 75};
}

// The drawing below the palette and right of the badge, where the pointer is not in the shots.
constexpr Region kDrawing{120, 101, 610, 349};

// The 4-connected area around p not of the outline colour.
std::vector<bool> AreaOf(const Picture& picture, Point p) {
  std::vector<bool> in(picture.pixels.size(), false);
  std::vector<Point> todo{p};
  while (!todo.empty()) {
    const Point q = todo.back();
    todo.pop_back();
    if (q.x < 0 || q.y < 0 || q.x >= picture.width || q.y >= picture.height) continue;
    const size_t i = size_t(q.y) * size_t(picture.width) + size_t(q.x);
    if (in[i] || picture.pixels[i] == kOutline) continue;
    in[i] = true;
    todo.insert(todo.end(), {{q.x - 1, q.y}, {q.x + 1, q.y}, {q.x, q.y - 1}, {q.x, q.y + 1}});
  }
  return in;
}

// The chip corner nearest to putting the point in the chip's middle whose chip, with a pixel of
// margin all round, lies on light grey inside the area.
Point DropCorner(const Picture& picture, const std::vector<bool>& area, Point p) {
  const auto fits = [&](Point c) {
    for (int y = c.y - 1; y <= c.y + 8; ++y)
      for (int x = c.x - 1; x <= c.x + 8; ++x) {
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return false;
        const size_t i = size_t(y) * size_t(picture.width) + size_t(x);
        if (!area[i] || picture.pixels[i] != kLightGrey) return false;
      }
    return true;
  };
  for (int d = 0; d <= 40; ++d)
    for (int dy = -d; dy <= d; ++dy)
      for (int dx = -d; dx <= d; ++dx)
        if ((std::abs(dx) == d || std::abs(dy) == d) && fits({p.x - 3 + dx, p.y - 3 + dy})) return {p.x - 3 + dx, p.y - 3 + dy};
  ADD_FAILURE() << "no room for a chip near " << p.x << "," << p.y;
  return p;
}

// Every area with a test point coloured: a chip of the expected colour taken from its group,
// dropped in the area and right-clicked there.
Script& Colour(Script& script, const std::string& drawing) {
  const Picture picture = LoadPicture(drawing);
  const std::vector<Point>& points = kTestPoints.at(drawing);
  std::vector<std::vector<bool>> done;
  for (size_t i = 0; i < points.size(); ++i) {
    const Point p = points[i];
    bool coloured = false;
    for (const auto& area : done) coloured = coloured || area[size_t(p.y) * size_t(picture.width) + size_t(p.x)];
    if (coloured) continue;
    done.push_back(AreaOf(picture, p));
    int group = 0;
    while (group < 15 && picture.At(GroupPoint(group).x, GroupPoint(group).y) != kExpected.at(drawing)[i]) ++group;
    EXPECT_LT(group, 15) << "no chip of colour " << kExpected.at(drawing)[i];
    const Point from = GroupPoint(group), to = DropCorner(picture, done.back(), p);
    script.Move(from.x, from.y).Wait(30).Press("left").Wait(120).Move(to.x, to.y).Wait().Release("left").Wait();
    script.Click("right", to.x + 3, to.y + 3, 10);
  }
  return script;
}

// Both buttons away from every chip and test point.
Script& Check(Script& script) { return script.Move(620, 340).Wait(30).PressBoth("left"); }

Script& GiveUp(Script& script) { return script.ReleaseBoth().Press("right").Wait().Release("right").Wait(); }

// TAVOLIN_START values under which the random choice gives ZVAR "1" and "2", found by asking
// the probe.
std::string StartFor(const std::string& zvar) {
  static std::map<std::string, std::string> found;
  for (int second = 0; found.size() < 2 && second < 60; ++second) {
    const std::string start = "1995-09-01 09:00:" + std::string(second < 10 ? "0" : "") + std::to_string(second);
    ExerciseDir dir;
    Script script;
    Check(script.Wait(300));
    GiveUp(script);
    const Outcome run = RunProbe(Program::kColouring, dir, {"b"}, script.Text(), {{"TAVOLIN_START", start}});
    if (run.block.size() > kOffsetZvar) found.emplace(run.Text(kOffsetZvar), start);
  }
  EXPECT_EQ(found.count(zvar), 1u) << zvar;
  return found[zvar];
}

TEST(Quz1Program, EachDrawingColouredByDragsAndRightPressesIsSolved) {
  const struct {
    std::vector<std::string> parameters;
    std::string zvar;
    std::string drawing;
    int resultY;
  } cases[] = {
      {{}, "1", "g.pcx", 150},
      {{"g"}, "2", "g.pcx", 150},
      {{"b"}, "1", "b1.pcx", 280},
      {{"b", "DIFF"}, "2", "b2.pcx", 280},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawing + " ZVAR " + c.zvar);
    ExerciseDir dir;
    Script script;
    script.Wait(300);
    Colour(script, c.drawing).Move(620, 340).Wait().Shot("coloured");
    Check(script).Shot("solved");
    const Outcome run = RunProbe(Program::kColouring, dir, c.parameters, script.Text(), {{"TAVOLIN_START", StartFor(c.zvar)}});
    ASSERT_EQ(run.result.exitCode, 75) << run.result.err;
    EXPECT_EQ(run.mirror, 75);
    EXPECT_EQ(run.line, 52);
    EXPECT_EQ(run.column, 7);
    EXPECT_EQ(run.Text(kOffsetZvar), c.zvar);
    EXPECT_EQ(TonesHeard(dir), kBeep);
    const auto solved = ReadPng(dir / "solved.png");
    EXPECT_EQ(PictureMismatches(solved, "okey.pcx", 0, c.resultY, false), 0);
    // Every test point shows its colour, and the outline is whole.
    const auto coloured = ReadPng(dir / "coloured.png");
    const std::vector<Point>& points = kTestPoints.at(c.drawing);
    for (size_t i = 0; i < points.size(); ++i)
      EXPECT_EQ(coloured.At(points[i].x, points[i].y), Shown(kExpected.at(c.drawing)[i], false)) << i + 1;
    const Picture picture = LoadPicture(c.drawing);
    int outline = 0, kept = 0;
    for (int y = 101; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        if (picture.At(x, y) == kOutline) {
          ++outline;
          kept += coloured.At(x, y) == Shown(kOutline, false);
        }
    EXPECT_EQ(kept, outline);
  }
}

// A selector other than "g" and "b" shows a butterfly with the badge at (0, 280), but neither
// the success nor the failure picture; the program ends all the same.
TEST(Quz1Program, AnotherSelectorShowsNoResultPicture) {
  {
    ExerciseDir dir;
    Script script;
    script.Wait(300);
    Colour(script, "b1.pcx");
    Check(script).Shot("solved");
    const Outcome run = RunExercise(Program::kColouring, dir, {"B"}, script.Text(), {{"TAVOLIN_START", StartFor("1")}});
    EXPECT_EQ(run.result.exitCode, 75) << run.result.err;
    EXPECT_EQ(PictureMismatches(ReadPng(dir / "solved.png"), "pm.pcx", 0, 280, false), 0);
  }
  {
    ExerciseDir dir;
    Script script;
    Check(script.Wait(300).Shot("built")).Shot("wrong");
    GiveUp(script);
    const Outcome run = RunExercise(Program::kColouring, dir, {"x"}, script.Text(), {{"TAVOLIN_START", StartFor("2")}});
    EXPECT_EQ(run.result.exitCode, 80) << run.result.err;
    const auto built = ReadPng(dir / "built.png");
    EXPECT_EQ(PictureMismatches(built, "pm.pcx", 0, 280, false), 0);
    // The butterfly b2.pcx: its body's test point is light grey.
    EXPECT_EQ(built.At(339, 204), Shown(kLightGrey, false));
    EXPECT_EQ(PictureMismatches(ReadPng(dir / "wrong.png"), "pm.pcx", 0, 280, false), 0);
  }
}

TEST(Quz1Program, AWrongAnswerShowsTheFailurePictureAndTheRightButtonGivesUp) {
  ExerciseDir dir;
  Script script;
  script.Wait(300).Shot("built");
  Check(script).Shot("wrong");
  GiveUp(script);
  const Outcome run = RunProbe(Program::kColouring, dir, {}, script.Text());
  EXPECT_EQ(run.result.exitCode, 80) << run.result.err;
  EXPECT_EQ(run.mirror, 80);
  EXPECT_EQ(run.line, 55);
  EXPECT_EQ(run.column, 8);
  EXPECT_EQ(TonesHeard(dir), kBeep);
  EXPECT_EQ(PictureMismatches(ReadPng(dir / "built.png"), "pm.pcx", 0, 150, false), 0);
  EXPECT_EQ(PictureMismatches(ReadPng(dir / "wrong.png"), "nokey.pcx", 0, 150, false), 0);
  // No parameter: the mushroom.
  EXPECT_EQ(PictureMismatches(ReadPng(dir / "built.png"), "g.pcx", 0, 0, false, kDrawing), 0);
}

// A retry builds the screen again: the coloured areas light grey, every chip back in the
// palette; the answer is then found again from the start.
TEST(Quz1Program, ALeftPressAfterAWrongAnswerRebuildsTheScreen) {
  ExerciseDir dir;
  Script script;
  script.Wait(300);
  // The leaf only.
  script.Move(GroupPoint(4).x, 34).Wait(30).Press("left").Wait(120).Move(444, 156).Wait().Release("left").Wait();
  script.Click("right", 447, 159, 10);
  Check(script).Shot("wrong").ReleaseBoth();
  // The build puts the pointer at (0, 0); it follows the host pointer again when that moves.
  script.Click("left", 620, 340).Move(615, 345).Wait().Shot("rebuilt");
  Colour(script, "g.pcx");
  Check(script);
  const Outcome run = RunProbe(Program::kColouring, dir, {}, script.Text());
  EXPECT_EQ(run.result.exitCode, 75) << run.result.err;
  const auto wrong = ReadPng(dir / "wrong.png"), rebuilt = ReadPng(dir / "rebuilt.png");
  EXPECT_EQ(wrong.At(450, 160), Shown(10, false));
  EXPECT_EQ(rebuilt.At(450, 160), Shown(kLightGrey, false));
  EXPECT_EQ(PictureMismatches(rebuilt, "g.pcx", 0, 0, false, kDrawing), 0);
  EXPECT_EQ(PictureMismatches(rebuilt, "g.pcx", 0, 0, false, {0, 0, 639, 100}), 0);
  EXPECT_EQ(PictureMismatches(rebuilt, "pm.pcx", 0, 150, false), 0);
  // After the last build the chips lie where the answer left them: a retry started them afresh.
  ASSERT_GT(run.block.size(), kOffsetYv + 180);
  int inPalette = 0;
  for (int k = 1; k <= 90; ++k) inPalette += run.Word(kOffsetYv + 2 * size_t(k - 1)) <= 100;
  EXPECT_EQ(inPalette, 90 - 5);
}

// A right press fills only below the palette and only where the colour under the pointer is not
// light grey; on a coloured area it fills the area with its own colour again.
TEST(Quz1Program, ARightPressFillsTheAreaWithTheColourUnderThePointer) {
  ExerciseDir dir;
  Script script;
  script.Wait(300);
  script.Click("right", GroupPoint(0).x + 2, 36, 10).Move(620, 340).Wait().Shot("palette");
  script.Click("right", 360, 180, 10).Move(620, 340).Wait().Shot("grey");
  script.Move(GroupPoint(0).x, 34).Wait(30).Press("left").Wait(120).Move(356, 176).Wait().Release("left").Wait();
  script.Move(620, 340).Wait().Shot("dropped");
  script.Click("right", 359, 179, 10).Move(620, 340).Wait().Shot("filled");
  script.Click("right", 300, 190, 10).Move(620, 340).Wait().Shot("again");
  Check(script);
  GiveUp(script);
  const Outcome run = RunProbe(Program::kColouring, dir, {"g"}, script.Text());
  EXPECT_EQ(run.result.exitCode, 80) << run.result.err;
  const auto palette = ReadPng(dir / "palette.png"), grey = ReadPng(dir / "grey.png");
  const auto dropped = ReadPng(dir / "dropped.png"), filled = ReadPng(dir / "filled.png"), again = ReadPng(dir / "again.png");
  EXPECT_EQ(PictureMismatches(palette, "g.pcx", 0, 0, false, kDrawing), 0);
  EXPECT_EQ(PictureMismatches(palette, "g.pcx", 0, 0, false, {0, 0, 639, 100}), 0);
  EXPECT_EQ(PictureMismatches(grey, "g.pcx", 0, 0, false, kDrawing), 0);
  // The chip shows red on the cap; the fill turns the whole cap red, up to its outline.
  EXPECT_EQ(dropped.At(359, 179), Shown(4, false));
  EXPECT_EQ(dropped.At(300, 190), Shown(kLightGrey, false));
  EXPECT_EQ(filled.At(300, 190), Shown(4, false));
  EXPECT_EQ(filled.At(360, 140), Shown(4, false));
  EXPECT_EQ(filled.At(450, 160), Shown(kLightGrey, false));  // the leaf is an area of its own
  EXPECT_EQ(filled.At(340, 240), Shown(kLightGrey, false));  // and so is the stem
  EXPECT_EQ(Count(filled, 0, 101, 639, 349, Shown(kOutline, false)), Count(again, 0, 101, 639, 349, Shown(kOutline, false)));
  EXPECT_EQ(PictureMismatches(again, "g.pcx", 0, 0, false, kDrawing),
            PictureMismatches(filled, "g.pcx", 0, 0, false, kDrawing));
  EXPECT_GT(run.Word(kOffsetXv), 300);  // chip 1 taken from the palette
}

}  // namespace
}  // namespace quz123_test
