// The machine check program run headless: scripted keys and clicks reach it, its screenshots show
// what it drew, and two runs of the same script give the same files byte for byte.

#include <gtest/gtest.h>

#include "tests/support/png_image.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::DefaultEgaColour;
using testsupport::ReadFile;
using testsupport::RunProgram;

// Three keys before Esc make the program's exit code 3. The first wait lets it draw its boxes and
// text before the first shot.
constexpr const char* kScript = R"(# keys and a click
wait 200
shot start
type abc
click left 321 201
wait 100
shot after
key Esc
)";

// Runs the program as a separate process and finds its shots in dir; env adds settings for this
// run.
testsupport::ProgramResult RunScript(const testsupport::TempDir& dir, const std::string& script,
                               std::map<std::string, std::string> env = {}) {
  return testsupport::RunScripted({MACHINE_CHECK}, dir.path(), script, std::move(env));
}

TEST(MachineCheck, ScriptedKeysAndClicksReachTheProgram) {
  testsupport::TempDir dir;
  const auto result = RunScript(dir, kScript);
  ASSERT_EQ(result.exitCode, 3) << result.err;
  const auto start = testsupport::ReadPng(dir / "start.png");
  ASSERT_EQ(start.width, 640);
  ASSERT_EQ(start.height, 350);
  // Each colour box is 40 pixels wide and 50 high, so this samples its middle.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(start.At(i * 40 + 20, 25), DefaultEgaColour(i)) << i;
  // The BIOS text in yellow on row 5 (pixel rows 70..83): some glyph pixels are lit.
  int yellow = 0;
  // Text cells are 8 x 14: column 2 starts at x = 16, and the 29 characters end at x = 247. The
  // low limit of 100 keeps the test independent of the glyphs' exact shapes.
  for (int y = 70; y < 84; ++y)
    for (int x = 16; x < 256; ++x) yellow += start.At(x, y) == DefaultEgaColour(14);
  EXPECT_GT(yellow, 100);
  const auto after = testsupport::ReadPng(dir / "after.png");
  EXPECT_EQ(after.At(321, 201), DefaultEgaColour(12));      // the click's mark
  // Black before the click, so the mark was not part of the first picture.
  EXPECT_EQ(start.At(321, 201), DefaultEgaColour(0));
  int echoed = 0;  // "abc" echoed in white on row 8
  for (int y = 112; y < 126; ++y)
    for (int x = 16; x < 40; ++x) echoed += after.At(x, y) == DefaultEgaColour(15);
  EXPECT_GT(echoed, 20);
}

TEST(MachineCheck, TwoRunsGiveIdenticalScreenshots) {
  testsupport::TempDir one, two;
  ASSERT_EQ(RunScript(one, kScript).exitCode, 3);
  ASSERT_EQ(RunScript(two, kScript).exitCode, 3);
  for (const char* shot : {"start.png", "after.png"}) {
    const std::string a = ReadFile(one / shot), b = ReadFile(two / shot);
    EXPECT_FALSE(a.empty()) << shot;
    EXPECT_EQ(a, b) << shot;
  }
}

TEST(MachineCheck, ScriptThatRunsOutEndsEveryProgramWith124) {
  testsupport::TempDir dir;
  // No Esc comes, so the program would loop for ever; the script's end stops it with 124 instead
  // of its key count, 2.
  const auto result = RunScript(dir, "type ab\n", {{"TAVOLIN_SCRIPT_GRACE_MS", "500"}});
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_NE(result.err.find("input script ended"), std::string::npos) << result.err;
}

TEST(MachineCheck, HostileScriptsAndSettingsAreRefusedBeforeAnythingRuns) {
  struct Case {
    std::string script;
    std::map<std::string, std::string> env;
    std::string message;
  };
  // The last two scripts are valid, so the refusal must come from the setting, which the message
  // names.
  const Case cases[] = {
      {"wait 10\nfly away\n", {}, "line 2"},
      {"shot ../escape\n", {}, "line 1"},
      {"wait -5\n", {}, "line 1"},
      {"key NoSuchKey\n", {}, "line 1"},
      {"wait 10\n", {{"TAVOLIN_EMS_KB", "lots"}}, "TAVOLIN_EMS_KB"},
      {"wait 10\n", {{"TAVOLIN_START", "1995-13-01 00:00:00"}}, "TAVOLIN_START"},
  };
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    const auto result = RunScript(dir, c.script, c.env);
    // 125 marks a refusal at the start, apart from 124 for a script that ran out.
    EXPECT_EQ(result.exitCode, 125) << c.script << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_FALSE(testsupport::FileExists(dir / "escape.png"));
  }
  testsupport::TempDir dir;
  // A script file that isn't there is refused with the same code.
  const auto missing = RunProgram({MACHINE_CHECK}, {{"TAVOLIN_INPUT", dir / "none.txt"}}, dir.path());
  EXPECT_EQ(missing.exitCode, 125) << missing.err;
}

}  // namespace
