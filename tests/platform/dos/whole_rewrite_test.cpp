// The whole rewrite: a file written through it shows its old content, or none, until the commit
// puts the new one in place in one step, and leaves nothing else in any folder.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "tests/platform/dos/dos_fixture.h"
#include "tests/support/owner_permissions.h"

namespace {

using dostest::DosMachine;
using dostest::ErrorOf;

class WholeRewrite : public DosMachine {
 protected:
  int CreateWhole(std::string_view name) {
    PutName(kNameSeg, name);
    pc::Regs r;
    r.ds = kNameSeg;
    r.dx = 0;
    dos::CreateWhole(*m, r);
    return Handle(r);
  }
  uint16_t CommitWhole(int handle) {
    pc::Regs r;
    r.bx = uint16_t(handle);
    dos::CommitWhole(*m, r);
    return ErrorOf(r);
  }
  // The names in a folder below the drive, dot-files included.
  std::set<std::string> Entries(const std::string& relative = "") const {
    std::set<std::string> names;
    DIR* dir = opendir(Host(relative).c_str());
    while (dirent* e = dir ? readdir(dir) : nullptr)
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    if (dir) closedir(dir);
    return names;
  }
  struct stat Stat(const std::string& relative) const {
    struct stat st {};
    stat(Host(relative).c_str(), &st);
    return st;
  }
  // Rewrites the name whole with the text; the error of the create or of the commit.
  int Rewrite(std::string_view name, std::string_view text) {
    const int h = CreateWhole(name);
    if (h < 0) return h;
    EXPECT_EQ(ErrorOf(Write(h, text)), 0);
    return -int(CommitWhole(h));
  }
};

TEST_F(WholeRewrite, TheNameHoldsTheOldFileUntilTheCommit) {
  Touch("Sheet.met", "old");
  const int h = CreateWhole("SHEET.MET");
  ASSERT_GE(h, 0);
  EXPECT_EQ(ErrorOf(Write(h, "the new sheet")), 0);
  EXPECT_EQ(Slurp("Sheet.met"), "old");
  EXPECT_EQ(Entries(), std::set<std::string>{"Sheet.met"});
  EXPECT_EQ(CommitWhole(h), 0);
  EXPECT_EQ(Slurp("Sheet.met"), "the new sheet");  // the entry keeps its host name
  EXPECT_EQ(Entries(), std::set<std::string>{"Sheet.met"});
  EXPECT_EQ(Close(h), 6);  // the commit closed the handle

  // A new name shows nothing until the commit.
  const int n = CreateWhole("NEW.DAT");
  ASSERT_GE(n, 0);
  EXPECT_EQ(ErrorOf(Write(n, "data")), 0);
  EXPECT_FALSE(Exists("NEW.DAT"));
  EXPECT_EQ(CommitWhole(n), 0);
  EXPECT_EQ(Slurp("NEW.DAT"), "data");

  // Closed without the commit, or at the program's end, the file stays as it was.
  for (const bool atTheEnd : {false, true}) {
    const int given = CreateWhole("SHEET.MET");
    const int fresh = CreateWhole("OTHER.DAT");
    ASSERT_GE(given, 0);
    ASSERT_GE(fresh, 0);
    Write(given, "lost");
    Write(fresh, "lost");
    if (atTheEnd) {
      Start();
    } else {
      EXPECT_EQ(Close(given), 0);
      EXPECT_EQ(Close(fresh), 0);
    }
    EXPECT_EQ(Slurp("Sheet.met"), "the new sheet");
    EXPECT_EQ(Entries(), (std::set<std::string>{"NEW.DAT", "Sheet.met"}));
  }
}

TEST_F(WholeRewrite, RefusesWhatACreateRefusesAndTouchesNothing) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string name;
    int outcome;
  };
  const auto file = [this] { Touch("file.dat", "kept"); };
  const Case cases[] = {
      {"a read-only file", [&] { file(), chmod(Host("file.dat").c_str(), 0444); }, "FILE.DAT", -5},
      {"a hidden file", [&] { file(), ErrorOf(Named(0x4301, "FILE.DAT", 0x02)); }, "FILE.DAT", -5},
      {"a system file", [&] { file(), ErrorOf(Named(0x4301, "FILE.DAT", 0x04)); }, "FILE.DAT", -5},
      {"a directory", [&] { MakeDir("file.dat"); }, "FILE.DAT", -5},
      {"a link that leads nowhere", [&] { symlink(Host("nowhere").c_str(), Host("file.dat").c_str()); }, "FILE.DAT", -5},
      {"a pipe", [&] { mkfifo(Host("file.dat").c_str(), 0644); }, "FILE.DAT", -5},
      {"a folder that is not there", file, "NODIR\\FILE.DAT", -3},
      {"a name DOS cannot take", file, "FILE?.DAT", -2},
      {"a name no file can have", file, "A B.DAT", -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : Entries()) std::filesystem::remove_all(Host(name));
    Start();
    c.prepare();
    const std::set<std::string> before = Entries();
    EXPECT_EQ(CreateWhole(c.name), c.outcome);
    EXPECT_EQ(Entries(), before);
    if (S_ISREG(Stat("file.dat").st_mode)) {
      EXPECT_EQ(Slurp("file.dat"), "kept");
    }
  }
}

