/*
 * Saves sheets to files of their own and loads them back, checking the result both through the
 * program's calls and on the host's file system. Host files are prepared first, the save or load
 * then runs inside Run, and the bytes, permission bits and folder entries are compared afterwards.
 * A successful save must leave exactly one record under the name, and a failed one must leave the
 * earlier file and the folder as they were. A refused load must not change the sheet. The tests
 * work in the current folder, so those that loop over cases empty it before each one.
 */
#include "plotter/sheet/methodology_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/dos_services.h"
#include "platform/rtl/io_result.h"
#include "tests/support/disk_full.h"
#include "tests/support/owner_permissions.h"
#include "tests/support/process.h"
#include "tests/support/program_fixture.h"
#include "tests/support/sheet_test_support.h"

namespace {

using namespace sheet_test;
using plotter::LoadMethodologyFile;
using plotter::SaveMethodologyFile;
using MethodologyFileTest = rtl_test::ProgramTest;
namespace fs = std::filesystem;

// Differs from the sample sheet, so the bytes of a file tell whether a save replaced it.
const std::string kEarlierSheet = Met("sheet\n formula \"X1\"\nend\n");

using testsupport::DiskFullBeyond;

// Gives 0 when stat fails, since the structure starts out zeroed.
ino_t InodeOf(const char* name) {
  struct stat st {};
  stat(name, &st);
  return st.st_ino;
}

// The slots hold heap addresses, which differ between two sheets with equal texts, so they are
// cleared on both sides before the comparison.
void ExpectSampleContent(const PlotterData& sheet) {
  PlotterData sample;
  FillSample(sample);
  SheetState expected = StateOf(sample), got = StateOf(sheet);
  expected.slots = got.slots = {};
  EXPECT_EQ(got, expected);
}

TEST_F(MethodologyFileTest, SavedFileHoldsOneRecordAndLoadsBack) {
  Run([] {
    PlotterData sheet;
    FillSample(sheet);
    EXPECT_TRUE(SaveMethodologyFile(sheet, "SHEET.MET"));
    EXPECT_EQ(rtl::IOResult(), 0);
    EXPECT_EQ(HostFile("SHEET.MET"), Met(kSampleSheet));
    // No temporary or backup file may stay beside the saved one.
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"SHEET.MET"});

    PlotterData loaded;
    EXPECT_TRUE(LoadMethodologyFile(loaded, "SHEET.MET"));
    EXPECT_EQ(rtl::IOResult(), 0);
    ExpectSampleContent(loaded);
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"SHEET.MET"});
  });
}

TEST_F(MethodologyFileTest, SaveReplacesAnEarlierSheetAndLeavesNothingElse) {
  PutHostFile("SHEET.MET", kEarlierSheet);
  fs::create_directory("SUB");
  PutHostFile("SUB/SHEET.MET", kEarlierSheet);
  Run([] {
    PlotterData sheet;
    FillSample(sheet);
    EXPECT_TRUE(SaveMethodologyFile(sheet, "SHEET.MET"));
    // The program names the folder with a DOS backslash; the host checks below use a slash for the
    // same file.
    EXPECT_TRUE(SaveMethodologyFile(sheet, "SUB\\SHEET.MET"));
    EXPECT_TRUE(SaveMethodologyFile(sheet, "SUB\\NEW.MET"));
    EXPECT_EQ(rtl::IOResult(), 0);
  });
  EXPECT_EQ(HostFile("SHEET.MET"), Met(kSampleSheet));
  EXPECT_EQ(HostFile("SUB/SHEET.MET"), Met(kSampleSheet));
  EXPECT_EQ(HostFile("SUB/NEW.MET"), Met(kSampleSheet));
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"SHEET.MET", "SUB"}));
  // FolderEntries lists the current folder, so the test steps into SUB to see that no extra file
  // was left there, and then steps back.
  fs::current_path("SUB");
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"NEW.MET", "SHEET.MET"}));
  fs::current_path("..");
}

