// Whole files on the host: the new file has no name while it is written where the host allows
// it, its own ".tavolin-save-..." name elsewhere (here: without /proc), and takes the target's
// name by one rename; one that does not is gone.

#include "platform/pc/whole_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/private_mounts.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Beside `other`, one entry: a whole file's own name.
bool HoldsOneNewFileBeside(std::set<std::string> names, const std::string& other) {
  return names.erase(other) == 1 && names.size() == 1 && names.begin()->starts_with(".tavolin-save-");
}

// Writes "new" through a whole file for the target; `place` decides whether it takes the name.
// What the folder held while it was written.
std::set<std::string> WriteThrough(const std::string& target, bool place, int& placeError) {
  pc::WholeFile whole;
  const int fd = whole.Create(target);
  if (fd < 0) return {"the file was not made"};
  const bool written = write(fd, "new", 3) == 3;
  const std::set<std::string> meanwhile = Entries(std::filesystem::path(target).parent_path());
  placeError = place && written ? whole.PutInPlace(fd) : -1;
  close(fd);
  return meanwhile;
}

TEST(WholeFile, UnnamedWhileWrittenAndInPlaceByOneRename) {
  const testsupport::TempDir dir;
  WriteFile(dir / "target", "old");
  int placeError = 0;
  EXPECT_EQ(WriteThrough(dir / "target", false, placeError), std::set<std::string>{"target"});
  EXPECT_EQ(ReadFile(dir / "target"), "old");
  EXPECT_EQ(WriteThrough(dir / "target", true, placeError), std::set<std::string>{"target"});
  EXPECT_EQ(placeError, 0);
  EXPECT_EQ(ReadFile(dir / "target"), "new");
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"target"});
}

TEST(WholeFile, WithoutProcTheNewFileHasItsOwnNameUntilItTakesTheTargets) {
  const testsupport::TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  const auto failed = testsupport::InPrivateMounts([&] {
    if (!testsupport::MountMemoryDisk("/proc", 4096)) return testsupport::kMountRefused;
    int failed = 0, placeError = 0;
    const std::string target = dir / "target";
    // Given up: its name goes with it.
    if (!HoldsOneNewFileBeside(WriteThrough(target, false, placeError), "folder")) failed |= 1;
    if (!Entries(dir.path()).contains("folder") || Entries(dir.path()).size() != 1) failed |= 2;
    // Put in place.
    WriteThrough(target, true, placeError);
    if (placeError != 0 || ReadFile(target) != "new") failed |= 4;
    // A rename that cannot replace the target (a folder) leaves nothing either.
    WriteThrough(dir / "folder", true, placeError);
    if (placeError == 0) failed |= 8;
    if (Entries(dir.path()) != std::set<std::string>{"folder", "target"}) failed |= 16;
    return failed;
  });
  if (!failed) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(*failed, 0);
}

}  // namespace
