// The swap runner and the window run with real children started through EXEC: the test child on
// this platform (tests/support/exec_child) and the foreign one (foreign_child.sh), laid in the
// test's folder, drive C, as CHILD and FOREIGN.SH. The keys a child waits for are in the keyboard
// buffer before it starts, so nothing depends on how fast it does.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/memory_layout.h"
#include "tests/toolkit/services/children/children_fixture.h"
#include "toolkit/services/children/swap_run.h"
#include "toolkit/services/children/windowed_run.h"

namespace {

using namespace toolkit;
using namespace children_test;
namespace fs = std::filesystem;

struct RealChildren : ChildrenTest {
  void SetUp() override {
    ChildrenTest::SetUp();
    fs::create_hard_link(EXEC_CHILD, Folder() / "child");
    fs::copy_file(FOREIGN_CHILD, Folder() / "foreign.sh");
  }
  std::set<std::string> Files() const { return FilesIn(Folder()); }
};

// What the children write to the host's standard output (which they share with the test) while
// this lives.
class ChildrenReport {
 public:
  explicit ChildrenReport(const fs::path& file) : file_(file) {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(fd, STDOUT_FILENO);
    close(fd);
  }
  ~ChildrenReport() { Take(); }
  std::string Take() {
    if (saved_ >= 0) {
      std::fflush(stdout);
      dup2(saved_, STDOUT_FILENO);
      close(saved_);
      saved_ = -1;
    }
    std::ifstream in(file_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  fs::path file_;
  int saved_ = -1;
};

void TypeKeys(const std::string& keys) {
  for (const char c : keys) {
    pc::Regs r;
    r.ah = 0x05;
    r.cx = uint8_t(c);
    rtl::Intr(0x16, r);
  }
}

TEST_F(RealChildren, SwappedChildRunsAndGivesItsCodeWithTheImageBack) {
  for (const char* emsKb : {"1024", "0"}) {
    Setting("TAVOLIN_EMS_KB", emsKb);
    EXPECT_EQ(Run([&] {
                InitSwapRun();
                FillImage(11);
                const std::vector<uint8_t> image = ImageBytes();
                TypeKeys("ab\r");
                EXPECT_EQ(RunChildSwapped("C:\\CHILD 42", false, "SWAP.TMP"), 0) << emsKb;
                EXPECT_EQ(rtl::DosExitCode(), 42) << emsKb;
                EXPECT_TRUE(ImageBytes() == image) << emsKb;
              }),
              0);
    EXPECT_EQ(Files(), (std::set<std::string>{"child", "foreign.sh"})) << emsKb;
  }
}

TEST_F(RealChildren, ChildStartedWhileBreaksAreIgnoredFindsThemSo) {
  EXPECT_EQ(Run([] {
              InitSwapRun();
              TypeKeys(
                  "ab\x03"
                  "cd\r");  // Ctrl-C while the child reads a line through DOS
              EXPECT_EQ(RunChildSwapped("C:\\CHILD 5 line", false, "SWAP.TMP"), 0);
              EXPECT_EQ(rtl::DosExitCode(), 5);  // a normal end: DOS's own Ctrl-C would end it with type 1
            }),
            0);
}

TEST_F(RealChildren, ProgramThatIsNotThereDoesNotRun) {
  EXPECT_EQ(Run([] {
              InitSwapRun();
              EXPECT_EQ(RunChildSwapped("C:\\NOWHERE.EXE 1", false, "SWAP.TMP"), 2);
            }),
            0);
  EXPECT_EQ(Files(), (std::set<std::string>{"child", "foreign.sh"}));
}

TEST_F(RealChildren, PlatformChildWritesInsideTheWindowAndCannotChangeTheMode) {
  EXPECT_EQ(RunGraphics([] {
              InitWindowedRun();
              TypeKeys("ab\r");
              ChildrenReport report("report.txt");
              RunInTextWindow(10, 5, 29, 9, "C:\\CHILD 7 report");
              const std::string reported = report.Take();
              EXPECT_NE(reported.find("mode=0010 cx=1234 dx=5678\n"), std::string::npos) << reported;
              EXPECT_EQ(rtl::DosError, 0);
              EXPECT_EQ(rtl::DosExitCode(), 7);
              EXPECT_EQ(pc::M().Peek(0x449), 0x10);
              EXPECT_EQ(RowText(5, 10, 15), "CHILD ");  // its line through DOS, CR LF ...
              EXPECT_EQ(RowText(6, 10, 12), "ab ");     // ... and the keys it echoed
              EXPECT_EQ(RowText(0, 0, 4), "     ");     // where it would have been without the window
            }),
            0);
}

TEST_F(RealChildren, ForeignChildsLinesComeOutOneUnderTheOther) {
  EXPECT_EQ(RunGraphics([] {
              InitWindowedRun();
              TypeKeys("ok\r");
              RunInTextWindow(40, 12, 69, 17, "C:\\FOREIGN.SH 3");
              EXPECT_EQ(rtl::DosError, 0);
              EXPECT_EQ(rtl::DosExitCode(), 3);
              EXPECT_EQ(RowText(12, 40, 50), "first line ");
              EXPECT_EQ(RowText(13, 40, 53), Lookalikes(pc::Utf8ToCp866("вторая строка ")));
              EXPECT_EQ(RowText(14, 40, 48), "read: ok ");
            }),
            0);
}

}  // namespace
