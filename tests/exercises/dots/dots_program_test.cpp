// QUZ3 run as a program, headless, on the pictures the build made: each contour joined by
// scripted drags of segment ends, the messages of a wrong arrangement, giving up with the right
// button or both, retrying, and presses that take no end.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/exercises/exercise_fixture.h"

namespace quz123_test {
namespace {

using testsupport::ReadPng;

constexpr int kMessageColour = 9;
constexpr size_t kOffsetKt = 852, kOffsetA = 936;

struct Dot {
  int x, y;
};

// The dots of the contours in joining order, the first not repeated.
const std::vector<Dot> kFirst = {{258, 285}, {218, 264}, {164, 242}, {220, 218}, {333, 169}, {317, 207}, {424, 235},
                                 {478, 189}, {475, 237}, {522, 275}, {431, 254}, {360, 260}, {257, 266}, {281, 279}};
const std::vector<Dot> kSecond = {{250, 281}, {260, 207}, {197, 199}, {238, 151}, {313, 139}, {412, 163},
                                  {455, 208}, {370, 213}, {391, 289}, {352, 307}, {288, 305}};
const std::vector<Dot> kOther = {{347, 200}, {386, 154}, {504, 139}, {496, 223}, {386, 227}, {453, 237}, {489, 300},
                                 {414, 306}, {351, 255}, {341, 295}, {331, 255}, {281, 306}, {202, 299}, {239, 235},
                                 {296, 227}, {187, 220}, {148, 137}, {283, 154}, {332, 201}};

// End k's start corner: two columns of fifteen segments, 15 pixels apart.
Dot StartOf(int end) {
  const int segment = (end + 1) / 2;
  if (end <= 30) return {end % 2 ? 20 : 50, 15 * segment};
  return {end % 2 ? 70 : 100, 15 * (segment - 15)};
}

// End k taken from its start with a left press, let go, moved to (x, y) and dropped there with
// the right button.
Script& Move(Script& script, int end, Dot to) {
  const Dot from = StartOf(end);
  script.Move(from.x, from.y).Wait(30).Press("left").Wait(100).Release("left").Wait(30);
  return script.Move(to.x, to.y).Wait().Press("right").Wait(30).Release("right").Wait(30);
}

// Segment s from dot s to dot s + 1, round the contour.
Script& JoinAll(Script& script, const std::vector<Dot>& dots) {
  for (size_t s = 1; s <= dots.size(); ++s) {
    Move(script, int(2 * s - 1), dots[s - 1]);
    Move(script, int(2 * s), dots[s % dots.size()]);
  }
  return script;
}

// Both buttons, the right one first so that the left press alone takes nothing.
Script& Check(Script& script) { return script.Move(615, 345).Wait(30).PressBoth("right"); }

// How many pixels of message line `line` (0 to 3, at y 300 + 10 line) show the message colour.
int MessagePixels(const testsupport::Image& shot, int line) {
  return Count(shot, 325, 300 + 10 * line, 639, 307 + 10 * line, Shown(kMessageColour, true));
}

// The picture, where neither the segments, the badge nor the pointer lie.
constexpr Region kPicture{110, 0, 600, 279};

TEST(Quz3Program, EachContourJoinedInOrderIsSolved) {
  const struct {
    std::vector<std::string> parameters;
    const char* picture;
    const std::vector<Dot>* dots;
  } cases[] = {
      {{}, "c1.pcx", &kFirst},
      {{"2"}, "c2.pcx", &kSecond},
      {{"3", "load"}, "c3.pcx", &kOther},
      {{"7"}, "c7.pcx", &kOther},
  };
  for (const auto& c : cases) {
    const std::string what = c.parameters.empty() ? "no parameter" : c.parameters[0];
    ExerciseDir dir;
    std::filesystem::copy_file(dir / "c3.pcx", dir / "c7.pcx", std::filesystem::copy_options::overwrite_existing);
    Script script;
    script.Wait(300).Move(615, 345).Wait().Shot("built");
    JoinAll(script, *c.dots);
    Check(script).Shot("solved");
    const Outcome run = RunProbe(Program::kDots, dir, c.parameters, script.Text());
    ASSERT_EQ(run.result.exitCode, 75) << what << run.result.err;
    EXPECT_EQ(run.mirror, 75);
    EXPECT_EQ(run.line, 58);
    EXPECT_EQ(run.column, 9);
    EXPECT_EQ(run.Word(kOffsetKt), int(c.dots->size()) + 1) << what;
    EXPECT_EQ(run.Word(kOffsetA), int(c.dots->size()) - 1) << what;  // KT - 2 joints: dot 1 starts one
    EXPECT_EQ(TonesHeard(dir), kBeep);
    const std::string picture = std::string(c.picture) == "c7.pcx" ? "c3.pcx" : c.picture;
    EXPECT_EQ(PictureMismatches(ReadPng(dir / "built.png"), picture, 0, 0, true, kPicture), 0) << what;
    EXPECT_EQ(PictureMismatches(ReadPng(dir / "built.png"), "pm.pcx", 5, 280, true), 0) << what;
    const auto solved = ReadPng(dir / "solved.png");
    EXPECT_EQ(PictureMismatches(solved, "okey.pcx", 5, 280, true), 0) << what;
    for (int line = 0; line < 4; ++line) EXPECT_EQ(MessagePixels(solved, line), 0) << what << " line " << line;
  }
}

// Nothing joined: every dot is lonely and the numbers are mixed up; the other two messages are
// not written. The right button alone, or both, then give up.
TEST(Quz3Program, AWrongArrangementNamesItsFaultsAndRightOrBothGiveUp) {
  const struct {
    const char* what;
    std::vector<std::string> decision;
  } cases[] = {
      {"right", {"press right", "wait 60", "release right", "wait 60"}},
      {"both", {"press left", "press right", "wait 60"}},
  };
  for (const auto& c : cases) {
    ExerciseDir dir;
    Script script;
    script.Wait(300);
    Check(script).Shot("wrong").ReleaseBoth();
    for (const std::string& line : c.decision) script.Line(line);
    const Outcome run = RunProbe(Program::kDots, dir, {}, script.Text());
    EXPECT_EQ(run.result.exitCode, 80) << c.what << run.result.err;
    EXPECT_EQ(run.mirror, 80);
    EXPECT_EQ(run.line, 61);
    EXPECT_EQ(run.column, 8);
    const auto wrong = ReadPng(dir / "wrong.png");
    EXPECT_EQ(PictureMismatches(wrong, "nokey.pcx", 5, 280, true), 0);
    EXPECT_GT(MessagePixels(wrong, 0), 100) << "Есть очень одинокая точка.";
    EXPECT_EQ(MessagePixels(wrong, 1), 0);
    EXPECT_EQ(MessagePixels(wrong, 2), 0);
    EXPECT_GT(MessagePixels(wrong, 3), 60) << "Перепутаны числа.";
  }
}

// One segment joining dots 1 and 2: every other dot lonely, dots 1 and 2 with one end each.
TEST(Quz3Program, AnOpenContourIsNamed) {
  ExerciseDir dir;
  Script script;
  script.Wait(300);
  Move(script, 1, kFirst[0]);
  Move(script, 2, kFirst[1]);
  Check(script).Shot("wrong").ReleaseBoth();
  script.Press("right").Wait().Release("right").Wait();
  const Outcome run = RunExercise(Program::kDots, dir, {"1"}, script.Text());
  EXPECT_EQ(run.result.exitCode, 80) << run.result.err;
  const auto wrong = ReadPng(dir / "wrong.png");
  EXPECT_GT(MessagePixels(wrong, 0), 100);
  EXPECT_GT(MessagePixels(wrong, 1), 60) << "Контур разорвался.";
  EXPECT_EQ(MessagePixels(wrong, 2), 0);
  EXPECT_GT(MessagePixels(wrong, 3), 60);
}

// A left press that takes no end leaves the program scanning: both buttons then check nothing
// until an end has been taken and dropped with the right button.
TEST(Quz3Program, BothButtonsCheckOnlyAfterAnEndIsDropped) {
  ExerciseDir dir;
  Script script;
  script.Wait(300);
  script.Click("left", 300, 50);
  Check(script).Move(610, 345).Wait().Shot("scanning").ReleaseBoth();
  Move(script, 1, {200, 50});
  Check(script).Shot("checked").ReleaseBoth();
  script.Press("right").Wait().Release("right").Wait();
  const Outcome run = RunExercise(Program::kDots, dir, {}, script.Text());
  EXPECT_EQ(run.result.exitCode, 80) << run.result.err;
  const auto scanning = ReadPng(dir / "scanning.png"), checked = ReadPng(dir / "checked.png");
  EXPECT_EQ(PictureMismatches(scanning, "pm.pcx", 5, 280, true), 0);
  for (int line = 0; line < 4; ++line) EXPECT_EQ(MessagePixels(scanning, line), 0) << line;
  EXPECT_EQ(PictureMismatches(checked, "nokey.pcx", 5, 280, true), 0);
}

// After a wrong answer the right button still held from the check gives nothing up until both
// are let go; then a left press builds everything again, messages gone and every end back; the
// first segment's squares take the check's colour 9 this time. The left button still held after
// the build scans for an end, so the first end is taken with a fresh press.
TEST(Quz3Program, ALeftPressAfterAWrongAnswerRebuildsTheScreen) {
  ExerciseDir dir;
  Script script;
  script.Wait(300).Move(615, 345).Wait().Shot("built");
  Move(script, 1, kFirst[0]);
  Check(script).Shot("wrong").Release("left").Wait(200).Release("right").Wait();
  script.Click("left", 615, 345).Move(610, 345).Wait().Shot("rebuilt");
  JoinAll(script, kFirst);
  Check(script);
  const Outcome run = RunExercise(Program::kDots, dir, {}, script.Text());
  EXPECT_EQ(run.result.exitCode, 75) << run.result.err;
  const auto built = ReadPng(dir / "built.png"), rebuilt = ReadPng(dir / "rebuilt.png");
  // The right side of end 1's square, off the segment's line.
  EXPECT_EQ(built.At(22, 16), Shown(15, true));
  EXPECT_EQ(rebuilt.At(22, 16), Shown(kMessageColour, true));
  EXPECT_EQ(rebuilt.At(52, 16), Shown(kMessageColour, true));  // end 2
  EXPECT_EQ(rebuilt.At(22, 31), built.At(22, 31));              // end 3, in the segments' colour 1
  for (int line = 0; line < 4; ++line) EXPECT_EQ(MessagePixels(rebuilt, line), 0) << line;
  EXPECT_EQ(PictureMismatches(rebuilt, "c1.pcx", 0, 0, true, kPicture), 0);
  EXPECT_EQ(PictureMismatches(rebuilt, "pm.pcx", 5, 280, true), 0);
}

}  // namespace
}  // namespace quz123_test
