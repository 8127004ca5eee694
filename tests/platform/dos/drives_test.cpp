// Drives mapped to host folders: removable-media answers, current drive and directories, free
// space.

#include "platform/dos/program_edges.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using dostest::DosMachine;
using dostest::ErrorOf;
using dostest::TempFolder;

// Adds D:, a second temporary folder, and E:, whose folder is never created. Two numberings meet
// here: Current and Select count from A: = 0, while the other calls take 0 for the current drive
// and count from A: = 1, so D: is 3 in the first and 4 in the second.
class Drives : public DosMachine {
 protected:
  Drives() {
    settings.drives['D'] = other.path;
    settings.drives['E'] = other.path + "/missing";
  }

  pc::Regs Removable(uint8_t drive) {
    pc::Regs r;
    r.ax = 0x4408;
    r.bl = drive;
    return Int21(r);
  }
  int Current() {
    pc::Regs r;
    r.ah = 0x19;
    return Int21(r).al;
  }
  void Select(uint8_t drive) {
    pc::Regs r;
    r.ah = 0x0E;
    r.dl = drive;
    // AL is 26 even when the drive is refused, so only Current shows whether the selection worked.
    EXPECT_EQ(Int21(r).al, 26);
  }
  // 47h: the directory, or "error N".
  std::string Directory(uint8_t drive) {
    pc::Regs r;
    r.ah = 0x47;
    r.dl = drive;
    r.ds = kBufferSeg;
    r.si = 0;
    r = Int21(r);
    if (r.Carry()) return std::string("error ").append(std::to_string(r.ax));
    std::string text;
    // The text ends at a zero byte and has neither drive nor leading backslash, so a root gives
    // "".
    for (uint16_t i = 0; m->Peek(pc::Linear(kBufferSeg, i)); ++i) text += char(m->Peek(pc::Linear(kBufferSeg, i)));
    return text;
  }
  uint16_t ChangeDirectory(std::string_view path) { return ErrorOf(Named(0x3B00, path)); }

  TempFolder other;
};

TEST_F(Drives, RemovableMediaAnswers) {
  const struct {
    uint8_t drive;
    uint16_t error, ax;
  } cases[] = {
      {0, 0, 1},   // the current drive, C:
      {3, 0, 1},   // C: fixed
      {4, 0, 1},   // D: fixed
      {5, 0, 0},   // E: its folder is missing: a drive without its disk
      {1, 15, 15}, // A: not mapped
      {26, 15, 15},
      {27, 15, 15},
  };
  for (const auto& c : cases) {
    const pc::Regs r = Removable(c.drive);
    EXPECT_EQ(ErrorOf(r), c.error) << int(c.drive);
    // With the carry set AX is the error code itself, hence 15 twice; without it, 1 means fixed
    // and 0 removable.
    EXPECT_EQ(r.ax, c.ax) << int(c.drive);
  }
}

TEST_F(Drives, SelectingADriveThatIsNotThereKeepsTheCurrentOne) {
  EXPECT_EQ(Current(), 2);
  Select(3);
  EXPECT_EQ(Current(), 3);
  Select(4);  // E: missing folder: no prompt, no change
  EXPECT_EQ(Current(), 3);
  Select(0);  // A: not mapped
  EXPECT_EQ(Current(), 3);
  Select(200);
  EXPECT_EQ(Current(), 3);
  // A mapped drive without its folder answers 3, path not found, not the 15 of an unmapped drive.
  EXPECT_EQ(ChangeDirectory("E:\\"), 3);
  EXPECT_EQ(Open("E:\\x"), -3);
}

