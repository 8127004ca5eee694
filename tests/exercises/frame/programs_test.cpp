// What the three exercise programs share, run headless: the start without a mouse driver, the
// option words read at start and nothing saved at 75 or 80, and the first parameter as the
// scripts see it (an empty one absent, a long one cut to 255 characters).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "tests/exercises/exercise_fixture.h"
#include "tests/exercises/variable_records.h"

namespace quz123_test {
namespace {

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::WriteFile;

struct ProgramData {
  Program program;
  const char* name;         // the stem of its files
  const char* selector;     // a first parameter that chooses its default variant
  size_t blockSize;         // `StateSize`
  size_t fOffset;           // `F`, which no statement assigns
  size_t selectorOffset;    // the selector variable
  const char* defaultSelector;  // UTF-8
  int startLine, startColumn;
};

const ProgramData kPrograms[] = {
    {Program::kColouring, "QUZ1", "g", 1588, 36, 1048, "g", 3, 4},
    {Program::kWord, "QUZ2", "ГНОМ", 1070, 292, 732, "ГНОМ", 3, 4},
    {Program::kDots, "QUZ3", "1", 1032, 292, 596, "1", 3, 6},
};

// Both buttons, right first (where the pointer rests a right press changes nothing), then the
// right button alone gives up.
std::string CheckAndGiveUp() {
  Script script;
  script.Wait(300).Move(615, 345).Wait(30).PressBoth("right").ReleaseBoth().Press("right").Wait().Release("right").Wait();
  return script.Text();
}

// Without a mouse driver nothing could be done: a message, and an error stop with exit code 0
// that saves nothing and does not beep.
TEST(ExercisePrograms, WithoutAMouseDriverStopAtOnce) {
  for (const ProgramData& p : kPrograms) {
    ExerciseDir dir;
    WriteFile(dir / (std::string(p.name) + ".v"), exruntime_test::VariableList({{"F", 1, 1}}));
    const Outcome run = RunProbe(p.program, dir, {p.selector, "DIFFsave"}, "wait 100\n", {{"TAVOLIN_MOUSE", "none"}});
    EXPECT_EQ(run.result.exitCode, 0) << p.name << run.result.err;
    EXPECT_EQ(run.mirror, 0) << p.name;
    EXPECT_EQ(run.line, p.startLine) << p.name;
    EXPECT_EQ(run.column, p.startColumn) << p.name;
    EXPECT_FALSE(FileExists(dir / (std::string(p.name) + ".dtf"))) << p.name;
    EXPECT_EQ(ReadFile(dir / (std::string(p.name) + ".ds")), "") << p.name;
    EXPECT_EQ(ReadFile(dir / "sound.log"), "") << p.name;
  }
}

// "DIFF" imports at start, "load" reads the whole block after it; giving up writes neither file.
TEST(ExercisePrograms, DiffAndLoadAreReadAtStartAndNothingIsSavedAtEighty) {
  const struct {
    const char* words;
    int16_t f;
  } cases[] = {{"DIFF", 77}, {"load", 1234}, {"xDIFFloadx", 1234}, {"save", 0}};
  for (const ProgramData& p : kPrograms)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(p.name) + " " + c.words);
      std::string state(p.blockSize, '\0');
      state[p.fOffset] = char(0xD2);  // F = 1234
      state[p.fOffset + 1] = char(0x04);
      ExerciseDir dir;
      const std::string stem = dir / p.name;
      WriteFile(stem + ".v", exruntime_test::VariableList({{"F", 1, 1}}));
      WriteFile(stem + ".dtf", "F\r\n77\r\n");
      WriteFile(stem + ".ds", state);
      const Outcome run = RunProbe(p.program, dir, {p.selector, c.words}, CheckAndGiveUp());
      EXPECT_EQ(run.result.exitCode, 80) << run.result.err;
      ASSERT_EQ(run.block.size(), p.blockSize);
      EXPECT_EQ(run.Word(p.fOffset), c.f);
      EXPECT_EQ(ReadFile(stem + ".dtf"), "F\r\n77\r\n");
      EXPECT_EQ(ReadFile(stem + ".ds"), state);
      EXPECT_EQ(TonesHeard(dir), kBeep);
    }
}

// The selector is the whole first parameter as the scripts hold it: an empty parameter is no
// parameter (as on a DOS command line, the next one takes its place), a longer one is cut to
// 255 characters, UTF-8 arrives as CP866.
TEST(ExercisePrograms, TheFirstParameterAsTheScriptsSeeIt) {
  const std::string longWord(300, 'Z');
  for (const ProgramData& p : kPrograms) {
    const struct {
      std::vector<std::string> parameters;
      std::string selector;  // UTF-8
    } cases[] = {
        {{}, p.defaultSelector},
        {{""}, p.defaultSelector},
        {{"", "save"}, "save"},
        {{"Ёлка"}, "Ёлка"},
        {{longWord}, longWord.substr(0, 255)},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(p.name) + " " + (c.parameters.empty() ? "none" : c.parameters[0].substr(0, 10)));
      ExerciseDir dir;
      const Outcome run = RunProbe(p.program, dir, c.parameters, CheckAndGiveUp());
      EXPECT_EQ(run.result.exitCode, 80) << run.result.err;
      ASSERT_EQ(run.block.size(), p.blockSize);
      EXPECT_EQ(pc::Cp866ToUtf8(run.Text(p.selectorOffset)), c.selector);
      if (p.program == Program::kWord) {
        EXPECT_EQ(run.Word(988), int(pc::Utf8ToCp866(c.selector).size()));  // LK
      }
    }
  }
}

}  // namespace
}  // namespace quz123_test
