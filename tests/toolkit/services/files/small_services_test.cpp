/*
 * Checks the small toolkit services that join and resolve paths, read the clock, look for files
 * and put interrupt vectors back. JoinPath and SecondsOfDay are plain calculations tested
 * directly; the other tests pass their DOS work to Run of the program fixture, after making the
 * host folders and files it needs. Directory resolution touches state that outlives the call,
 * namely the current directory of a drive and the pending I/O result, so those tests look at that
 * state as well as at the returned text. The small helpers ask DOS directly, which keeps these
 * checks independent of the services under test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/program_edges.h"
#include "platform/pc/machine.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/exit_chain.h"
#include "platform/rtl/io_result.h"
#include "tests/support/program_fixture.h"
#include "toolkit/services/children/vector_restore.h"
#include "toolkit/services/files/file_exists.h"
#include "toolkit/services/files/path_names.h"
#include "toolkit/services/files/time_of_day.h"

namespace {

using SmallServices = rtl_test::ProgramTest;

// Drive 0 means the current drive, and numbered drives start at 1 for A, so 4 is D. When there is
// no directory to report the result is "?", which makes a comparison fail instead of throwing.
std::string CurrentDirectory(int drive = 0) { return dos::CurrentDirectory(pc::M(), drive).value_or("?"); }

// DOS function 19h counts drives from 0 for A, so one is added to match the numbering
// CurrentDirectory takes: C comes back as 2 and is returned as 3.
int CurrentDrive() {
  pc::Regs r;
  r.ah = 0x19;
  return rtl::CallDos(r).al + 1;
}

// DOS function 3Bh. The tests take a result of 0 as success and assert it first, because later
// expectations depend on the new directory.
uint16_t ChangeDirectory(const std::string& directory) {
  pc::Regs r;
  r.ah = 0x3B;
  return rtl::CallWithName(r, directory);
}

TEST(JoinPath, AddsABackslashOnlyWhereOneIsMissingAndCutsNothing) {
  struct Case {
    const char* directory;
    const char* name;
    const char* joined;
  };
  // An empty directory, a trailing backslash and a bare drive all take the name with nothing
  // between. A backslash after "D:" would name the root of D instead. Names longer than 8.3 pass
  // through whole.
  const std::vector<Case> cases = {
      {"C:\\", "FRAME.FRM", "C:\\FRAME.FRM"},
      {"C:\\FILMS", "FRAME.FRM", "C:\\FILMS\\FRAME.FRM"},
      {"C:\\FILMS\\", "FRAME.FRM", "C:\\FILMS\\FRAME.FRM"},
      {"C:\\FILMS", "A_FILE_NAME_OF_MANY_LETTERS.FRAME", "C:\\FILMS\\A_FILE_NAME_OF_MANY_LETTERS.FRAME"},
      {"", "FRAME.FRM", "FRAME.FRM"},      // still the current directory
      {"D:", "FRAME.FRM", "D:FRAME.FRM"},  // still drive D's current directory
  };
  for (const Case& c : cases) EXPECT_EQ(toolkit::JoinPath(c.directory, c.name), c.joined) << c.directory;
}

TEST(SecondsOfDay, WrapsHoursAndTheDay) {
  EXPECT_EQ(toolkit::SecondsOfDay(0, 0, 0), 0);
  EXPECT_EQ(toolkit::SecondsOfDay(25, 0, 0), 3600);
  EXPECT_EQ(toolkit::SecondsOfDay(23, 59, 59), toolkit::kSecondsPerDay - 1);
  EXPECT_EQ(toolkit::SecondsOfDay(24, 0, 0), 0);
  EXPECT_EQ(toolkit::SecondsOfDay(23, 59, 61), 1);
  // Hours wrap first: 255 mod 24 is 15. Then 54000 + 15300 + 255 = 69555, which is below a day, so
  // the final wrap changes nothing here.
  EXPECT_EQ(toolkit::SecondsOfDay(255, 255, 255), (15 * 3600 + 255 * 60 + 255) % toolkit::kSecondsPerDay);
}

TEST_F(SmallServices, CurrentSecondsOfDayReadsTheDosClock) {
  Run([] {
    const rtl::DosTime now = rtl::GetTime();
    EXPECT_EQ(toolkit::CurrentSecondsOfDay(), now.hour * 3600 + now.minute * 60 + now.second);
  });
}

TEST_F(SmallServices, CanonicalDirectory) {
  std::filesystem::create_directories("FILMS/PART_ONE_OF_THE_FILM");
  Run([] {
    const std::string start = CurrentDirectory();
    struct Case {
      std::string directory;
      std::string canonical;
    };
    // A directory that can be entered comes back in capitals with its drive and without a trailing
    // backslash, except at the root. One that cannot be entered comes back exactly as given.
    const std::vector<Case> cases = {
        {"", start},
        {"films", start + "\\FILMS"},
        {"FILMS\\..\\FILMS\\", start + "\\FILMS"},
        {"C:", start},
        {"c:\\", "C:\\"},
        {"NOWHERE", "NOWHERE"},
        {"FILMS\\NOWHERE", "FILMS\\NOWHERE"},
        {"Q:\\FILMS", "Q:\\FILMS"},  // a drive that is not there
        {"1:", "1:"},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(toolkit::CanonicalDirectory(c.directory), c.canonical) << c.directory;
      // Checked after every case, the failing ones too: the call may neither move the program nor
      // leave an I/O error for its next IOResult.
      EXPECT_EQ(CurrentDirectory(), start) << c.directory;
      EXPECT_EQ(rtl::IOResult(), 0) << c.directory;
    }
    // A long folder name is spelt as DOS lists it, and names the same folder.
    const std::string part = toolkit::CanonicalDirectory("FILMS\\PART_ONE_OF_THE_FILM");
    // rfind with position 0 can match only at the start, so this is a prefix test. The short
    // spelling of the last part is left open.
    EXPECT_EQ(part.rfind(start + "\\FILMS\\", 0), 0u) << part;
    EXPECT_EQ(toolkit::CanonicalDirectory(part), part);
  });
}

TEST_F(SmallServices, CanonicalDirectoryOnAnotherDriveKeepsThatDrivesDirectory) {
  std::filesystem::create_directories("DRIVE_D/OLD");
  std::filesystem::create_directories("DRIVE_D/FILMS");
  // The variable maps DOS drives to host folders and is set before Run, giving this program a
  // second drive.
  setenv("TAVOLIN_DRIVES", ("C=/,D=" + (Folder() / "DRIVE_D").string()).c_str(), 1);
  Run([] {
    // This sets the directory remembered for D without making D current. The start directory read
    // next is therefore still the one on C.
    ASSERT_EQ(ChangeDirectory("D:\\OLD"), 0);
    const std::string start = CurrentDirectory();
    EXPECT_EQ(toolkit::CanonicalDirectory("d:\\films"), "D:\\FILMS");
    EXPECT_EQ(toolkit::CanonicalDirectory("D:"), "D:\\OLD");
    EXPECT_EQ(toolkit::CanonicalDirectory("D:\\NOWHERE"), "D:\\NOWHERE");
    EXPECT_EQ(CurrentDrive(), 3);
    EXPECT_EQ(CurrentDirectory(), start);
    EXPECT_EQ(CurrentDirectory(4), "D:\\OLD");
  });
  // The environment belongs to the whole process, so later tests would otherwise see drive D too.
  unsetenv("TAVOLIN_DRIVES");
}

TEST_F(SmallServices, AFailedChangeBackLeavesNoErrorPending) {
  std::filesystem::create_directory("GONE");
  Run([&] {
    ASSERT_EQ(ChangeDirectory("GONE"), 0);
    // With its starting directory gone, CanonicalDirectory can still resolve the root but cannot
    // return, and that second failure must not show up in IOResult.
    std::filesystem::remove(Folder() / "GONE");  // the directory to change back to
    EXPECT_EQ(toolkit::CanonicalDirectory("C:\\"), "C:\\");
    EXPECT_EQ(rtl::IOResult(), 0);
  });
}

TEST_F(SmallServices, FullPathName) {
  std::filesystem::create_directory("FILMS");
  Run([] {
    const std::string start = CurrentDirectory();
    struct Case {
      std::string name;
      std::string full;
    };
    // Only the directory part is resolved: "films" becomes "FILMS" while "frame.frm" keeps its
    // case. None of these files is created, so the file need not exist, but an unknown directory
    // leaves the whole name as it was.
    const std::vector<Case> cases = {
        {"FRAME.FRM", start + "\\FRAME.FRM"},
        {"films\\frame.frm", start + "\\FILMS\\frame.frm"},
        {"C:FRAME.FRM", start + "\\FRAME.FRM"},
        {"\\FRAME.FRM", "C:\\FRAME.FRM"},
        {"C:\\FRAME.FRM", "C:\\FRAME.FRM"},
        {"NOWHERE\\FRAME.FRM", "NOWHERE\\FRAME.FRM"},
        {"A_FRAME_WITH_A_LONG_NAME.FRAME", start + "\\A_FRAME_WITH_A_LONG_NAME.FRAME"},
        {"FILMS\\A_FRAME_WITH_A_LONG_NAME.FRAME", start + "\\FILMS\\A_FRAME_WITH_A_LONG_NAME.FRAME"},
    };
    for (const Case& c : cases) EXPECT_EQ(toolkit::FullPathName(c.name), c.full) << c.name;
  });
}

TEST_F(SmallServices, FileExistsOnlyForFiles) {
  PutHostFile("FRAME.FRM", "x");
  std::filesystem::create_directory("FILMS");
  Run([] {
    EXPECT_TRUE(toolkit::FileExists("FRAME.FRM"));
    EXPECT_TRUE(toolkit::FileExists("frame.frm"));
    EXPECT_FALSE(toolkit::FileExists("FILMS"));
    EXPECT_FALSE(toolkit::FileExists("MISSING.FRM"));
    EXPECT_FALSE(toolkit::FileExists("NOWHERE\\FRAME.FRM"));
    // The explicit length of 11 keeps the zero byte and the X after it. The name must not be taken
    // for the existing file that its first nine characters spell.
    EXPECT_FALSE(toolkit::FileExists(std::string("FRAME.FRM\0X", 11)));

    // A name is asked for after the pending result is read and cleared; an empty one is not.
    rtl::SetIoError(2);
    EXPECT_FALSE(toolkit::FileExists(""));
    EXPECT_EQ(rtl::IOResult(), 2);
    rtl::SetIoError(2);
    EXPECT_TRUE(toolkit::FileExists("FRAME.FRM"));
    EXPECT_EQ(rtl::IOResult(), 0);
  });
}

TEST_F(SmallServices, VectorTableRestoresCapturedSlotsOnly) {
  Run([] {
    toolkit::InitVectorRestore();
    // The handlers do nothing; only their two distinct addresses matter, to tell a restored vector
    // from a replaced one.
    const pc::FarPtr saved = pc::M().RegisterHandler([](pc::Regs&) {});
    const pc::FarPtr replaced = pc::M().RegisterHandler([](pc::Regs&) {});
    rtl::SetIntVec(0x60, replaced);
    rtl::SetIntVec(0x61, replaced);
    toolkit::VectorRestore[2] = {0x60, saved, replaced, true};   // slot 3
    toolkit::VectorRestore[19] = {0x61, saved, replaced, true};  // slot 20
    // 0 and 21 lie on either side of slots 1 to 20, and slot 4 holds no capture, so none of the
    // three calls may change a vector.
    toolkit::RestoreVector(0);
    toolkit::RestoreVector(21);
    toolkit::RestoreVector(4);
    EXPECT_EQ(rtl::GetIntVec(0x60), replaced);
    toolkit::RestoreVector(3);
    EXPECT_EQ(rtl::GetIntVec(0x60), saved);
    // Restoring ends the capture and zeroes the saved address, but leaves Second in place.
    EXPECT_FALSE(toolkit::VectorRestore[2].Captured);
    EXPECT_EQ(toolkit::VectorRestore[2].Saved, 0u);
    EXPECT_EQ(toolkit::VectorRestore[2].Second, replaced);

    // The exit procedure puts the last one back too.
    rtl::RunExitChain();
    EXPECT_EQ(rtl::GetIntVec(0x61), saved);
  });
}

}  // namespace
