// A sheet saved over an earlier one is whole at every instant: the program killed at each
// file-system call of the save leaves the earlier sheet or the new one, byte for byte, and at
// most the save's own new file beside it; a nearly full disk leaves the earlier sheet alone.

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

#include "tests/support/kill_matrix.h"
#include "tests/support/private_mounts.h"
#include "tests/support/sheet_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::FolderState;
using testsupport::KillMatrix;
using testsupport::ReadFile;
using testsupport::Versions;
using testsupport::WriteFile;

const std::string kEarlier = sheet_test::Met("sheet\n formula \"X1\"\n point 1 2\nend\n");

TEST(WholeSheetSave, KilledAtAnyCallTheSheetIsTheEarlierOrTheNewOne) {
  const KillMatrix matrix({SHEET_SAVE_CHECK, "SHEET.MET"}, {},
                          [](const std::string& folder) { WriteFile(folder + "/SHEET.MET", kEarlier); });
  const testsupport::TempDir whole;
  testsupport::ProgramResult result;
  const auto points = matrix.Calls(result, whole.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ASSERT_EQ(result.out, "saved\n");
  const std::map<std::string, Versions> files{{"SHEET.MET", {kEarlier, sheet_test::Met(sheet_test::kSampleSheet)}}};
  ASSERT_EQ(testsupport::StateOf(whole.path(), files).files.at("SHEET.MET"), 'a');
  ASSERT_GE(points.size(), 4u);

  std::map<char, int> seen;
  int leftovers = 0;
  matrix.KillAtEach(points, [&](const KillMatrix::Killed& k, const std::string& folder) {
    SCOPED_TRACE(k.at.traced);
    EXPECT_EQ(k.result.exitCode, 128 + SIGKILL) << k.result.err;
    const FolderState state = testsupport::StateOf(folder, files);
    const char sheet = state.files.at("SHEET.MET");
    EXPECT_TRUE(sheet == 'b' || sheet == 'a') << sheet;
    EXPECT_TRUE(state.others.empty()) << state.others.front();
    EXPECT_LE(state.saveLeftovers.size(), 1u);
    ++seen[sheet];
    leftovers += int(state.saveLeftovers.size());
  });
  // The kills fell before the replacement and after it.
  EXPECT_GT(seen['b'], 0);
  EXPECT_GT(seen['a'], 0);
  std::cout << points.size() << " calls killed at: " << seen['b'] << " left the earlier sheet, " << seen['a']
            << " the new one; " << leftovers << " left the save's new file beside it\n";
}

// A file system in memory with less room than a sheet of 20 long formulas takes (none, or one
// page of 4096 bytes): the earlier sheet stays whole and nothing else is left.
TEST(WholeSheetSave, ANearlyFullDiskLeavesTheEarlierSheet) {
  for (const size_t freeBytes : {size_t(0), size_t(4096)}) {
    SCOPED_TRACE(freeBytes);
    const auto run = testsupport::RunOnNearlyFullDisk(
        {SHEET_SAVE_CHECK, "SHEET.MET", "20"}, 64 * 1024, freeBytes,
        [](const std::string& folder) { WriteFile(folder + "/SHEET.MET", kEarlier); });
    if (!run) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(run->result.exitCode, 0) << run->result.err;
    EXPECT_EQ(run->result.out, "refused\n");
    EXPECT_EQ(run->files, (std::map<std::string, std::string>{{"SHEET.MET", kEarlier}}));
  }
}

}  // namespace
