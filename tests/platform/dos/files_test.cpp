// Files through INT 21h on a temporary drive C:.

#include <sys/stat.h>
#include <unistd.h>

#include "platform/pc/cp866.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using dostest::DosMachine;
using dostest::ErrorOf;

using Files = DosMachine;

// The host folder tells case apart and DOS does not, so a lookup tries the spelling as given first
// and compares without case after that.
TEST_F(Files, NamesMatchWithoutRegardToCaseAndTheExactSpellingWins) {
  Touch("Readme.TXT", "mixed");
  EXPECT_EQ(ReadFile("README.TXT"), "mixed");
  EXPECT_EQ(ReadFile("readme.txt"), "mixed");
  EXPECT_EQ(ReadFile("C:\\README.TXT"), "mixed");
  EXPECT_EQ(ReadFile("c:/readme.txt"), "mixed");

  // Three host files now differ by case alone, so the contents that come back show which one was
  // picked.
  Touch("readme.txt", "lower");
  Touch("README.TXT", "upper");
  EXPECT_EQ(ReadFile("readme.txt"), "lower");
  EXPECT_EQ(ReadFile("README.TXT"), "upper");
  EXPECT_EQ(ReadFile("Readme.TXT"), "mixed");
  // Capitals sort before small letters, so the order is README.TXT, Readme.TXT, readme.txt, and
  // the first of them holds "upper".
  EXPECT_EQ(ReadFile("rEADME.txt"), "upper");  // no exact match: the first in sorted order

  MakeDir("Films");
  Touch("Films/Part1.glb", "film");
  EXPECT_EQ(ReadFile("\\FILMS\\PART1.GLB"), "film");
  // The "." and ".." parts are resolved on the way, and each folder name is matched without case
  // too.
  EXPECT_EQ(ReadFile("films\\..\\FILMS\\.\\part1.glb"), "film");
  EXPECT_EQ(ReadFile("FILMS\\PART1."), "error 2");  // "NAME." is "NAME"
  Touch("Films/NOEXT", "bare");
  EXPECT_EQ(ReadFile("FILMS\\NOEXT."), "bare");
}

TEST_F(Files, ANewFileTakesTheNameAsTheProgramGaveIt) {
  const int h = Create("NewFile.Dat");
  ASSERT_GE(h, 0);
  EXPECT_EQ(ErrorOf(Write(h, "data")), 0);
  Close(h);
  EXPECT_EQ(Slurp("NewFile.Dat"), "data");
  // Long names are kept whole, never cut to 8.3.
  const int l = Create("averyveryverylongname.extension");
  ASSERT_GE(l, 0);
  Close(l);
  EXPECT_TRUE(Exists("averyveryverylongname.extension"));
  EXPECT_FALSE(Exists("AVERYVER.EXT"));
  // CP866 inside, UTF-8 on the host.
  const int cyrillic = Create(pc::Utf8ToCp866("Фильм.dat"));
  ASSERT_GE(cyrillic, 0);
  Close(cyrillic);
  EXPECT_TRUE(Exists("Фильм.dat"));
  // Case is folded for Cyrillic letters as well as Latin ones, so the capitals find the file
  // created in mixed case.
  EXPECT_GE(Open(pc::Utf8ToCp866("ФИЛЬМ.DAT")), 0);
  // Create truncates what is there, whatever its case.
  ASSERT_GE(Create("NEWFILE.DAT"), 0);
  // The old spelling is now empty and no second entry appears: the existing host file was cut in
  // place and kept its name.
  EXPECT_EQ(Slurp("NewFile.Dat"), "");
  EXPECT_FALSE(Exists("NEWFILE.DAT"));
}

