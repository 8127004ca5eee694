// QUZ4 run as a program, headless: set-ups solved by scripted drags, giving up, retrying, the
// choice of set-up by the first parameter, picking, dragging with XOR puts, the option words of
// the run-time, and the program without a mouse driver.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/pieces/setups.h"
#include "platform/rtl/real48.h"
#include "tests/exercises/variable_records.h"
#include "tests/support/quz4_fixture.h"
#include "tests/support/quz4_solutions.h"

namespace quz4_test {
namespace {

using exercise::pieces::Setup;
using testsupport::ReadFile;
using testsupport::ReadPng;
using testsupport::TempDir;
using testsupport::WriteFile;

// How many pixels of the rectangle show the colour.
int Count(const testsupport::Image& shot, int x1, int y1, int x2, int y2, testsupport::Rgb colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += shot.At(x, y) == colour;
  return n;
}

// The badge place of the set-up shows a picture of one colour whole.
void ExpectBadge(const testsupport::Image& shot, int setup, uint8_t colour, const std::string& what) {
  const int x = Setup(setup).CX, y = Setup(setup).CY;
  EXPECT_EQ(Count(shot, x, y, x + kBadgeWidth - 1, y + kBadgeHeight - 1, Shown(colour)), kBadgeWidth * kBadgeHeight)
      << what << " of set-up " << setup;
}

Corner CornerIn(const Outcome& run, int k) {
  return {run.Word(kOffsetXV + 2 * size_t(k)), run.Word(kOffsetYV + 2 * size_t(k))};
}

TEST(Quz4Program, EverySetupIsSolvedByDragsAndShowsTheSuccessPicture) {
  for (int setup = 1; setup <= exercise::pieces::kSetupCount; ++setup) {
    TempDir dir;
    WritePictures(dir);
    Script script(setup);
    script.Solve().PressBoth().Shot("solved");
    const Outcome run = RunQuz4(dir, {std::to_string(setup)}, script.Text());
    ASSERT_EQ(run.result.exitCode, 75) << "set-up " << setup << "\n" << run.result.err << script.Text();
    ExpectBadge(ReadPng(dir / "solved.png"), setup, kSuccessColour, "success picture");
    // The run-time's beep: 1000 Hz for 300 ms.
    const std::string tones = ReadFile(dir / "sound.log");
    EXPECT_EQ(tones.substr(tones.find(' ') + 1), "1000 300\n") << setup;
  }
}

TEST(Quz4Program, SolvedMirrorsItsExitCodeAndScriptPosition) {
  TempDir dir;
  WritePictures(dir);
  Script script(1);
  script.Solve().PressBoth().Shot("solved");
  const Outcome run = RunProbe(dir, {}, script.Text());
  EXPECT_EQ(run.result.exitCode, 75) << run.result.err;
  EXPECT_EQ(run.mirror, 75);
  EXPECT_EQ(run.line, 62);
  EXPECT_EQ(run.column, 14);
  // "Молодец." in colour 11 at (350, 330), eight characters of the 8x8 font.
  const auto shot = ReadPng(dir / "solved.png");
  EXPECT_GT(Count(shot, 350, 330, 413, 337, Shown(11)), 40);
  EXPECT_EQ(Count(shot, 414, 330, 440, 337, Shown(11)), 0);
}

TEST(Quz4Program, AWrongAnswerThenTheRightButtonOrBothGiveUp) {
  const struct {
    const char* what;
    std::vector<std::string> decision;
  } cases[] = {
      {"right", {"press right", "wait 60", "release right"}},
      {"both", {"press left", "press right", "wait 60"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WritePictures(dir);
    Script script(5);
    script.PressBoth().Shot("wrong").Line("release left").Line("release right").Wait();
    for (const std::string& line : c.decision) script.Line(line);
    const Outcome quz4 = RunQuz4(dir, {"5"}, script.Text());
    EXPECT_EQ(quz4.result.exitCode, 80) << c.what << quz4.result.err;
    ExpectBadge(ReadPng(dir / "wrong.png"), 5, kFailureColour, "failure picture");
    const Outcome probe = RunProbe(dir, {"5"}, script.Text());
    EXPECT_EQ(probe.mirror, 80) << c.what;
    EXPECT_EQ(probe.line, 69);
    EXPECT_EQ(probe.column, 6);
  }
}

// A button held since the check decides nothing until every button is up; then the left one
// alone builds the set-up again from its start, messages and moved pieces drawn over.
TEST(Quz4Program, AfterAWrongAnswerAHeldButtonWaitsThenTheLeftOneRetries) {
  TempDir dir;
  WritePictures(dir);
  Script script(1);
  script.Drag(1, 280, 160).PressBoth().Shot("wrong");
  script.Line("release left").Wait(200).Line("release right").Wait();
  script.Line("press left").Wait().Shot("rebuilt").Line("release left").Wait();
  script.Restart().Solve().PressBoth();
  const Outcome run = RunQuz4(dir, {"1"}, script.Text());
  EXPECT_EQ(run.result.exitCode, 75) << run.result.err;

  const auto wrong = ReadPng(dir / "wrong.png");
  ExpectBadge(wrong, 1, kFailureColour, "failure picture");
  // "В третьей строке не хватает желтого и треугольного." reaches x 457; the other message
  // of set-up 1 is three characters shorter.
  EXPECT_GT(Count(wrong, 436, 330, 457, 337, Shown(11)), 10);

  const auto rebuilt = ReadPng(dir / "rebuilt.png");
  ExpectBadge(rebuilt, 1, kBadgeColour, "badge");
  EXPECT_EQ(Count(rebuilt, 50, 330, 460, 337, Shown(11)), 0);
  EXPECT_EQ(rebuilt.At(537 + 40, 79 + 30), Shown(PieceColour(1)));  // piece 1 back at its start
  EXPECT_EQ(rebuilt.At(280 + 40, 160 + 30), Shown(Background(1)));
}

TEST(Quz4Program, TheFirstParameterChoosesTheSetup) {
  const struct {
    std::vector<std::string> parameters;
    int setup;
  } cases[] = {
      {{}, 1}, {{"23"}, 23}, {{"0"}, 23}, {{"01"}, 23}, {{"abc"}, 23}, {{"DIFF"}, 23}, {{"5", "DIFF"}, 5},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WritePictures(dir);
    Script script(c.setup);
    script.Shot("built").PressBoth().GiveUp();
    const Outcome run = RunQuz4(dir, c.parameters, script.Text());
    const std::string what = c.parameters.empty() ? "no parameter" : c.parameters[0];
    EXPECT_EQ(run.result.exitCode, 80) << what << run.result.err;
    const auto built = ReadPng(dir / "built.png");
    EXPECT_EQ(built.At(5, 345), Shown(Background(c.setup))) << what;
    ExpectBadge(built, c.setup, kBadgeColour, what);
  }
}

// Set-up 22 picks within 30 pixels: a press 35 pixels left of piece 1's corner takes nothing, so
// the start arrangement stays and passes; one 30 pixels away takes it off to the right.
TEST(Quz4Program, Setup22PicksWithinThirtyPixels) {
  const struct {
    int pressX;
    int exitCode;
  } cases[] = {{10, 75}, {15, 80}};
  for (const auto& c : cases) {
    TempDir dir;
    WritePictures(dir);
    Script script(22);
    script.Line("move " + std::to_string(c.pressX) + " 96").Wait().Line("press left").Wait().Line("release left");
    script.Line("move 600 300").Wait().Line("press right").Wait().Line("release right").Wait();
    script.PressBoth().GiveUp();
    const Outcome run = RunProbe(dir, {"22"}, script.Text());
    EXPECT_EQ(run.result.exitCode, c.exitCode) << c.pressX << run.result.err;
    ASSERT_EQ(run.block.size(), kBlockSize);
    EXPECT_EQ(run.block.substr(18, 6), std::string(reinterpret_cast<const char*>(rtl::ToReal48(30.0).bytes.data()), 6));
  }
}

struct PickCase {
  const char* what;
  int setup;
  std::vector<std::string> lines;
  std::vector<std::pair<int, Corner>> corners;  // where pieces are at the end
};

TEST(Quz4Program, PressesTakeTheLowestNumberedPieceWithinTolerance) {
  const std::vector<std::string> takeAndDrop = {"press left", "wait 60", "release left", "wait 60", "move 300 100",
                                                "wait 60",    "press right", "wait 60", "release right", "wait 60"};
  const auto at = [&takeAndDrop](int x, int y) {
    std::vector<std::string> lines{"move " + std::to_string(x) + " " + std::to_string(y), "wait 60"};
    lines.insert(lines.end(), takeAndDrop.begin(), takeAndDrop.end());
    return lines;
  };
  const PickCase cases[] = {
      {"two pieces within 50", 4, at(120, 296), {{3, {300, 100}}, {4, {144, 296}}}},
      {"51 right of the corner", 1, at(588, 79), {{1, {537, 79}}}},
      {"on the piece, 60 from its corner", 1, at(597, 109), {{1, {537, 79}}}},
      {"50 left and above", 1, at(487, 29), {{1, {300, 100}}}},
      {"the right edge", 1,
       {"move 537 79", "wait 60", "press left", "wait 60", "release left", "move 639 340", "wait 60", "press right",
        "wait 60", "release right", "wait 60"},
       {{1, {625 - 93, 340}}}},
      {"a right press with nothing held", 1,
       {"move 537 79", "wait 60", "press right", "wait 60", "move 300 100", "release right", "wait 60"},
       {{1, {537, 79}}}},
      {"both buttons while a piece is held", 1,
       {"move 537 79", "wait 60", "press left", "wait 60", "release left", "move 300 100", "wait 60", "press left",
        "press right", "wait 60", "move 310 110", "wait 60", "release left", "wait 60", "release right", "wait 60"},
       {{1, {310, 110}}}},
  };
  for (const PickCase& c : cases) {
    TempDir dir;
    WritePictures(dir);
    Script script(c.setup);
    for (const std::string& line : c.lines) script.Line(line);
    script.PressBoth().GiveUp();
    const Outcome run = RunProbe(dir, {std::to_string(c.setup)}, script.Text());
    EXPECT_EQ(run.result.exitCode, 80) << c.what << run.result.err;
    ASSERT_EQ(run.block.size(), kBlockSize) << c.what;
    for (const auto& [piece, corner] : c.corners) {
      const Corner found = CornerIn(run, piece);
      EXPECT_EQ(found, corner) << c.what << ": piece " << piece << " at " << found.x << "," << found.y;
    }
  }
}

// A taken piece leaves colour 0 behind (the background's light grey); moved over the picture it
// shows its image XOR what lies below, and over colour 0 its own colours.
TEST(Quz4Program, PiecesMoveAsXorImages) {
  TempDir dir;
  WritePictures(dir);
  Script script(1);
  script.Drag(1, 280, 160).Drag(3, 537, 79).Line("move 0 0").Wait().Shot("moved").PressBoth().GiveUp();
  const Outcome run = RunQuz4(dir, {"1"}, script.Text());
  EXPECT_EQ(run.result.exitCode, 80) << run.result.err;
  const auto moved = ReadPng(dir / "moved.png");
  EXPECT_EQ(moved.At(401 + 40, 62 + 10), Shown(0));  // where piece 3 lay, clear of piece 1's start
  EXPECT_EQ(moved.At(280 + 40, 160 + 30), Shown(PieceColour(1) ^ Background(1)));
  EXPECT_EQ(moved.At(537 + 80, 79 + 60), Shown(PieceColour(1)));  // piece 3 on piece 1's gap
  EXPECT_EQ(moved.At(5, 345), Shown(Background(1)));
}

// A gap of colour 0 in the picture (black in the file) shows the background's light grey like the
// rest of colour 0, and a piece moved over it shows its own colours, whatever SetBkColor made of
// palette entry 0.
TEST(Quz4Program, APieceOverAGapOfColour0InThePictureShowsItsOwnColours) {
  TempDir dir;
  WritePictures(dir);
  WritePictureWithGap(dir, 1, 280, 160);
  Script script(1);
  script.Line("move 0 0").Wait().Shot("built").Drag(1, 280, 160).Line("move 0 0").Wait().Shot("moved");
  script.PressBoth().GiveUp();
  const Outcome run = RunQuz4(dir, {"1"}, script.Text());
  EXPECT_EQ(run.result.exitCode, 80) << run.result.err;
  const exercise::pieces::ExerciseSetup& setup = exercise::pieces::Setup(1);
  const int x2 = 280 + setup.W1, y2 = 160 + setup.W2, pixels = (setup.W1 + 1) * (setup.W2 + 1);
  EXPECT_EQ(Count(ReadPng(dir / "built.png"), 280, 160, x2, y2, Shown(0)), pixels);
  EXPECT_EQ(Count(ReadPng(dir / "moved.png"), 280, 160, x2, y2, Shown(PieceColour(1))), pixels);
}

// "DIFF" imports values at start, "load" reads the whole block after it; 80 writes neither file.
TEST(Quz4Program, DiffAndLoadAreReadAtStart) {
  std::string state(kBlockSize, '\0');
  state[kOffsetK] = char(0xD2);  // K = 1234
  state[kOffsetK + 1] = char(0x04);
  state[678] = 1;  // V = "9", which the parameter overrides
  state[679] = '9';
  const struct {
    const char* words;
    int16_t k;
  } cases[] = {{"DIFF", 77}, {"load", 1234}, {"DIFFload", 1234}, {"save", 0}};
  for (const auto& c : cases) {
    TempDir dir;
    WritePictures(dir);
    WriteFile(dir / "QUZ4.v", exruntime_test::VariableList({{"K", 1, 1}}));
    WriteFile(dir / "QUZ4.dtf", "K\r\n77\r\n");
    WriteFile(dir / "QUZ4.ds", state);
    Script script(5);
    script.PressBoth().GiveUp();
    const Outcome run = RunProbe(dir, {"5", c.words}, script.Text());
    EXPECT_EQ(run.result.exitCode, 80) << c.words << run.result.err;
    ASSERT_EQ(run.block.size(), kBlockSize) << c.words;
    EXPECT_EQ(run.Word(kOffsetK), c.k) << c.words;
    EXPECT_EQ(run.Word(kOffsetN), 11) << c.words;  // set-up 5
    EXPECT_EQ(ReadFile(dir / "QUZ4.dtf"), "K\r\n77\r\n") << c.words;
    EXPECT_EQ(ReadFile(dir / "QUZ4.ds"), state) << c.words;
  }
}

// Set-up 22 has 22 pieces and XA, YA eleven elements: only elements 1 to 10 are cleared, and
// nothing beside the arrays is touched.
TEST(Quz4Program, CapturingClearsOnlyTheElementsThatExist) {
  std::string state(kBlockSize, '\0');
  for (size_t i = 40; i < 138; ++i) state[i] = char(0x5A);  // C, EZ, XA, YA, L1 .. C2
  TempDir dir;
  WritePictures(dir);
  WriteFile(dir / "QUZ4.ds", state);
  Script script(22);
  script.PressBoth();
  const Outcome run = RunProbe(dir, {"22", "load"}, script.Text());
  EXPECT_EQ(run.result.exitCode, 75) << run.result.err;
  ASSERT_EQ(run.block.size(), kBlockSize);
  for (size_t array : {kOffsetXA, kOffsetXA + 22}) {
    EXPECT_EQ(run.Word(array), 0x5A5A);  // element 0
    for (size_t i = 1; i <= 10; ++i) EXPECT_EQ(run.Word(array + 2 * i), 0) << array << " " << i;
  }
  EXPECT_EQ(run.block.substr(40, 22), std::string(22, char(0x5A)));            // C
  EXPECT_EQ(run.block.substr(kOffsetL1, 30), std::string(30, char(0x5A)));     // L1 .. C2
}

// Without a mouse driver nothing could be done: a message, and an error stop with exit code 0
// that saves nothing and does not beep.
TEST(Quz4Program, WithoutAMouseDriverTheExerciseStopsAtOnce) {
  TempDir dir;
  WritePictures(dir);
  WriteFile(dir / "QUZ4.v", exruntime_test::VariableList({{"K", 1, 1}}));
  const Outcome run = RunProbe(dir, {"1", "DIFFsave"}, "wait 100\n", {{"TAVOLIN_MOUSE", "none"}});
  EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
  EXPECT_EQ(run.mirror, 0);
  EXPECT_EQ(run.line, 3);
  EXPECT_EQ(run.column, 5);
  EXPECT_FALSE(testsupport::FileExists(dir / "QUZ4.dtf"));
  EXPECT_EQ(ReadFile(dir / "QUZ4.ds"), "");
  EXPECT_EQ(ReadFile(dir / "sound.log"), "");
}

}  // namespace
}  // namespace quz4_test
