// The real tavolin, headless, on assembled films whose objects run the test children. Every
// object here covers the point (5, 5) of the frame viewport, so it runs while its frame is first
// shown; an object that does not cover it waits, and its screen serves as the reference. The
// children wait for scripted keys, so nothing depends on how fast a process starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/real48.h"
#include "tests/player/objects/show_folder.h"

namespace objects_test {
namespace {

using testsupport::DefaultEgaColour;
using testsupport::Image;
using testsupport::ProgramResult;
using testsupport::Rgb;

// A text as the frame assembler reads it between quotes.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

Rgb Middle(const Image& shot) { return shot.At(320, 175); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The child ends at the first Enter; the screen after it, then the frame after PgDn.
constexpr const char* kEnterThenNext =
    "wait 500\nkey Enter\nwait 500\nshot back\nkey PgDn\nwait 500\nshot next\ntype -\n";

void ExpectPlayed(const ProgramResult& r, const std::string& what) {
  EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err;
  EXPECT_FALSE(r.timedOut) << what;
}

TEST(RunAndBranch, TheFilmGoesOnAtTheFrameTheExitCodeNames) {
  struct Case {
    int code;
    int back;  // the colour after the child: the frame's (1) or the cleared screen's (0)
    int next;  // the colour of the frame shown next
  };
  // OK.FRM beside the frame, NO.FRM by an absolute name, NEXT.FRM the film's next frame.
  for (const Case c : {Case{75, 0, 2}, Case{80, 0, 4}, Case{0, 1, 6}}) {
    const std::string what = "exit code " + std::to_string(c.code);
    ShowFolder show;
    show.PlaceIn("FRAMES", "exec_child");
    show.Frame("FRAMES/A.FRM", "background 1\nrun-branch 1.0 0 0 20 " + Quoted("EXEC_CHILD " + std::to_string(c.code)) +
                                   " 75 \"OK.FRM\" 80 " + Quoted(show.DosPath() + "\\NO.FRM") +
                                   " 75 \"SECOND.FRM\"\nbackground 3\n");
    show.Frame("FRAMES/OK.FRM", "background 2");
    show.Frame("FRAMES/SECOND.FRM", "background 5");
    show.Frame("NO.FRM", "background 4");
    show.Frame("NEXT.FRM", "background 6");
    show.Film({"FRAMES\\A.FRM", "NEXT.FRM"});
    ExpectPlayed(show.Play(kEnterThenNext), what);
    // After the run the frame stream is at its end: the record after the object is not read.
    EXPECT_EQ(Middle(show.Shot("back")), DefaultEgaColour(c.back)) << what;
    EXPECT_EQ(Middle(show.Shot("next")), DefaultEgaColour(c.next)) << what;
    EXPECT_TRUE(show.FilesEndingIn(".tmp").empty()) << what;
  }
}

TEST(RunAndBranch, WithoutAMatchTheScreenComesBackAsItWas) {
  // The object's record with the zone's size and the command.
  using Record = std::string (*)(int size, const std::string& command);
  const Record types[] = {
      [](int size, const std::string& command) {
        return "run-branch 1.0 0 0 " + std::to_string(size) + " " + Quoted(command) + " 0 \"BAD.FRM\"";
      },
      [](int size, const std::string& command) {
        return "window-run-branch 1.0 0 0 " + std::to_string(size) + " " + Quoted(command) +
               " 80 70 400 280 0 \"BAD.FRM\"";
      },
  };
  for (const Record record : types) {
    const auto play = [&](int size, const std::string& command) {
      ShowFolder show;
      show.Frame("A.FRM", "background 1\nrun 1.0 300 100 10 \"X\"\nrun-branch 2.0 40 60 10 \"Y\"\n" +
                              record(size, command) + "\n");
      show.Frame("BAD.FRM", "background 5");
      show.Frame("NEXT.FRM", "background 6");
      show.Film({"A.FRM", "NEXT.FRM"});
      ExpectPlayed(show.Play(kEnterThenNext), command);
      EXPECT_EQ(Middle(show.Shot("next")), DefaultEgaColour(6)) << command;
      EXPECT_TRUE(show.FilesEndingIn(".tmp").empty()) << command;
      return show.Shot("back");
    };
    // The same frame with a zone that does not cover (5, 5): nothing runs.
    const Image reference = play(2, "EXEC_CHILD 0");
    for (const std::string command : {
             "EXEC_CHILD 3",            // a code the table does not hold
             "NOSUCH.EXE",              // a program that cannot start: the word DOS answers is not looked up
             "EXEC_CHILD 0 interrupt",  // code 0 after a SIGINT: an abnormal end
             "EXEC_CHILD 0 kill",
         }) {
      const Image back = play(20, command);
      EXPECT_TRUE(back.rgb == reference.rgb) << record(20, command);
    }
  }
}

TEST(RunAndBranch, ASpoiledScreenFileIsRefusedAndRemoved) {
  ShowFolder show;
  show.Frame("A.FRM", "background 1\nrun-branch 1.0 0 0 20 \"FILE_CHILD.SH spoil\" 3 \"BAD.FRM\"\n");
  show.Film({"A.FRM"});
  ExpectPlayed(show.Play("wait 500\nshot back\ntype -\n"), "spoiled");
  // The palette comes back, but nothing is drawn from the file: no marker.
  const Image back = show.Shot("back");
  EXPECT_EQ(Middle(back), DefaultEgaColour(1));
  EXPECT_EQ(back.At(8, 7), DefaultEgaColour(1));
  EXPECT_TRUE(show.FilesEndingIn(".tmp").empty());
}

TEST(RunAndBranch, WithoutExpandedMemoryThePlayerGoesToASwapFileForTheRun) {
  ShowFolder show;
  show.Frame("A.FRM", "background 1\nrun-branch 1.0 0 0 20 \"EXEC_CHILD 75\" 75 \"OK.FRM\"\n");
  show.Frame("OK.FRM", "background 2");
  show.Film({"A.FRM"});
  ExpectPlayed(show.Play(kEnterThenNext, {{"TAVOLIN_EMS_KB", "0"}}), "no EMS");
  EXPECT_EQ(Middle(show.Shot("next")), DefaultEgaColour(2));
  EXPECT_TRUE(show.FilesEndingIn(".tmp").empty());
}

TEST(RunAndBranch, AWindowRunShowsTheChildsTextInsideTheWindowOnTheFrame) {
  struct Case {
    int code;
    int back;  // the colour after the child
    int next;
  };
  // No match: the frame comes back and goes on after the object (background 3); a match leaves
  // the frame with what the child drew.
  for (const Case c : {Case{0, 3, 6}, Case{75, 1, 2}}) {
    const std::string what = "exit code " + std::to_string(c.code);
    ShowFolder show;
    show.Frame("A.FRM", "background 1\nwindow-run-branch 1.0 0 0 20 " + Quoted("EXEC_CHILD " + std::to_string(c.code)) +
                            " 80 70 400 280 75 \"OK.FRM\"\nbackground 3\n");
    show.Frame("OK.FRM", "background 2");
    show.Frame("NEXT.FRM", "background 6");
    show.Film({"A.FRM", "NEXT.FRM"});
    ExpectPlayed(show.Play("wait 500\nshot during\n" + std::string(kEnterThenNext)), what);
    // The window starts at the cell (11, 6): the world corner (80, 70) is (79, 69) on the screen
    // under the frame viewport's origin, whose whole-screen viewport the run sets.
    const Image during = show.Shot("during");
    const Rgb text = DefaultEgaColour(7);
    const int inWindow = Count(during, 11 * 8, 6 * 14, 16 * 8 - 1, 7 * 14 - 1, text);
    EXPECT_GT(inWindow, 30) << what;
    EXPECT_EQ(Count(during, 0, 0, 639, 349, text), inWindow) << what;
    EXPECT_EQ(Middle(show.Shot("back")), DefaultEgaColour(c.back)) << what;
    EXPECT_EQ(Middle(show.Shot("next")), DefaultEgaColour(c.next)) << what;
  }
}

TEST(RunWithConfig, TheChildReceivesTheViewStateFileWhichIsGoneAfterwards) {
  struct Case {
    const char* what;
    int size;
    int mode;
    bool runs;
  };
  const Case cases[] = {
      {"run mode 0", 0, 0, true},
      {"a zone over (5, 5)", 20, 1, true},
      {"a zone elsewhere", 2, 1, false},
  };
  for (const Case& c : cases) {
    ShowFolder show;
    // The object's world corner (11, 21) is the frame viewport's (0, 0) at this view: the
    // viewport's shift makes the origin (11, -21).
    show.Frame("A.FRM", "origin 10 -20\nscale 2\noblique-angle 45\noblique-factor 0.5\nbackground 1\n"
                        "run-config 1.0 11 21 " + std::to_string(c.size) + " \"FILE_CHILD.SH keep\" " +
                            std::to_string(c.mode) + "\nbackground 2\n");
    show.Film({"A.FRM"});
    ExpectPlayed(show.Play("wait 500\nshot after\ntype -\n"), c.what);
    // The frame goes on after the object.
    EXPECT_EQ(Middle(show.Shot("after")), DefaultEgaColour(2)) << c.what;
    ASSERT_EQ(testsupport::FileExists(show / "received.cfg"), c.runs) << c.what;
    if (!c.runs) continue;
    const std::string words = testsupport::ReadFile(show / "received.txt");
    ASSERT_EQ(words.size(), 5 + 12 + 1) << words;
    EXPECT_TRUE(words.starts_with("keep ") && words.ends_with(".cfg\n")) << words;
    EXPECT_EQ(words.find_first_not_of("BCDEFGHIJKLMNOPQRSTUVWXYZ", 5), 13u) << words;
    const rtl::Real48 scale = rtl::ToReal48(2.0), factor = rtl::ToReal48(0.5);
    std::string expected = {0, 11, 0, char(-21), char(0xFF)};
    expected += std::string(scale.bytes.begin(), scale.bytes.end());
    expected += std::string{1, 0, 1, 0, char(0x7F), 2, char(0x49), 1};
    expected += std::string(factor.bytes.begin(), factor.bytes.end());
    expected += std::string{45, 0};
    EXPECT_EQ(testsupport::ReadFile(show / "received.cfg"), expected) << c.what;
    EXPECT_EQ(show.FilesEndingIn(".cfg"), std::set<std::string>{"received.cfg"}) << c.what;
  }
}

TEST(ChildRuns, AFrameThatCannotBeOpenedAgainEndsThereAndTheFilmGoesOn) {
  struct Case {
    const char* record;
    int after;  // the colour once the child has removed the frame file
    int next;
  };
  const Case cases[] = {
      // The frame would go on after this one and turn green.
      {"run-config 1.0 0 0 20 \"FILE_CHILD.SH remove A.FRM\" 0", 1, 6},
      {"run 1.0 0 0 20 \"FILE_CHILD.SH remove A.FRM\"", 1, 6},
      // The child's code still takes its branch.
      {"run-branch 1.0 0 0 20 \"FILE_CHILD.SH remove A.FRM\" 0 \"OK.FRM\"", 0, 4},
  };
  for (const Case& c : cases) {
    ShowFolder show;
    show.Frame("A.FRM", std::string("background 1\n") + c.record + "\nbackground 2\n");
    show.Frame("OK.FRM", "background 4");
    show.Frame("NEXT.FRM", "background 6");
    show.Film({"A.FRM", "NEXT.FRM"});
    // Enter closes the error box.
    ExpectPlayed(show.Play("wait 500\nkey Enter\nwait 500\nshot after\nkey PgDn\nwait 500\nshot next\ntype -\n"),
                 c.record);
    EXPECT_FALSE(testsupport::FileExists(show / "A.FRM")) << c.record;
    EXPECT_EQ(Middle(show.Shot("after")), DefaultEgaColour(c.after)) << c.record;
    // Nothing left pending: the next frame is not taken for a missing one.
    EXPECT_EQ(Middle(show.Shot("next")), DefaultEgaColour(c.next)) << c.record;
  }
}

TEST(RunCommand, ARelativeCommandRunsFromTheFramesFolderWholeThroughTheInterpreter) {
  ShowFolder show;
  // Deep enough that the program's path passes 63 characters and the command 126.
  const std::string folder = "FRAMESAA/FRAMESBB/FRAMESCC/FRAMESDD/FRAMESEE/FRAMESFF";
  show.PlaceIn(folder, "exec_child");
  const std::string words = "0 report P1XXXXXXX P2XXXXXXX P3XXXXXXX P4XXXXXXX P5XXXXXXX P6XXXXXXX";
  show.Frame(folder + "/A.FRM", "background 1\nrun 1.0 0 0 20 \"EXEC_CHILD " + words + "\"\nbackground 2\n");
  show.Film({"FRAMESAA\\FRAMESBB\\FRAMESCC\\FRAMESDD\\FRAMESEE\\FRAMESFF\\A.FRM"});
  const ProgramResult r = show.Play("wait 500\nkey Enter\nwait 500\nshot back\ntype -\n");
  ExpectPlayed(r, "deep");
  ASSERT_GT(show.DosPath().size() + folder.size() + 12 + words.size(), 126u);
  EXPECT_PRED2(Contains, r.out, "\\FRAMESAA\\FRAMESBB\\FRAMESCC\\FRAMESDD\\FRAMESEE\\FRAMESFF\\EXEC_CHILD\n");
  EXPECT_PRED2(Contains, r.out, "params=8|0|report|P1XXXXXXX|P2XXXXXXX|P3XXXXXXX|P4XXXXXXX|P5XXXXXXX|P6XXXXXXX\n");
  // The frame's screen again, and nothing after the object.
  EXPECT_EQ(Middle(show.Shot("back")), DefaultEgaColour(1));
}

TEST(RunCommand, AnEmptyCommandGivesTheInteractiveInterpreter) {
  ShowFolder show;
  show.Frame("A.FRM", "background 1\nrun 1.0 0 0 20 \"\"\n");
  show.Film({"A.FRM"});
  const ProgramResult r = show.Play(
      "wait 500\ntype exec_child 0 report\nkey Enter\nwait 500\nkey Enter\nwait 500\ntype exit\nkey Enter\n"
      "wait 500\nshot back\ntype -\n");
  ExpectPlayed(r, "empty");
  EXPECT_PRED2(Contains, r.out, "params=2|0|report\n");
  EXPECT_EQ(Middle(show.Shot("back")), DefaultEgaColour(1));
}

TEST(ChildRuns, TheMouseIsTheTextModesWhileTheChildRuns) {
  // A double press while the child runs: with the player's own mouse handling it would become
  // Enter for the child.
  for (const std::string record : {"run 1.0 0 0 20 \"EXEC_CHILD 0 report\"",
                                   "run-branch 1.0 0 0 20 \"EXEC_CHILD 0 report\" 0 \"OK.FRM\""}) {
    ShowFolder show;
    show.Frame("A.FRM", "background 1\n" + record + "\n");
    show.Frame("OK.FRM", "background 2");
    show.Film({"A.FRM"});
    const ProgramResult r = show.Play(
        "wait 500\nmove 300 200\npress left\nwait 20\nrelease left\nwait 20\npress left\nwait 20\nrelease left\n"
        "wait 200\nkey x\nkey Enter\nwait 500\ntype -\n");
    ExpectPlayed(r, record);
    EXPECT_PRED2(Contains, r.out, "keys=x\n") << record;
  }
}

TEST(ChildRuns, AFrameInAFolderWithABlankRunsItsProgram) {
  ShowFolder show;
  show.PlaceIn("my films", "exec_child");
  show.Frame("my films/A.FRM", "background 1\nrun-branch 1.0 0 0 20 \"EXEC_CHILD 75 report\" 75 \"OK.FRM\"\n");
  show.Frame("my films/OK.FRM", "background 2");
  show.Film({"my films\\A.FRM"});
  const ProgramResult r = show.Play(kEnterThenNext);
  ExpectPlayed(r, "blank");
  EXPECT_PRED2(Contains, r.out, "params=2|75|report\n");
  EXPECT_EQ(Middle(show.Shot("next")), DefaultEgaColour(2));
}

// The sound log's lines: start, frequency, length.
std::vector<std::vector<int>> SoundLog(const ShowFolder& show) {
  std::vector<std::vector<int>> lines;
  std::istringstream log(testsupport::ReadFile(show / "sound.log"));
  for (int start, hz, length; log >> start >> hz >> length;) lines.push_back({start, hz, length});
  return lines;
}

TEST(SoundObjects, AClickOnAMelodyPlaysItAndAClickOnALinkGoesToItsFrame) {
  ShowFolder show;
  // The melody and the frame beside the frame that names them.
  show.Frame("FRAMES/A.FRM", "background 1\nmelody 1.0 300 100 30 \"TUNE.MEL\"\nframe-link 100 200 200 300 \"B.FRM\"\n");
  show.Frame("FRAMES/B.FRM", "background 2");
  show.Frame("NEXT.FRM", "background 6");
  // A quarter A, then a quarter B: 220 and 246 Hz on the timer, 460 ms each at tempo 114.
  testsupport::WriteFile(show / "FRAMES/TUNE.MEL", std::string{1, 4, 10, 1, 1, 4, 12, 1});
  show.Film({"FRAMES\\A.FRM", "NEXT.FRM"});
  ExpectPlayed(show.Play("wait 500\nshot frame\nwait 500\nclick left 310 110\nwait 2000\nclick left 150 250\n"
                         "wait 700\nshot link\ntype -\n",
                         {{"TAVOLIN_SOUND_LOG", show / "sound.log"}}),
               "melody");
  const std::vector<std::vector<int>> tones = SoundLog(show);
  ASSERT_EQ(tones.size(), 2u) << testsupport::ReadFile(show / "sound.log");
  EXPECT_GT(tones[0][0], 1000);  // after the click
  EXPECT_EQ(tones[0][1], 221);   // 1193182 / Trunc(1190000 / 220)
  EXPECT_EQ(tones[0][2], 460);
  EXPECT_EQ(tones[1], (std::vector<int>{tones[0][0] + 460, 247, 460}));
  const Image frame = show.Shot("frame");
  EXPECT_EQ(frame.At(306, 100), DefaultEgaColour(14));  // the melody's icon
  EXPECT_EQ(frame.At(100, 200), DefaultEgaColour(11));  // the link's corner
  EXPECT_EQ(Middle(show.Shot("link")), DefaultEgaColour(2));
}

TEST(SoundObjects, ASoundObjectStartsPelkoWithTheFilesNameAndTheFrameGoesOn) {
  ShowFolder show;
  testsupport::WriteFile(show / "pelko", "#!/bin/sh\necho \"$*\" >pelko.txt\n");
  std::filesystem::permissions(show / "pelko", std::filesystem::perms::owner_all);
  show.Frame("FRAMES/A.FRM", "background 1\nsound 1.0 0 0 20 \"HELLO.SND\"\nbackground 3\n");
  show.Film({"FRAMES\\A.FRM"});
  ExpectPlayed(show.Play("wait 500\nshot after\ntype -\n"), "sound");
  const std::string words = testsupport::ReadFile(show / "pelko.txt");
  EXPECT_TRUE(words.starts_with("C:\\") && words.ends_with("\\FRAMES\\HELLO.SND\n")) << words;
  EXPECT_EQ(Middle(show.Shot("after")), DefaultEgaColour(3));
}

TEST(WindowRun, TheChildsTextStaysInItsWindowUntilAKeyThenTheFrameGoesOn) {
  ShowFolder show;
  show.Frame("A.FRM", "background 1\nwindow-run 1.0 0 0 20 80 70 400 280 \"EXEC_CHILD 0\"\nbackground 3\n");
  show.Film({"A.FRM"});
  ExpectPlayed(show.Play("wait 500\nshot during\nkey Enter\nwait 500\nshot waiting\nkey x\nwait 500\nshot back\ntype -\n"),
               "window run");
  const Image during = show.Shot("during");
  const Rgb text = DefaultEgaColour(7);
  const int inWindow = Count(during, 11 * 8, 6 * 14, 16 * 8 - 1, 7 * 14 - 1, text);
  EXPECT_GT(inWindow, 30);
  EXPECT_EQ(Count(during, 0, 0, 639, 349, text), inWindow);
  // The child has ended: its text waits for the key; then the frame's screen is back (without
  // the text) and the frame goes on.
  EXPECT_EQ(Count(show.Shot("waiting"), 11 * 8, 6 * 14, 16 * 8 - 1, 7 * 14 - 1, text), inWindow);
  const Image back = show.Shot("back");
  EXPECT_EQ(Count(back, 0, 0, 639, 349, text), 0);
  EXPECT_EQ(Middle(back), DefaultEgaColour(3));
  EXPECT_TRUE(show.FilesEndingIn(".tmp").empty());
}

}  // namespace
}  // namespace objects_test