// Open and Create give a handle, or the DOS error negated: 2 file not found, 3 path not found, 4
// too many open files, 5 access denied, 12 bad access mode, 80 file exists.
TEST_F(Files, ErrorCodes) {
  Touch("file.txt", "x");
  Touch("locked.txt", "x");
  chmod(Host("locked.txt").c_str(), 0444);
  MakeDir("dir");
  // The host lets root write to a file of mode 0444, so under root a refusal can come only from
  // the platform's own look at the permission bits.
  ASSERT_EQ(geteuid(), 0u) << "the read-only case is meant to run as root";
  const struct {
    const char* what;
    int outcome;
  } cases[] = {
      {"missing.txt", -2},
      {"nodir\\file.txt", -3},
      {"file.txt\\x", -3},
      {"Q:\\file.txt", -3},
      {"dir", -5},
      {"", -3},
      {"a*.txt", -2},
  };
  for (const auto& c : cases) EXPECT_EQ(Open(c.what), c.outcome) << c.what;
  EXPECT_EQ(Open("locked.txt", 1), -5);  // read-only even for root
  EXPECT_EQ(Open("locked.txt", 2), -5);
  EXPECT_EQ(Create("locked.txt"), -5);
  // The refusal has to come before any truncation, so the old contents are still there.
  EXPECT_EQ(Slurp("locked.txt"), "x");
  EXPECT_GE(Open("locked.txt", 0), 0);
  // Modes 0, 1 and 2 are read, write and both; 3 has no meaning.
  EXPECT_EQ(Open("file.txt", 3), -12);
  EXPECT_EQ(Create("nodir\\new.txt"), -3);
  EXPECT_EQ(Create("dir"), -5);
}

// Create-new answers 80 for any entry that already has the name, including a link, whether or not
// the link leads anywhere.
TEST_F(Files, CreateNewNeverReplacesNorFollowsALink) {
  Touch("there.tmp", "kept");
  EXPECT_EQ(CreateNew("THERE.TMP"), -80);
  EXPECT_EQ(Slurp("there.tmp"), "kept");

  Touch("target", "kept");
  ASSERT_EQ(symlink(Host("target").c_str(), Host("link.tmp").c_str()), 0);
  // The link exists but its target does not. A host open that creates and follows links would make
  // "nowhere", which is what the checks below look for.
  ASSERT_EQ(symlink(Host("nowhere").c_str(), Host("dangling.tmp").c_str()), 0);
  EXPECT_EQ(CreateNew("link.tmp"), -80);
  EXPECT_EQ(CreateNew("DANGLING.TMP"), -80);
  EXPECT_EQ(Slurp("target"), "kept");
  EXPECT_FALSE(Exists("nowhere"));
  // Create over a dangling link does not make its target either.
  EXPECT_EQ(Create("dangling.tmp"), -5);
  EXPECT_FALSE(Exists("nowhere"));

  const int h = CreateNew("BCDEFGHI.TMP");
  ASSERT_GE(h, 0);
  EXPECT_TRUE(Exists("BCDEFGHI.TMP"));
  // A name that differs only in case counts as taken.
  EXPECT_EQ(CreateNew("bcdefghi.tmp"), -80);
}

// On the host, a plain open of a pipe for reading blocks until a writer comes. If the kind of
// entry were not checked, this test would hang instead of reporting a wrong code.
TEST_F(Files, HostEntriesThatAreNoFilesAreRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo(Host("pipe").c_str(), 0644), 0);
  EXPECT_EQ(Open("pipe", 0), -5);
  EXPECT_EQ(Open("pipe", 2), -5);
  EXPECT_EQ(Create("pipe"), -5);
}

TEST_F(Files, TwentyHandlesAProgram) {
  Touch("f");
  std::vector<int> handles;
  // Handles 0 to 2 are taken from the start, so 17 opens give 3 to 19 and fill the table of
  // twenty.
  for (int i = 3; i < 20; ++i) {
    handles.push_back(Open("f"));
    EXPECT_EQ(handles.back(), i);
  }
  EXPECT_EQ(Open("f"), -4);
  EXPECT_EQ(Create("g"), -4);
  // Running out of handles must not leave an empty file behind on the host.
  EXPECT_FALSE(Exists("g"));
  EXPECT_EQ(Close(7), 0);
  EXPECT_EQ(Open("f"), 7);  // the lowest free handle
  EXPECT_EQ(Close(7), 0);
  // Close gives its error as a positive number; 6 is an invalid handle, here one already closed.
  // 20 is the first number past the table.
  EXPECT_EQ(Close(7), 6);
  EXPECT_EQ(Close(20), 6);
  EXPECT_EQ(Close(0xFFFF), 6);
}

