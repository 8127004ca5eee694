// The run-time in a program of its own, headless: the beep reaches the sound log, and the save
// of a normal end (code 0, which no exercise's steps end with) writes the variable files.

#include <gtest/gtest.h>

#include "tests/exercises/variable_records.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace exruntime_test {
namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

struct CheckRun {
  testsupport::ProgramResult result;
  std::string sounds;
};

CheckRun RunCheck(const testsupport::TempDir& dir, const std::vector<std::string>& parameters) {
  std::vector<std::string> argv{RUNTIME_CHECK};
  argv.insert(argv.end(), parameters.begin(), parameters.end());
  const auto result = testsupport::RunProgram(argv, {{"TAVOLIN_SOUND_LOG", dir / "sound.log"}}, dir.path());
  return {result, ReadFile(dir / "sound.log")};
}

TEST(RuntimeCheck, NormalEndSavesWithoutABeep) {
  testsupport::TempDir dir;
  WriteFile(dir / "RTCHECK.v", VariableList({{"D", 1, 1}}));
  const CheckRun run = RunCheck(dir, {"0", "DiffSave"});
  EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "mirror 0\n");
  EXPECT_EQ(run.sounds, "");
  EXPECT_EQ(ReadFile(dir / "RTCHECK.dtf"), "D\r\n 4.2000000000E+01\r\n");
  EXPECT_EQ(ReadFile(dir / "RTCHECK.ds"), std::string("\0\0\x2A\0", 4));
}

TEST(RuntimeCheck, SolvedAndGivenUpBeepAndSaveNothing) {
  for (const char* code : {"75", "80"}) {
    testsupport::TempDir dir;
    WriteFile(dir / "RTCHECK.v", VariableList({{"D", 1, 1}}));
    WriteFile(dir / "RTCHECK.dtf", "D\r\n7\r\n");
    const CheckRun run = RunCheck(dir, {code, "DiffSave"});
    EXPECT_EQ(run.result.exitCode, std::stoi(code)) << run.result.err;
    EXPECT_EQ(run.result.out, std::string("mirror ") + code + "\n");
    // One tone: its start, 1000 Hz, 300 ms.
    const size_t blank = run.sounds.find(' ');
    EXPECT_EQ(run.sounds.substr(blank + 1), "1000 300\n") << run.sounds;
    EXPECT_EQ(ReadFile(dir / "RTCHECK.dtf"), "D\r\n7\r\n");
    EXPECT_EQ(ReadFile(dir / "RTCHECK.ds"), "");
  }
}

}  // namespace
}  // namespace exruntime_test
