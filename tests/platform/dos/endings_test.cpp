// How the programs of a machine end, seen from the host: every ending runs the exit chain of each
// program, innermost first, removes their temporary files and leaves no process behind; a
// program that a host signal ended leaves by that signal. Programs that must be running when a
// signal comes are watched for, never waited for by the clock.

#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/installation.h"
#include "tests/support/process.h"

namespace {

using exectest::Installation;
using exectest::Reported;

constexpr int kSignalled = 128;  // exit status 128 + N: ended by signal N

// A script that never runs out while the test watches.
constexpr char kLongScript[] = "wait 3600000\n";

bool Exists(const Installation& inst, const std::string& name) { return testsupport::FileExists(inst / name); }

TEST(Endings, EachEndingRemovesTheChildsTemporaryFile) {
  struct Case {
    const char* what;
    std::vector<std::string> child;  // after exec_child CODE
    std::string script;
    int exitCode;     // the parent's
    std::string word; // 4Dh's, when the parent goes on
  };
  const Case cases[] = {
      {"its own end", {"5", "temp"}, "wait 50\nkey Enter\nwait 50\nkey Esc\n", 0, "0005"},
      {"a run-time error", {"5", "temp", "error"}, "wait 50\nkey Esc\n", 0, "00C9"},
      {"a SIGINT", {"5", "temp", "interrupt"}, "wait 50\nkey Enter\nwait 50\nkey Esc\n", 0, "0100"},
      {"the script's end", {"5", "temp"}, "wait 10\n", 124, ""},
  };
  for (const Case& c : cases) {
    Installation inst;
    std::vector<std::string> argv{"exec_parent", "wait", inst / "exec_child"};
    argv.insert(argv.end(), c.child.begin(), c.child.end());
    const auto result = inst.Run(argv, c.script, {{"TAVOLIN_SCRIPT_GRACE_MS", "300"}});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.what << "\n" << result.err;
    EXPECT_EQ(Reported(result.out, "exit"), c.word) << c.what;
    EXPECT_FALSE(Exists(inst, "CHILD.TMP")) << c.what;
  }
}

// SIGTERM or SIGHUP to the parent while its child runs: the child ends first, through its exit
// chain, then the parent, by the same signal; the temporary file goes and no process stays.
TEST(Endings, ASignalToTheParentEndsItsChildFirst) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    for (const char* child : {"exec_child", "foreign_child.sh"}) {
      Installation inst;
      std::vector<std::string> argv{"exec_parent", inst / child, "0"};
      argv.push_back(std::string(child) == "exec_child" ? "temp" : "background");
      const auto program = inst.Start(argv, kLongScript);
      ASSERT_TRUE(program->Started());
      // The child is there (and the foreign child's background process with it).
      const size_t running = std::string(child) == "exec_child" ? 2 : 3;
      ASSERT_TRUE(program->WaitFor([&] { return inst.Processes().size() >= running; })) << child;
      if (std::string(child) == "exec_child") {
        ASSERT_TRUE(program->WaitFor([&] { return Exists(inst, "CHILD.TMP"); }));
      }
      program->Signal(signal);
      const auto result = program->Wait(60);
      EXPECT_FALSE(result.timedOut) << child;
      EXPECT_EQ(result.exitCode, kSignalled + signal) << child << "\n" << result.err;
      EXPECT_FALSE(Exists(inst, "CHILD.TMP")) << child;
      EXPECT_TRUE(inst.NoProcessLeft()) << child << " " << signal;
    }
  }
}

// A signal to the child alone ends the child, which the parent sees as an abnormal end; the
// parent goes on.
TEST(Endings, ASignalToTheChildEndsTheChildAlone) {
  Installation inst;
  const auto program = inst.Start({"exec_parent", "wait", inst / "exec_child", "0", "temp"}, kLongScript);
  ASSERT_TRUE(program->WaitFor([&] { return Exists(inst, "CHILD.TMP"); }));
  std::vector<int> processes;
  ASSERT_TRUE(program->WaitFor([&] { return (processes = inst.Processes()).size() == 2; }));
  for (const int pid : processes)
    if (pid != program->Pid()) kill(pid, SIGTERM);
  ASSERT_TRUE(program->WaitFor([&] { return !Reported(program->Output(), "exit").empty(); }));
  EXPECT_EQ(Reported(program->Output(), "exit"), "0200");
  EXPECT_FALSE(Exists(inst, "CHILD.TMP"));
  // The parent reads keys again; SIGINT ends it, as it has no child now.
  program->Signal(SIGINT);
  const auto result = program->Wait(60);
  EXPECT_EQ(result.exitCode, kSignalled + SIGINT) << result.err;
  EXPECT_TRUE(inst.NoProcessLeft());
}

// What a foreign child leaves running ends with it, however it ends.
TEST(Endings, AForeignChildsBackgroundProcessesEndWithIt) {
  struct Case {
    const char* what;
    std::string script;
    int exitCode;
  };
  const Case cases[] = {
      {"the child ends", "wait 50\nkey Enter\nwait 50\nkey Esc\n", 0},
      {"the script ends while it runs", "wait 10\n", 124},
  };
  for (const Case& c : cases) {
    Installation inst;
    const auto result = inst.Run({"exec_parent", "wait", inst / "foreign_child.sh", "5", "background"}, c.script,
                                 {{"TAVOLIN_SCRIPT_GRACE_MS", "300"}});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.what << "\n" << result.err;
    if (c.exitCode == 0) {
      EXPECT_EQ(Reported(result.out, "exit"), "0005");
    }
    EXPECT_TRUE(inst.NoProcessLeft()) << c.what;
  }
}

// A child that writes without pause: the machine is served meanwhile (the screenshot is taken,
// the script's end ends the show).
TEST(Endings, AFloodingForeignChildLeavesTheMachineServed) {
  Installation inst;
  const auto result = inst.Run({"exec_parent", "text", inst / "foreign_child.sh", "0", "flood"},
                               "wait 300\nshot during\n", {{"TAVOLIN_SCRIPT_GRACE_MS", "300"}});
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 124) << result.err;
  EXPECT_EQ(result.err, "input script ended\n");
  EXPECT_TRUE(Exists(inst, "during.png"));
  EXPECT_TRUE(inst.NoProcessLeft());
}

}  // namespace
