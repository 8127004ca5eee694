// A sheet saved over an earlier one is whole at every instant: the program killed at each
// file-system call of the save leaves the earlier sheet or the new one, byte for byte, and at
// most the save's own new file beside it; a nearly full disk leaves the earlier sheet alone.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tests/plotter_sheet/sheet_test_support.h"
#include "tests/support/kill_matrix.h"
#include "tests/support/private_mounts.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::FolderState;
using testsupport::KillMatrix;
using testsupport::ReadFile;
using testsupport::Versions;
using testsupport::WriteFile;

const std::string kEarlier = sheet_test::Met("sheet\n formula \"X1\"\n point 1 2\nend\n");

TEST(WholeSheetSave, KilledAtAnyCallTheSheetIsTheEarlierOrTheNewOne) {
  if (testsupport::TracerPath().empty()) GTEST_SKIP() << "strace is not installed (scripts/setup installs it)";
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

// A file system in memory, filled up to the last `freeBytes`, under a save of a sheet larger
// than that: the earlier sheet stays whole and nothing else is left.
TEST(WholeSheetSave, ANearlyFullDiskLeavesTheEarlierSheet) {
  namespace fs = std::filesystem;
  for (const size_t freeBytes : {size_t(0), size_t(4096)}) {
    SCOPED_TRACE(freeBytes);
    const testsupport::TempDir dir;
    const std::string disk = dir / "disk", after = dir / "after";
    fs::create_directory(disk);
    const auto code = testsupport::InPrivateMounts([&] {
      if (!testsupport::MountMemoryDisk(disk, 64 * 1024)) return testsupport::kMountRefused;
      WriteFile(disk + "/SHEET.MET", kEarlier);
      {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string page(4096, 'f');
        while (filler.write(page.data(), page.size()).flush()) {
        }
      }
      fs::resize_file(disk + "/filler", fs::file_size(disk + "/filler") / 4096 * 4096 - freeBytes);
      const auto run = testsupport::RunProgram({SHEET_SAVE_CHECK, "SHEET.MET", "20"}, {}, disk);
      fs::copy(disk, after, fs::copy_options::recursive);
      return run.out == "refused\n" ? run.exitCode : 99;
    });
    if (!code) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(ReadFile(after + "/SHEET.MET"), kEarlier);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(after)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"SHEET.MET", "filler"}));
  }
}

}  // namespace