TEST_F(Drives, EachDriveKeepsItsOwnCurrentDirectory) {
  MakeDir("Films");
  MakeDir("Films/Part one of the course");
  ASSERT_EQ(mkdir((other.path + "/work").c_str(), 0755), 0);
  Touch("Films/Part one of the course/f1.glb", "f1");

  EXPECT_EQ(Directory(0), "");
  EXPECT_EQ(ChangeDirectory("films"), 0);
  // Changes the directory of D: without making D: current, as the next check shows.
  EXPECT_EQ(ChangeDirectory("D:\\WORK"), 0);
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(Directory(0), "FILMS");
  EXPECT_EQ(Directory(4), "WORK");
  const std::string alias = Directory(0);
  ASSERT_EQ(ChangeDirectory("part one of the course"), 0);
  const std::string deep = Directory(3);
  // The long name appears as a short alias; what follows the tilde is left open.
  EXPECT_EQ(deep.substr(0, 10), "FILMS\\PAR~");
  EXPECT_EQ(ReadFile("f1.glb"), "f1");
  const std::string dosPath = std::string("C:\\").append(deep);
  EXPECT_EQ(ReadFile(dosPath + "\\F1.GLB"), "f1");  // the alias in the path opens it too
  EXPECT_EQ(*dos::CurrentDirectory(*m, 0), dosPath);

  EXPECT_EQ(ChangeDirectory(".."), 0);
  EXPECT_EQ(Directory(3), "FILMS");
  EXPECT_EQ(ChangeDirectory("\\"), 0);
  EXPECT_EQ(Directory(3), "");
  EXPECT_EQ(ChangeDirectory(".."), 3);  // nothing above a drive's root
  EXPECT_EQ(ChangeDirectory("nodir"), 3);
  Touch("plain");
  EXPECT_EQ(ChangeDirectory("plain"), 3);
  EXPECT_EQ(Directory(4), "WORK");
  EXPECT_EQ(Directory(1), "error 15");
}

TEST_F(Drives, ADirectoryTooLongForTheProgramsBufferIsNotCut) {
  std::string path;
  // Eight names of 8 characters and 7 separators make 71 characters, more than the 64 bytes that
  // 47h's buffer holds. Each level needs its own MakeDir, as mkdir creates only the last part of a
  // path.
  for (int i = 0; i < 8; ++i) {
    if (!path.empty()) path += '/';
    path += "dir";
    path += std::to_string(i);
    path += "xxxx";
    MakeDir(path);
  }
  std::string dos = path;
  for (char& c : dos)
    if (c == '/') c = '\\';
  ASSERT_EQ(ChangeDirectory(dos), 0);
  EXPECT_EQ(Directory(0), "error 3");
  // The host-side call has no such limit and gives the whole path, with 3 more characters for
  // "C:\".
  EXPECT_EQ(dos::CurrentDirectory(*m, 0)->size(), 3 + dos.size());
}

// Function 36h answers in 16-bit registers: AX sectors a cluster, BX free clusters, CX bytes a
// sector, DX clusters in all. For 123456789 bytes, 1 or 2 sectors a cluster would need more than
// 65535 clusters; with 4, a cluster is 2048 bytes and 60281 whole ones make 123455488.
TEST_F(Drives, DiskFreeAnswersTheNearestFigureAtOrBelowTheSetting) {
  const struct {
    uint64_t bytes;
    uint64_t answered;
  } cases[] = {
      {0, 0},
      {1000, 512},
      {123456789, 123455488},  // 4 sectors a cluster: 60281 clusters
      {65535ull * 512, 65535ull * 512},
      {10ull << 30, 65535ull * 64 * 512},  // capped below 2 GB
  };
  for (const auto& c : cases) {
    settings.diskFree['D'] = c.bytes;
    // A new machine is needed for the changed setting to count.
    Start();
    // The host-side figure is exact; only the answer through registers is rounded down.
    EXPECT_EQ(dos::DiskFreeBytes(*m, 4), c.bytes);
    pc::Regs r;
    r.ah = 0x36;
    r.dl = 4;
    r = Int21(r);
    EXPECT_EQ(uint64_t(r.ax) * r.bx * r.cx, c.answered) << c.bytes;
    EXPECT_GE(r.dx, r.bx);
    EXPECT_EQ(r.cx, 512);
  }
  pc::Regs r;
  r.ah = 0x36;
  r.dl = 1;  // A: is not mapped
  EXPECT_EQ(Int21(r).ax, 0xFFFF);
  // Int21 left r untouched, so AH is still 36h here.
  r.dl = 5;  // E: has no folder
  EXPECT_EQ(Int21(r).ax, 0xFFFF);
  EXPECT_FALSE(dos::DiskFreeBytes(*m, 5));
  EXPECT_TRUE(dos::DiskFreeBytes(*m, 3));  // C: without a setting: the host's figure
}

}  // namespace