// In DOS a write of zero bytes sets the file's size to the current position. Ten bytes cut at 4
// leave "0123"; the same call at 6 then adds two zero bytes.
TEST_F(Files, AZeroLengthWriteTruncatesOrExtendsAtThePosition) {
  const int h = Create("t.dat");
  ASSERT_EQ(ErrorOf(Write(h, "0123456789")), 0);
  EXPECT_EQ(Seek(h, 0, 4), 4);
  EXPECT_EQ(Write(h, "").ax, 0);
  EXPECT_EQ(Slurp("t.dat"), "0123");
  EXPECT_EQ(Seek(h, 0, 6), 6);
  EXPECT_EQ(ErrorOf(Write(h, "")), 0);
  // The length is given because the literal contains NULs; without it the string would end after
  // "0123".
  EXPECT_EQ(Slurp("t.dat"), std::string("0123\0\0", 6));
}

TEST_F(Files, SeeksBeyondTheEndAndBeforeTheStart) {
  Touch("s.dat", "0123456789");
  const int h = Open("s.dat", 2);
  // Seek takes the origin, then the offset: 0 counts from the start, 1 from the position, 2 from
  // the end. Here 10 - 2 = 8.
  EXPECT_EQ(Seek(h, 2, -2), 8);
  EXPECT_EQ(Read(h, 10), "89");
  EXPECT_EQ(Seek(h, 0, 100), 100);
  EXPECT_EQ(Read(h, 10), "");  // end of file
  EXPECT_EQ(ErrorOf(Write(h, "!")), 0);
  // One byte written at 100 makes 101 bytes, and the gap from 10 to 99 reads as zeros. The
  // position is then 101, so one step back gives 100.
  EXPECT_EQ(Slurp("s.dat").size(), 101u);
  EXPECT_EQ(Slurp("s.dat")[50], '\0');
  EXPECT_EQ(Seek(h, 1, -1), 100);
  EXPECT_EQ(Read(h, 1), "!");
  EXPECT_EQ(Seek(h, 3, 0), -1);
  // Before the start: DOS answers the position; reading or writing there fails.
  EXPECT_EQ(Seek(h, 0, -5), int64_t(uint32_t(-5)));
  uint16_t error = 0;
  Read(h, 1, &error);
  EXPECT_EQ(error, 5);
  EXPECT_EQ(ErrorOf(Write(h, "x")), 5);
  EXPECT_EQ(Slurp("s.dat").size(), 101u);
}

TEST_F(Files, ReadAndWriteHonourTheAccessMode) {
  Touch("a.dat", "abc");
  const int reader = Open("a.dat", 0);
  EXPECT_EQ(ErrorOf(Write(reader, "x")), 5);
  const int writer = Open("a.dat", 1);
  uint16_t error = 0;
  Read(writer, 1, &error);
  EXPECT_EQ(error, 5);
  EXPECT_EQ(Write(writer, "xy").ax, 2);
  // The writer replaced "ab" by "xy" through its own handle. The reader gets all three bytes from
  // offset 0, so its refused write did not move its position.
  EXPECT_EQ(Read(reader, 3), "xyc");
}

