// The ".dtf" export and the ".ds" state of a normal end are whole at every instant: the program
// killed at each file-system call of its ending leaves each file as it was or as the whole
// ending writes it, and at most a save's own new file beside them; a nearly full disk stops the
// export with its run-time error and leaves the old files alone.

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

#include "tests/exercises/variable_records.h"
#include "tests/support/kill_matrix.h"
#include "tests/support/private_mounts.h"
#include "tests/support/temp_dir.h"

namespace exruntime_test {
namespace {

using testsupport::FolderState;
using testsupport::KillMatrix;
using testsupport::ReadFile;
using testsupport::Versions;
using testsupport::WriteFile;

const std::string kList = VariableList({{"D", 1, 1}});
const std::string kOldDtf = "D\r\n 7\r\n";
const std::string kOldState = std::string("\0\0\x07\0", 4) + "rest";

void PutProgramFiles(const std::string& folder, const std::string& list) {
  WriteFile(folder + "/RTCHECK.v", list);
  WriteFile(folder + "/RTCHECK.nv", "");
  WriteFile(folder + "/RTCHECK.dtf", kOldDtf);
  WriteFile(folder + "/RTCHECK.ds", kOldState);
}

TEST(WholeExerciseSaves, KilledAtAnyCallOfTheEndingEachFileIsOldOrNew) {
  const KillMatrix matrix({RUNTIME_CHECK, "0", "DiffSave"}, {},
                          [](const std::string& folder) { PutProgramFiles(folder, kList); });
  const testsupport::TempDir whole;
  testsupport::ProgramResult result;
  const auto points = matrix.Calls(result, whole.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::map<std::string, Versions> files{
      {"RTCHECK.v", {kList, kList}},
      {"RTCHECK.nv", {"", ""}},
      {"RTCHECK.dtf", {kOldDtf, "D\r\n 4.2000000000E+01\r\n"}},
      {"RTCHECK.ds", {kOldState, std::string("\0\0\x2A\0", 4) + "rest"}},
  };
  const FolderState done = testsupport::StateOf(whole.path(), files);
  ASSERT_EQ(done.files.at("RTCHECK.dtf"), 'a');
  ASSERT_EQ(done.files.at("RTCHECK.ds"), 'a');
  ASSERT_GE(points.size(), 8u);

  std::map<std::string, int> seen;  // the two saves' states, export first
  int leftovers = 0;
  matrix.KillAtEach(points, [&](const KillMatrix::Killed& k, const std::string& folder) {
    SCOPED_TRACE(k.at.traced);
    EXPECT_EQ(k.result.exitCode, 128 + SIGKILL) << k.result.err;
    const FolderState state = testsupport::StateOf(folder, files);
    const char dtf = state.files.at("RTCHECK.dtf"), ds = state.files.at("RTCHECK.ds");
    EXPECT_TRUE(dtf == 'b' || dtf == 'a') << dtf;
    EXPECT_TRUE(ds == 'b' || ds == 'a') << ds;
    EXPECT_FALSE(dtf == 'b' && ds == 'a');  // the export comes first
    EXPECT_EQ(state.files.at("RTCHECK.v"), 'b');
    EXPECT_EQ(state.files.at("RTCHECK.nv"), 'b');
    EXPECT_TRUE(state.others.empty()) << state.others.front();
    EXPECT_LE(state.saveLeftovers.size(), 1u);
    ++seen[std::string{dtf, ds}];
    leftovers += int(state.saveLeftovers.size());
  });
  EXPECT_GT(seen["bb"], 0);
  EXPECT_GT(seen["ab"], 0);
  EXPECT_GT(seen["aa"], 0);
  std::cout << points.size() << " calls killed at: " << seen["bb"] << " left both files old, " << seen["ab"]
            << " the new export and the old state, " << seen["aa"] << " both new; " << leftovers
            << " left a save's new file beside them\n";
}

// A file system in memory with less room than an export of 300 names takes (none, or one page
// of 4096 bytes): the run-time error of the short write, and the old files as they were.
TEST(WholeExerciseSaves, ANearlyFullDiskStopsTheExportAndKeepsTheOldFiles) {
  const std::string list = VariableList(std::vector<ListedName>(300, {"D", 1, 1}));
  for (const size_t freeBytes : {size_t(0), size_t(4096)}) {
    SCOPED_TRACE(freeBytes);
    const auto run = testsupport::RunOnNearlyFullDisk({RUNTIME_CHECK, "0", "DiffSave"}, 256 * 1024, freeBytes,
                                                      [&](const std::string& folder) { PutProgramFiles(folder, list); });
    if (!run) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(run->result.exitCode, 101);
    EXPECT_EQ(run->files, (std::map<std::string, std::string>{
                              {"RTCHECK.ds", kOldState}, {"RTCHECK.dtf", kOldDtf}, {"RTCHECK.nv", ""}, {"RTCHECK.v", list}}));
  }
}

}  // namespace
}  // namespace exruntime_test