TEST_F(WholeRewrite, TheFileKeepsItsPermissionBitsAndALinkItsTarget) {
  MakeDir("sub");
  Touch("sub/real.met", "old");
  chmod(Host("sub/real.met").c_str(), 0751);
  ASSERT_EQ(symlink("sub/real.met", Host("near.met").c_str()), 0);
  ASSERT_EQ(symlink(Host("near.met").c_str(), Host("far.met").c_str()), 0);
  Touch("plain.met", "old");
  chmod(Host("plain.met").c_str(), 0604);

  EXPECT_EQ(Rewrite("PLAIN.MET", "new plain"), 0);
  EXPECT_EQ(Slurp("plain.met"), "new plain");
  EXPECT_EQ(Stat("plain.met").st_mode & 07777, 0604u);

  // Through a chain of two links: the file at its end is replaced, in its own folder.
  EXPECT_EQ(Rewrite("FAR.MET", "new real"), 0);
  struct stat link {};
  ASSERT_EQ(lstat(Host("far.met").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  ASSERT_EQ(lstat(Host("near.met").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(Slurp("sub/real.met"), "new real");
  EXPECT_EQ(Stat("sub/real.met").st_mode & 07777, 0751u);
  EXPECT_EQ(Entries(), (std::set<std::string>{"far.met", "near.met", "plain.met", "sub"}));
  EXPECT_EQ(Entries("sub"), std::set<std::string>{"real.met"});

  // A new file is made as a create makes one.
  EXPECT_EQ(Rewrite("NEW.MET", "new"), 0);
  const int created = Create("CREATED.MET");
  ASSERT_GE(created, 0);
  Close(created);
  EXPECT_EQ(Stat("NEW.MET").st_mode & 07777, Stat("CREATED.MET").st_mode & 07777);
}

TEST_F(WholeRewrite, WhereTheFolderTakesNoNewFileTheFileIsWrittenInPlace) {
  MakeDir("locked");
  Touch("locked/file.dat", "old content");
  const ino_t inode = Stat("locked/file.dat").st_ino;
  chmod(Host("locked").c_str(), 0555);
  testsupport::OwnerPermissionsOnly asAUser;
  const int h = CreateWhole("LOCKED\\FILE.DAT");
  ASSERT_GE(h, 0);
  EXPECT_EQ(Slurp("locked/file.dat"), "");  // emptied at once, as a create empties it
  Write(h, "new");
  EXPECT_EQ(CommitWhole(h), 0);
  EXPECT_EQ(Slurp("locked/file.dat"), "new");
  EXPECT_EQ(Stat("locked/file.dat").st_ino, inode);
  EXPECT_EQ(CreateWhole("LOCKED\\NEW.DAT"), -5);
  EXPECT_EQ(Entries("locked"), std::set<std::string>{"file.dat"});
  chmod(Host("locked").c_str(), 0755);
}

TEST_F(WholeRewrite, ACommitThatCannotRenameLeavesTheNameAndNothingElse) {
  Touch("file.dat", "old");
  const int h = CreateWhole("FILE.DAT");
  ASSERT_GE(h, 0);
  Write(h, "new");
  // Meanwhile the name has become a directory, which no file replaces.
  ASSERT_EQ(unlink(Host("file.dat").c_str()), 0);
  MakeDir("file.dat");
  Touch("file.dat/inside", "kept");
  EXPECT_EQ(CommitWhole(h), 5);
  EXPECT_EQ(Slurp("file.dat/inside"), "kept");
  EXPECT_EQ(Entries(), std::set<std::string>{"file.dat"});
  EXPECT_EQ(Close(h), 6);
}

}  // namespace
