// EXEC on the machine: a parent program of this platform starts children through INT 21h 4B00h,
// headless. Every child here waits for a scripted Enter, so nothing depends on how fast a process
// starts; foreign children are checked only in what does not depend on their timing.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/installation.h"
#include "tests/support/png_image.h"

namespace {

using exectest::Installation;
using exectest::Reported;
using exectest::ReportedNumber;
using testsupport::DefaultEgaColour;

constexpr char kEnter[] = "wait 50\nkey Enter\n";

TEST(Exec, PlatformChildDrawsOnTheSameScreenReadsKeysAndGivesItsCode) {
  Installation inst;
  const auto result = inst.Run({"exec_parent", "graph", "wait", inst / "exec_child", "42", "report"},
                               "wait 100\ntype ab\nkey Enter\nwait 300\nshot after\nkey Esc\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Reported(result.out, "exit"), "002A");
  EXPECT_EQ(Reported(result.out, "keys"), "ab");
  EXPECT_EQ(Reported(result.out, "params"), "2|42|report");
  const auto shot = testsupport::ReadPng(inst / "after.png");
  EXPECT_EQ(shot.At(440, 125), DefaultEgaColour(12));  // the child's box
  EXPECT_EQ(shot.At(140, 125), DefaultEgaColour(10));  // the parent's, drawn after the child
  int lit = 0;  // the child's "CHILD" and echoed "ab" through DOS, in colour 7
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 40; ++x) lit += shot.At(x, y) == DefaultEgaColour(7);
  EXPECT_GT(lit, 40);
}

TEST(Exec, SignalsEndChildrenAbnormally) {
  struct Case {
    std::vector<std::string> child;
    std::string word;
  };
  const Case cases[] = {
      {{"exec_child", "3", "kill"}, "0200"},
      {{"exec_child", "3", "interrupt"}, "0100"},
      {{"foreign_child.sh", "3", "term"}, "0200"},
      {{"foreign_child.sh", "3", "int"}, "0100"},
      {{"foreign_child.sh", "3"}, "0003"},
  };
  for (const Case& c : cases) {
    Installation inst;
    std::vector<std::string> argv{"exec_parent", "wait", inst / c.child[0]};
    argv.insert(argv.end(), c.child.begin() + 1, c.child.end());
    // The parent reads the keys after the child: it is the foreground again, however the child ended.
    const auto result = inst.Run(argv, "wait 50\nkey Enter\nwait 50\nkey Esc\n");
    EXPECT_EQ(result.exitCode, 0) << c.child[0] << " " << c.word << "\n" << result.err;
    EXPECT_EQ(Reported(result.out, "exit"), c.word) << c.child[0];
  }
}

TEST(Exec, ProgramNamesResolveToOursToHostExecutablesOrNothing) {
  Installation inst;
  testsupport::WriteFile(inst / "GAME.EXE", "MZ\x90\x00 a DOS executable");
  testsupport::WriteFile(inst / "notes.txt", "not a program");
  chmod((inst / "GAME.EXE").c_str(), 0755);
  struct Case {
    std::string name;
    std::string exit, error, path0;
  };
  const Case cases[] = {
      {"C:\\FILMS\\QUZ1.EXE", "0007", "", "C:\\FILMS\\QUZ1.EXE"},  // ours, wherever the path pointed
      {"d:\\Quz1", "0007", "", "d:\\Quz1"},
      {"quz1.com", "0007", "", "quz1.com"},
      {inst / "exec_child", "0007", "", ""},  // a host executable, as itself
      {"C:\\NO\\SUCH.EXE", "", "2", ""},
      {"QUZ5.EXE", "", "2", ""},
      {inst / "GAME.EXE", "", "2", ""},   // a DOS executable
      {inst / "notes.txt", "", "2", ""},  // not executable
      {inst / "", "", "2", ""},           // a directory
  };
  for (const Case& c : cases) {
    const auto result = inst.Run({"exec_parent", c.name, "7", "report"}, kEnter);
    EXPECT_EQ(result.exitCode, 0) << c.name << "\n" << result.err;
    EXPECT_EQ(Reported(result.out, "exit"), c.exit) << c.name;
    EXPECT_EQ(Reported(result.out, "error"), c.error) << c.name;
    if (!c.path0.empty()) {
      EXPECT_EQ(Reported(result.out, "path0"), c.path0) << c.name;
    }
  }
}

TEST(Exec, LongCommandsPassWhole) {
  Installation inst;
  std::vector<std::string> argv{"exec_parent", inst / "exec_child", "9", "report"};
  std::string expected = "|9|report";
  for (int i = 0; i < 40; ++i) {
    const std::string word = "word" + std::to_string(1000000 + i);
    argv.push_back(word);
    expected += "|" + word;
  }
  const auto result = inst.Run(argv, kEnter);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Reported(result.out, "exit"), "0009");
  EXPECT_EQ(Reported(result.out, "params"), "42" + expected);  // 480 characters of tail
  // A command longer than the run time can hand over does not start rather than running cut.
  argv.resize(4);
  for (int i = 0; i < 400; ++i) argv.push_back("word" + std::to_string(1000000 + i));
  const auto tooLong = inst.Run(argv, kEnter);
  EXPECT_EQ(Reported(tooLong.out, "error"), "11");
  EXPECT_EQ(Reported(tooLong.out, "params"), "");
}