// The save replaces the file the name leads to and keeps its permission bits; where the folder
// takes no new file it writes the file in place.
TEST_F(MethodologyFileTest, SaveReplacesTheFileTheNameLeadsTo) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* saved;  // the host file that holds the sheet afterwards
    fs::perms bits;
    bool sameFile;  // the earlier file's inode holds the sheet
  };
  const auto earlier = [](const char* name, fs::perms bits) {
    PutHostFile(name, kEarlierSheet);
    fs::permissions(name, bits);
  };
  const Case cases[] = {
      {"a plain file", [&] { earlier("A.MET", fs::perms(0640)); }, "A.MET", fs::perms(0640), false},
      {"a link into another folder",
       [&] {
         fs::create_directory("SUB");
         earlier("SUB/REAL.MET", fs::perms(0604));
         // The save is given A.MET, but the sheet must land in SUB/REAL.MET and the link must stay
         // a link.
         fs::create_symlink("SUB/REAL.MET", "A.MET");
       },
       "SUB/REAL.MET", fs::perms(0604), false},
      {"a folder that takes no new file",
       [&] {
         earlier("A.MET", fs::perms(0644));
         // With mode 0555 no file can be created or renamed here, while A.MET itself can still be
         // written. This is the case in which the inode must stay the same.
         fs::permissions(".", fs::perms(0555));
       },
       "A.MET", fs::perms(0644), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Write permission has to come back before the folder can be emptied, as a case may have taken
    // it away.
    fs::permissions(".", fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    c.prepare();
    const std::set<std::string> entries = FolderEntries();
    const ino_t inode = fs::exists(c.saved) ? InodeOf(c.saved) : 0;
    {
      // Root is not held back by mode bits, so the save runs under the owner's permissions. The
      // block ends this before the checks.
      testsupport::OwnerPermissionsOnly asAUser;
      Run([] {
        PlotterData sheet;
        FillSample(sheet);
        EXPECT_TRUE(SaveMethodologyFile(sheet, "A.MET"));
      });
    }
    EXPECT_EQ(HostFile(c.saved), Met(kSampleSheet));
    EXPECT_EQ(fs::status(c.saved).permissions(), c.bits);
    // A new file put in place of the old one has another inode; writing in place keeps it.
    EXPECT_EQ(InodeOf(c.saved) == inode, c.sameFile);
    EXPECT_EQ(FolderEntries(), entries);
    if (fs::is_directory("SUB")) {
      // A leftover beside the link's target would not show in the listing of the current folder,
      // so SUB is counted by itself.
      EXPECT_EQ(std::distance(fs::directory_iterator("SUB"), {}), 1);
    }
  }
  fs::permissions(".", fs::perms::owner_all);
}

struct FailedSave {
  const char* what;
  std::function<void()> prepare;  // on the host, before the program
  std::string name;
  std::function<void()> during;  // inside the program, before the save
  // Without a value the disk has no limit. The full-disk case sets the earlier sheet's size plus
  // 10: 32 + 10 = 42 bytes, too few for the sample.
  rlim_t diskFullBeyond = RLIM_INFINITY;
};

std::vector<FailedSave> FailedSaves() {
  // The closures that use this lambda hold a copy of it, because they are called after this
  // function has returned.
  const auto earlier = [] { testsupport::WriteFile("A.MET", kEarlierSheet); };
  return {
      {"a read-only earlier sheet",
       [earlier] {
         earlier();
         fs::permissions("A.MET", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
       },
       "A.MET", nullptr},
      {"a hidden earlier sheet", earlier, "A.MET", [] { rtl::SetFAttr("A.MET", rtl::kHidden); }},
      {"a full disk", earlier, "A.MET", nullptr, kEarlierSheet.size() + 10},
      {"a directory of the name", [] { fs::create_directory("A.MET"); }, "A.MET", nullptr},
      {"a name DOS cannot take", earlier, "A?.MET", nullptr},
      {"a directory that is not there", earlier, "NOWHERE\\A.MET", nullptr},
  };
}

TEST_F(MethodologyFileTest, FailedSaveKeepsTheEarlierSheetAndLeavesNoOtherFile) {
  for (const FailedSave& c : FailedSaves()) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    c.prepare();
    const std::set<std::string> entries = FolderEntries();
    Run([&] {
      // Most cases have no such step, and calling an empty std::function would throw.
      if (c.during) c.during();
      PlotterData sheet;
      FillSample(sheet);
      // Set after the sheet is filled and lifted at the end of the lambda, so that the limit is in
      // force during the save.
      const DiskFullBeyond full(c.diskFullBeyond);
      EXPECT_FALSE(SaveMethodologyFile(sheet, c.name));
      // The failure is told by the return value alone; no I/O error may stay pending for the
      // program's next check.
      EXPECT_EQ(rtl::IOResult(), 0);
    });
    EXPECT_EQ(FolderEntries(), entries);
    // Skips the case in which A.MET is a directory.
    if (fs::is_regular_file("A.MET")) {
      EXPECT_EQ(HostFile("A.MET"), kEarlierSheet);
      fs::permissions("A.MET", fs::perms::owner_all, fs::perm_options::add);
    }
  }
}

TEST_F(MethodologyFileTest, LoadReadsAReadOnlyFileAndRefusesWhatIsNoSheet) {
  PutHostFile("SAMPLE.MET", Met(kSampleSheet));
  // Without write permission the load succeeds only if it opens the file for reading alone.
  fs::permissions("SAMPLE.MET", fs::perms::owner_read);
  // 40 bytes hold the whole 29-byte header, so the record breaks off in the texts or points after
  // it.
  PutHostFile("CUT.MET", Met(kSampleSheet).substr(0, 40));
  PutHostFile("EMPTY.MET", "");
  fs::create_directory("DIR.MET");
  Run([] {
    PlotterData sheet;
    EXPECT_TRUE(LoadMethodologyFile(sheet, "SAMPLE.MET"));
    ExpectSampleContent(sheet);
    // This state includes the slots, so a refused load may not even free the texts and allocate
    // equal ones.
    const SheetState loaded = StateOf(sheet);
    for (const char* name : {"CUT.MET", "EMPTY.MET", "DIR.MET", "MISSING.MET"}) {
      SCOPED_TRACE(name);
      EXPECT_FALSE(LoadMethodologyFile(sheet, name));
      EXPECT_EQ(StateOf(sheet), loaded);
      EXPECT_EQ(rtl::IOResult(), 0);
    }
  });
  EXPECT_EQ(HostFile("SAMPLE.MET"), Met(kSampleSheet));
  fs::permissions("SAMPLE.MET", fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace
