// The show's endings in the real tavolin: the script running out, a host signal, a child killed,
// the player stopping at once. Each leaves no temporary file in the film's folder (the saved
// screen of the plotter object or of a child run, the swap file) and no process behind. What
// must be running when the show is ended is watched for, never waited for by the clock.

#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/player/objects/show_folder.h"
#include "tests/support/folder_watch.h"
#include "tests/support/process.h"

namespace objects_test {
namespace {

namespace fs = std::filesystem;

constexpr int kSignalled = 128;  // exit status 128 + N: ended by signal N
constexpr uintmax_t kScreenFileBytes = 4 + 4 * 350 * 80;
const std::map<std::string, std::string> kNoEms = {{"TAVOLIN_EMS_KB", "0"}, {"TAVOLIN_MOUSE", "none"}};

// A frame whose plotter object opens the plotter as soon as the frame is read.
void PlotterShow(const ShowFolder& show) {
  for (const char* font : {"trip.chr", "scri.chr", "litt.chr"}) fs::copy_file(fs::path(TAVOLIN_FONTS) / font, show / font);
  show.Frame("PLOT.FRM", "background 3\nplotter 1.0 0 0 20\n  formula \"sin(X1)\"\nend\nbackground 5\n");
  show.Film({"PLOT.FRM"});
}

// A frame whose run-and-branch object runs the command as soon as the frame is read.
void ChildShow(const ShowFolder& show, const std::string& command) {
  show.Frame("A.FRM", "background 1\nrun-branch 1.0 0 0 20 \"" + command + "\" 7 \"A.FRM\"\n");
  show.Film({"A.FRM"});
}

uintmax_t SizeOf(const ShowFolder& show, const std::string& name) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(show / name, ec);
  return ec ? 0 : size;
}

bool NoProcessLeft(const ShowFolder& show) {
  return testsupport::Eventually([&] { return show.Processes().empty(); });
}

TEST(ShowEndings, ThePlotterObjectsSavedScreenGoesHoweverTheShowEnds) {
  struct Case {
    const char* what;
    int signal;    // sent while the plotter is open; 0: the script runs out
    int exitCode;
  };
  const Case cases[] = {
      {"the script's end", 0, 124},
      {"SIGINT", SIGINT, kSignalled + SIGINT},
      {"SIGTERM", SIGTERM, kSignalled + SIGTERM},
      {"SIGHUP", SIGHUP, kSignalled + SIGHUP},
  };
  for (const Case& c : cases) {
    ShowFolder show;
    PlotterShow(show);
    testsupport::FolderWatch watch(show.Path());
    // With a signal to come, the script does not run out first. Without one, the show can end on
    // its virtual clock before a look at the folder, so the saved screen is seen by the watch.
    const auto program = show.Start(c.signal ? "wait 3600000\n" : "wait 1000\n", {{"TAVOLIN_SCRIPT_GRACE_MS", "500"}});
    if (c.signal) {
      ASSERT_TRUE(program->WaitFor([&] {
        const auto saved = show.FilesEndingIn(".tmp");
        return saved.size() == 1 && SizeOf(show, *saved.begin()) == kScreenFileBytes;
      })) << c.what;
      program->Signal(c.signal);
    }
    const auto result = program->Wait(60);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.what << "\n" << result.err;
    EXPECT_TRUE(show.FilesEndingIn(".tmp").empty()) << c.what;
    const auto isScreenFile = [](const std::string& name) { return fs::path(name).extension() == ".tmp"; };
    const auto& written = watch.Written();
    const auto saved = std::find_if(written.begin(), written.end(), isScreenFile);
    ASSERT_NE(saved, written.end()) << c.what << ": no screen was saved";
    EXPECT_NE(std::find(watch.Removed().begin(), watch.Removed().end(), *saved), watch.Removed().end()) << c.what;
  }
}

// A signal to the player while its child runs: the child ends first, then the player, by the
// signal; the screen saved for the run and the swap file (no expanded memory) go.
TEST(ShowEndings, ASignalWhileAChildRunsEndsTheChildAndLeavesNoFile) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    for (const std::string command : {"EXEC_CHILD 0", "FOREIGN_CHILD.SH 0 background"}) {
      ShowFolder show;
      ChildShow(show, command);
      const auto program = show.Start("wait 3600000\n", kNoEms);
      // The screen file and the swap file, and the child (with its background process).
      const size_t processes = command.starts_with("EXEC") ? 2 : 3;
      ASSERT_TRUE(program->WaitFor([&] {
        return show.FilesEndingIn(".tmp").size() == 2 && show.Processes().size() >= processes;
      })) << command;
      program->Signal(signal);
      const auto result = program->Wait(60);
      EXPECT_EQ(result.exitCode, kSignalled + signal) << command << "\n" << result.err;
      EXPECT_TRUE(show.FilesEndingIn(".tmp").empty()) << command;
      EXPECT_TRUE(NoProcessLeft(show)) << command;
    }
  }
}

TEST(ShowEndings, AChildKilledOrAPlayerStoppedAtOnceLeavesNoFile) {
  struct Case {
    const char* command;
    const char* script;
    int exitCode;
  };
  const Case cases[] = {
      // The show goes on after its child was killed, until the script's end.
      {"EXEC_CHILD 0 kill", "wait 500\n", 124},
      // The swap file spoiled: the player's image cannot come back, and it stops at once.
      {"FILE_CHILD.SH spoil", "wait 3600000\n", 1},
  };
  for (const Case& c : cases) {
    ShowFolder show;
    ChildShow(show, c.command);
    const auto result = show.Play(c.script, {{"TAVOLIN_EMS_KB", "0"}, {"TAVOLIN_SCRIPT_GRACE_MS", "500"}});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.command << "\n" << result.err;
    EXPECT_TRUE(show.FilesEndingIn(".tmp").empty()) << c.command;
    EXPECT_TRUE(NoProcessLeft(show)) << c.command;
  }
}

}  // namespace
}  // namespace objects_test