TEST_F(Files, RenameAndDelete) {
  Touch("a.txt", "a");
  Touch("b.txt", "b");
  MakeDir("sub");
  // Function 56h takes the old name in DS and the new one in ES. Both must be in memory at the
  // same time, hence two segments.
  auto rename = [&](std::string_view from, std::string_view to) {
    PutName(kSecondNameSeg, to);
    PutName(kNameSeg, from);
    pc::Regs r;
    r.ah = 0x56;
    r.ds = kNameSeg;
    r.es = kSecondNameSeg;
    return ErrorOf(Int21(r));
  };
  EXPECT_EQ(rename("A.TXT", "C.TXT"), 0);
  EXPECT_EQ(Slurp("C.TXT"), "a");
  EXPECT_FALSE(Exists("a.txt"));
  EXPECT_EQ(rename("c.txt", "B.TXT"), 5);  // b.txt is there
  EXPECT_EQ(Slurp("b.txt"), "b");
  // The new name matches an existing file, but that file is the one being renamed, so error 5 does
  // not apply.
  EXPECT_EQ(rename("b.txt", "B.TXT"), 0);  // a change of case only
  EXPECT_TRUE(Exists("B.TXT"));
  EXPECT_FALSE(Exists("b.txt"));
  EXPECT_EQ(rename("B.TXT", "SUB\\MOVED.TXT"), 0);
  // The existing folder keeps its host spelling "sub", while the new last part is taken as the
  // program wrote it.
  EXPECT_EQ(Slurp("sub/MOVED.TXT"), "b");
  EXPECT_EQ(rename("missing", "x"), 2);
  EXPECT_EQ(rename("c.txt", "nodir\\x"), 3);
  EXPECT_EQ(rename("c.txt", "bad<name"), 2);

  auto remove = [&](std::string_view name) { return ErrorOf(Named(0x4100, name)); };
  EXPECT_EQ(remove("C.TXT"), 0);
  EXPECT_FALSE(Exists("C.TXT"));
  EXPECT_EQ(remove("C.TXT"), 2);
  EXPECT_EQ(remove("nodir\\x"), 3);
  EXPECT_EQ(remove("sub"), 5);
  EXPECT_EQ(remove("*.TXT"), 2);
  Touch("ro.txt");
  chmod(Host("ro.txt").c_str(), 0444);
  // The host asks for write permission on the folder, not on the file, and would delete this one.
  // The refusal follows from the read-only attribute.
  EXPECT_EQ(remove("ro.txt"), 5);
  EXPECT_TRUE(Exists("ro.txt"));
}

