// QUZ2 run as a program, headless, on the pictures the build made: words laid from the tiles by
// scripted drags and checked, a broken chain and a wrong word, giving up, retrying, and the word
// and picture the first parameter chooses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "tests/exercises/exercise_fixture.h"

namespace quz123_test {
namespace {

using testsupport::ReadPng;

constexpr size_t kOffsetSt = 28, kOffsetXv = 626, kOffsetYv = 668, kOffsetLk = 988;
constexpr int kTextColour = 11;

struct Corner {
  int x, y;
};

// Tile k's start corner: tiles 1 to 10 at x 100 and 200, 11 to 20 at 50 and 150, rows from 100.
Corner StartOf(int tile) {
  const int i = (tile - 1) % 10;
  return {(tile <= 10 ? 100 : 50) + i % 2 * 100, 100 + i / 2 * 20};
}

// The tiles dragged from their start corners into a row at (x, y), 16 pixels apart.
Script& LayRow(Script& script, const std::vector<int>& tiles, int x = 320, int y = 140) {
  for (int tile : tiles) {
    const Corner from = StartOf(tile);
    script.Move(from.x, from.y).Wait(30).Press("left").Wait(60).Move(x, y).Wait().Release("left").Wait();
    x += 16;
  }
  return script;
}

// Both buttons away from every tile.
Script& Check(Script& script) { return script.Move(620, 340).Wait(30).PressBoth("left"); }
Script& GiveUp(Script& script) { return script.ReleaseBoth().Press("right").Wait().Release("right").Wait(); }

// How many pixels of the text line at (420, y), `characters` wide, show the colour of the texts.
int TextPixels(const testsupport::Image& shot, int y, int fromCharacter, int characters) {
  return Count(shot, 420 + 8 * fromCharacter, y, 420 + 8 * (fromCharacter + characters) - 1, y + 7, Shown(kTextColour, true));
}

TEST(Quz2Program, AWordLaidInARowIsRight) {
  const struct {
    std::vector<std::string> parameters;
    std::vector<int> tiles;
    const char* picture;
    int pictureX;
  } cases[] = {
      {{}, {1, 8, 7, 19}, "gnom6.pcx", 350},
      {{"ГНОМ"}, {1, 8, 14, 19}, "gnom6.pcx", 350},
      {{"МОРЕ", "save"}, {1, 13, 15, 9}, "mag3.pcx", 450},
  };
  for (const auto& c : cases) {
    const std::string what = c.parameters.empty() ? "no parameter" : c.parameters[0];
    ExerciseDir dir;
    Script script;
    script.Wait(300).Move(615, 345).Wait().Shot("built");
    LayRow(script, c.tiles).Move(620, 340).Wait();
    Check(script).Shot("solved");
    const Outcome run = RunProbe(Program::kWord, dir, c.parameters, script.Text());
    ASSERT_EQ(run.result.exitCode, 75) << what << run.result.err;
    EXPECT_EQ(run.mirror, 75);
    EXPECT_EQ(run.line, 63);
    EXPECT_EQ(run.column, 11);
    EXPECT_EQ(run.Word(kOffsetLk), 4) << what;
    EXPECT_EQ(TonesHeard(dir), kBeep);
    EXPECT_EQ(testsupport::ReadFile(dir / "QUZ2.ds"), "") << what;
    const auto built = ReadPng(dir / "built.png"), solved = ReadPng(dir / "solved.png");
    EXPECT_EQ(PictureMismatches(built, c.picture, c.pictureX, 26, true), 0) << what;
    EXPECT_EQ(PictureMismatches(built, "pm.pcx", 0, 10, true), 0) << what;
    EXPECT_EQ(PictureMismatches(solved, "okey.pcx", 0, 10, true), 0) << what;
    // "Верно": five characters.
    EXPECT_GT(TextPixels(solved, 300, 0, 5), 40) << what;
    EXPECT_EQ(TextPixels(solved, 300, 5, 3), 0) << what;
  }
}

// Nothing laid: the first-letter tile at its start has no field tile within reach.
TEST(Quz2Program, ABrokenChainFailsAndTheRightButtonGivesUp) {
  ExerciseDir dir;
  Script script;
  script.Wait(300);
  Check(script).Shot("broken");
  GiveUp(script);
  const Outcome run = RunProbe(Program::kWord, dir, {}, script.Text());
  EXPECT_EQ(run.result.exitCode, 80) << run.result.err;
  EXPECT_EQ(run.mirror, 80);
  EXPECT_EQ(run.line, 71);
  EXPECT_EQ(run.column, 5);
  EXPECT_EQ(TonesHeard(dir), kBeep);
  const auto broken = ReadPng(dir / "broken.png");
  EXPECT_EQ(PictureMismatches(broken, "nokey.pcx", 0, 10, true), 0);
  // "Обрыв в слове": thirteen characters, nothing on the line below.
  EXPECT_GT(TextPixels(broken, 300, 10, 3), 10);
  EXPECT_EQ(TextPixels(broken, 310, 0, 13), 0);
}

// A wrong word shows "Неверно" and the letters collected; a left press builds everything again
// from the start, and the word can then be laid right.
TEST(Quz2Program, AWrongWordThenALeftPressRetries) {
  ExerciseDir dir;
  Script script;
  script.Wait(300);
  LayRow(script, {1, 7, 8, 19}).Move(620, 340).Wait();
  Check(script).Shot("wrong").ReleaseBoth();
  script.Click("left", 620, 340).Move(615, 345).Wait().Shot("rebuilt");
  LayRow(script, {1, 8, 7, 19}, 400, 200).Move(620, 340).Wait();
  Check(script);
  const Outcome run = RunProbe(Program::kWord, dir, {}, script.Text());
  EXPECT_EQ(run.result.exitCode, 75) << run.result.err;
  const auto wrong = ReadPng(dir / "wrong.png"), rebuilt = ReadPng(dir / "rebuilt.png");
  EXPECT_EQ(PictureMismatches(wrong, "nokey.pcx", 0, 10, true), 0);
  EXPECT_GT(TextPixels(wrong, 300, 5, 2), 10);  // "Неверно" is seven characters
  EXPECT_GT(TextPixels(wrong, 310, 0, 4), 40);  // "ГОНМ"
  EXPECT_EQ(TextPixels(rebuilt, 300, 0, 7), 0);
  EXPECT_EQ(TextPixels(rebuilt, 310, 0, 4), 0);
  EXPECT_EQ(PictureMismatches(rebuilt, "pm.pcx", 0, 10, true), 0);
  // The rebuilt screen is the first one: every tile at its start, the field empty.
  const auto first = [&] {
    ExerciseDir other;
    Script s;
    s.Wait(300).Move(615, 345).Wait().Shot("first");
    Check(s);
    GiveUp(s);
    RunExercise(Program::kWord, other, {}, s.Text());
    return ReadPng(other / "first.png");
  }();
  EXPECT_EQ(rebuilt.rgb, first.rgb);
  // The check passed tiles 1, 8 and 7 and left them at (0, 0); tile 19 stays where it was laid.
  for (int tile : {1, 8, 7}) EXPECT_EQ(run.Word(kOffsetXv + 2 * size_t(tile)), 0) << tile;
  EXPECT_EQ(run.Word(kOffsetXv + 38), 448);
  EXPECT_EQ(run.Word(kOffsetYv + 38), 200);
  EXPECT_EQ(pc::Cp866ToUtf8(run.Text(kOffsetSt)), "okey.pcx");
}

// Both buttons while a tile is dragged start the check with the tile where it is.
TEST(Quz2Program, BothButtonsDuringADragCheck) {
  ExerciseDir dir;
  Script script;
  script.Wait(300);
  LayRow(script, {8, 7, 19}, 336, 140);
  script.Move(100, 100).Wait(30).Press("left").Wait(60).Move(320, 140).Wait().Press("right").Wait();
  const Outcome run = RunProbe(Program::kWord, dir, {}, script.Text());
  EXPECT_EQ(run.result.exitCode, 75) << run.result.err;
}

}  // namespace
}  // namespace quz123_test