TEST(Exec, ForeignChildWritesThroughTheTeletypeAndReadsScriptedKeys) {
  Installation inst;
  const auto result = inst.Run({"exec_parent", "text", inst / "foreign_child.sh", "5"}, "wait 50\ntype hello\nkey Enter\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Reported(result.out, "exit"), "0005");
  // Lines ended by LF alone come out one under the other, from the left edge.
  EXPECT_EQ(Reported(result.out, "row 0"), "first line");
  EXPECT_EQ(Reported(result.out, "row 1"), "вторая строка");
  EXPECT_EQ(Reported(result.out, "row 2"), "read: hello");
  EXPECT_EQ(Reported(result.out, "row 3"), "");
}

TEST(Exec, VectorsAndMouseHandlerGoBackAfterAChildThatHookedThem) {
  for (const char* end : {"", "kill"}) {
    Installation inst;
    const auto result = inst.Run({"exec_parent", "vectors", inst / "exec_child", "0", "hook", end}, kEnter);
    EXPECT_EQ(result.exitCode, 0) << end << "\n" << result.err;
    EXPECT_EQ(Reported(result.out, "exit"), *end ? "0200" : "0000") << end;
    EXPECT_EQ(Reported(result.out, "vectors"), "same") << end;
  }
}

TEST(Exec, ParentHandlersAreServedWhileTheChildRuns) {
  Installation inst;
  const auto result = inst.Run({"exec_parent", "ticks", "clicks", inst / "exec_child", "0"},
                               "wait 500\nclick left 10 10\nwait 500\nkey Enter\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Reported(result.out, "exit"), "0000");
  // About a second of the child's run at 18.2 ticks a second, counted by the parent's handler.
  const int ticks = ReportedNumber(result.out, "ticks");
  EXPECT_GE(ticks, 17);
  EXPECT_LE(ticks, 20);
  EXPECT_EQ(Reported(result.out, "clicks"), "1");
}

TEST(Exec, CallsNestAcrossPrograms) {
  Installation inst;
  // The child's tick reaches the parent's INT 1Ch handler, which calls the child's INT 60h
  // handler while the child waits for its own call to be answered.
  const auto result = inst.Run({"exec_parent", "ticks", "nested", inst / "exec_child", "0", "int60", "report"},
                               "wait 500\nkey Enter\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Reported(result.out, "exit"), "0000");
  const int calls = ReportedNumber(result.out, "int60");
  EXPECT_GE(calls, 8) << result.out;
  EXPECT_LE(calls, ReportedNumber(result.out, "ticks"));
}

TEST(Exec, ChildsVideoCallsGoThroughTheParentsHook) {
  Installation inst;
  const auto result = inst.Run({"exec_parent", "hook10", inst / "exec_child", "0", "report"}, "wait 50\ntype x\nkey Enter\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Reported(result.out, "mode"), "0010 cx=1234 dx=5678");  // answered by the parent's hook
  EXPECT_EQ(Reported(result.out, "teletype"), "CHILD\\r\\nx");
}

TEST(Exec, CtrlCGoesThroughTheSharedVectorTable) {
  Installation inst;
  const std::string script = "wait 50\ntype ab\nkey Ctrl+C\ntype cd\nkey Enter\n";
  // DOS's own handler ends the child with termination type 1, which reaches the parent.
  auto result = inst.Run({"exec_parent", inst / "exec_child", "5", "line", "report"}, script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Reported(result.out, "exit"), "0100");
  EXPECT_EQ(Reported(result.out, "line"), "");
  // A handler of the parent in the vector is served by the parent, and the child reads on.
  result = inst.Run({"exec_parent", "ctrlc", inst / "exec_child", "5", "line", "report"}, script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Reported(result.out, "exit"), "0005");
  EXPECT_EQ(Reported(result.out, "ctrlc"), "1");
  EXPECT_EQ(Reported(result.out, "line"), "cd");
}

TEST(Exec, TheParentIgnoresTheTerminalsSignalsWhileAChildRuns) {
  Installation inst;
  const auto result = inst.Run({"exec_parent", "text", inst / "foreign_child.sh", "4", "parent"}, "wait 50\nkey Enter\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Reported(result.out, "exit"), "0004");
}

TEST(Exec, ProgramsEndInnermostFirstWhenTheScriptRunsOut) {
  for (const char* child : {"exec_child", "foreign_child.sh"}) {
    Installation inst;
    const auto result = inst.Run({"exec_parent", inst / child, "0"}, "wait 10\n", {{"TAVOLIN_SCRIPT_GRACE_MS", "300"}});
    EXPECT_EQ(result.exitCode, 124) << child << "\n" << result.err;
    EXPECT_EQ(result.err, "input script ended\n") << child;
  }
}

}  // namespace