TEST_F(Files, AttributesFollowTheWriteBitAndTheMachinesTable) {
  Touch("f.txt");
  MakeDir("d");
  chmod(Host("d").c_str(), 0555);
  // Gives the attributes from CX, or the error negated, so one comparison covers both outcomes.
  auto get = [&](std::string_view name) {
    const pc::Regs r = Named(0x4300, name);
    return r.Carry() ? -int(r.ax) : int(r.cx);
  };
  auto set = [&](std::string_view name, uint16_t attributes) { return ErrorOf(Named(0x4301, name, attributes)); };
  EXPECT_EQ(get("f.txt"), 0x20);
  EXPECT_EQ(get("d"), 0x10);  // directories never show read-only
  EXPECT_EQ(get("missing"), -2);
  EXPECT_EQ(get("nodir\\x"), -3);

  EXPECT_EQ(set("f.txt", 0x01), 0);
  struct stat st {};
  stat(Host("f.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & S_IWUSR, 0u);
  // Only 01h was set, yet the archive bit 20h is reported with it: 20h + 01h = 21h. In the same
  // way 06h reads back as 26h.
  EXPECT_EQ(get("f.txt"), 0x21);
  EXPECT_EQ(set("f.txt", 0x06), 0);  // hidden and system; read-only cleared
  stat(Host("f.txt").c_str(), &st);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  EXPECT_EQ(get("F.TXT"), 0x26);
  EXPECT_EQ(Create("f.txt"), -5);  // a hidden file is not replaced by create
  EXPECT_EQ(ErrorOf(Named(0x4100, "f.txt")), 5);
  // The directory bit 10h and the volume label bit 08h cannot be given to a file.
  EXPECT_EQ(set("f.txt", 0x10), 5);
  EXPECT_EQ(set("f.txt", 0x08), 5);
  // Hidden and system have to be cleared first; with them set, the delete above was refused.
  EXPECT_EQ(set("f.txt", 0), 0);
  EXPECT_EQ(get("f.txt"), 0x20);
  EXPECT_EQ(ErrorOf(Named(0x4100, "f.txt")), 0);

  // Create with attributes: hidden and system, and read-only with a handle that still writes.
  const int h = Create("swap.tmp", 0x07);
  ASSERT_GE(h, 0);
  EXPECT_EQ(Write(h, "ok").ax, 2);
  EXPECT_EQ(get("swap.tmp"), 0x27);
  EXPECT_EQ(Slurp("swap.tmp"), "ok");
}

TEST_F(Files, TheEmsDeviceOpensExactlyWhenInt67hIsThere) {
  EXPECT_EQ(Open("EMMXXXX0", 2), -2);
  // An empty handler is enough: the device name appears once vector 67h is set, with no other
  // setup.
  m->SetIntVec(0x67, m->RegisterHandler([](pc::Regs&) {}));
  const int h = Open("EMMXXXX0", 2);
  ASSERT_GE(h, 0);
  pc::Regs r;
  r.ax = 0x4400;
  r.bx = uint16_t(h);
  r = Int21(r);
  EXPECT_FALSE(r.Carry());
  EXPECT_NE(r.dx & 0x80, 0);  // a character device
  r = pc::Regs();
  // Function 4407h asks for the output status, and FFh in AL means ready.
  r.ax = 0x4407;
  r.bx = uint16_t(h);
  r = Int21(r);
  EXPECT_FALSE(r.Carry());
  EXPECT_EQ(r.al, 0xFF);
  EXPECT_EQ(Close(h), 0);
}

TEST_F(Files, IoctlDeviceInformation) {
  pc::Regs r;
  r.ax = 0x4400;
  r.bx = 1;
  // Bit 7 marks a device, bit 1 standard output and bit 0 standard input, together 83h.
  EXPECT_EQ(Int21(r).dx & 0x83, 0x83);  // handle 1 is the console
  Touch("f");
  const int h = Open("f");
  r.bx = uint16_t(h);
  // Bit 7 is clear for a file, bit 6 (40h) means not written yet, and the low bits hold the drive,
  // 2 for C:.
  EXPECT_EQ(Int21(r).dx, 0x42);  // drive C:, not written
  r.bx = 19;
  EXPECT_EQ(ErrorOf(Int21(r)), 6);
}

TEST_F(Files, BadNamesNeverCrashNorTouchOtherFiles) {
  // If a bad name such as "a<b" were cut at the bad character, it would land on this file, so its
  // contents are checked at the end.
  Touch("a", "kept");
  const std::string longComponent(300, 'a');
  const std::string deep = [] {
    std::string s;
    for (int i = 0; i < 200; ++i) s += "dir\\";
    return s + "f";
  }();
  const struct {
    std::string name;
    int create, createNew;
  } cases[] = {
      {"a<b", -2, -2},       {"a\"b", -2, -2},      {"a|b", -2, -2},
      {"a b", -2, -2},       {"a\x01", -2, -2},     {"...", -2, -2},
      {longComponent, -2, -2},  // too long for the host: never cut to another name
      {longComponent + "\\x", -3, -3},
      {deep, -3, -3},        {"\\\\", -3, -3},    {"a\\\\b", -3, -3},
      {"C:", -5, -80},       {"C:\\", -5, -80},   // the folder itself
  };
  for (const auto& c : cases) {
    const std::string shown = c.name.substr(0, 20);
    EXPECT_EQ(Create(c.name), c.create) << shown;
    EXPECT_EQ(CreateNew(c.name), c.createNew) << shown;
    EXPECT_LT(Open(c.name), 0) << shown;
  }
  EXPECT_EQ(Slurp("a"), "kept");
  // No NUL within reach: a path not found.
  std::string unterminated(2000, 'x');
  // The name is written straight to memory, without the closing NUL.
  m->WriteBlock(pc::Linear(kNameSeg, 0), unterminated.data(), unterminated.size());
  pc::Regs r;
  r.ax = 0x3D00;
  r.ds = kNameSeg;
  EXPECT_EQ(ErrorOf(Int21(r)), 3);
  // A name at the very end of memory wraps within its segment.
  r.ds = 0xFFFF;
  // Sixteen bytes remain before the offset wraps to 0. No result is checked; the call only has to
  // return.
  r.dx = 0xFFF0;
  Int21(r);
}

TEST_F(Files, BuffersWrapWithinTheirSegment) {
  Touch("w.dat", "ABCDEFGH");
  const int h = Open("w.dat");
  pc::Regs r;
  r.ah = 0x3F;
  r.bx = uint16_t(h);
  r.cx = 8;
  r.ds = kBufferSeg;
  // Four bytes fit at FFFCh to FFFFh, so "ABCD" ends the segment and "EFGH" goes on at offset 0 of
  // the same segment.
  r.dx = 0xFFFC;
  r = Int21(r);
  EXPECT_EQ(r.ax, 8);
  EXPECT_EQ(m->Peek(pc::Linear(kBufferSeg, 0xFFFF)), 'D');
  EXPECT_EQ(m->Peek(pc::Linear(kBufferSeg, 0)), 'E');
}

}  // namespace
