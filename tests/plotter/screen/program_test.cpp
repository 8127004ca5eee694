// The plotter opened by a frame's plotter object in the real tavolin, headless, from the
// keyboard alone (no mouse driver, so no arrow differs between the runs): once by an object
// whose zone covers the point (5, 5), so that it opens while its frame is first read (the same
// frame with a zone that does not reach that point is the reference of the frame as it was),
// and once by the viewer.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/plotter_fixture.h"
#include "tests/support/png_image.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace plotter_test {
namespace {

namespace fs = std::filesystem;

// The sheet behind the object.
const std::string kSheetLines =
    "  axes 100 50\n  max 10 5\n  formula \"X1*Y1\"\n  formula \"sin(X2)\"\n  point 2 3\n  point -1 0.5\n";
const std::string kSheet = "sheet\n" + kSheetLines + "end\n";

std::string PlotterObjectLines(int x, int y, int zoneSize) {
  return "plotter 1.0 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(zoneSize) + "\n" +
         kSheetLines + "end\n";
}

// The records after the object turn the background magenta and draw a letter in the frame's
// stroked font, so a frame read on after the plotter shows both.
std::string PlotterFrame(int zoneSize) {
  return "font \"trip.chr\"\ntext-height 32\nbackground 3\n" + PlotterObjectLines(0, 0, zoneSize) +
         "background 5\nchar \"Ф\" 300 150\n";
}

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// tavolin on FILM.GLB of the one frame, in a folder with the frame's and the plotter's fonts;
// the screenshots go to a folder of their own.
class PlotterShow {
 public:
  explicit PlotterShow(const std::string& frame) {
    for (const char* font : {"trip.chr", "scri.chr", "litt.chr"}) fs::copy_file(fs::path(TAVOLIN_FONTS) / font, dir_ / font);
    testsupport::WriteFile(dir_ / "PLOT.FRM", Bytes(frameasm::Assemble(frame)));
    testsupport::WriteFile(dir_ / "FILM.GLB", Bytes(frameasm::WriteFilm({"PLOT.FRM"})));
  }

  testsupport::ProgramResult Play(const std::string& script) const {
    testsupport::WriteFile(shots_ / "script.txt", script);
    return testsupport::RunProgram({testsupport::BinDir() + "/tavolin", "FILM"},
                                   {{"TAVOLIN_INPUT", shots_ / "script.txt"},
                                    {"TAVOLIN_SHOTS", shots_.path()},
                                    {"TAVOLIN_MOUSE", "none"},
                                    {"TAVOLIN_SCRIPT_GRACE_MS", "3000"}},
                                   dir_.path());
  }
  testsupport::Image Shot(const std::string& name) const { return testsupport::ReadPng(shots_ / (name + ".png")); }
  std::string File(const std::string& name) const { return testsupport::ReadFile(dir_ / name); }
  std::set<std::string> Files() const { return Names(dir_.path()); }

 private:
  testsupport::TempDir dir_, shots_;
};

// The plotter shows the sheet: "Max X:  10" and "Max Y:   5" in its header, the points (2, 3)
// and (-1, 0.5) marked in yellow.
void ExpectTheSheetShown(const testsupport::Image& shot) {
  EXPECT_TRUE(testsupport::ShowsText(shot, 10, 2, "Max X:  10", 13));
  EXPECT_TRUE(testsupport::ShowsText(shot, 138, 2, "Max Y:", 13));
  EXPECT_TRUE(testsupport::ShowsText(shot, 210, 2, "5", 13));
  const testsupport::Rgb yellow = testsupport::DefaultEgaColour(14);
  EXPECT_EQ(shot.At(233, 75), yellow);
  EXPECT_EQ(shot.At(48, 213), yellow);
}

std::string Times(int n, const std::string& line) {
  std::string lines;
  for (int i = 0; i < n; ++i) lines += line;
  return lines;
}

// From the start (320, 170) with step 10: Run at (140, 310), Save at (340, 310), Quit at (540, 310).
const std::string kSession = "wait 1000\nshot open\nkey Shift+=\n" + Times(18, "key Left\n") +
                             Times(14, "key Down\n") + "key Enter\nwait 1000\nshot values\nkey Enter\nwait 500\n" +
                             Times(20, "key Right\n") + "key Enter\nwait 500\ntype PLOT\nkey Enter\nwait 500\n" +
                             Times(20, "key Right\n") + "key Enter\nwait 1000\nshot after\ntype -\n";

TEST(PlotterObject, OpensThePlotterOnItsSheetAndLeavesTheFrameAsItWas) {
  PlotterShow show(PlotterFrame(20));
  const std::string frameBefore = show.File("PLOT.FRM");
  const std::set<std::string> filesBefore = show.Files();
  const testsupport::ProgramResult r = show.Play(kSession);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  PlotterShow reference(PlotterFrame(0));
  ASSERT_EQ(reference.Play("wait 1000\nshot frame\ntype -\n").exitCode, 0);

  EXPECT_EQ(show.File("PLOT.met"), Bytes(frameasm::Assemble(kSheet, frameasm::FileKind::Methodology)));
  EXPECT_EQ(show.File("PLOT.FRM"), frameBefore);
  std::set<std::string> expected = filesBefore;
  expected.insert("PLOT.met");
  EXPECT_EQ(show.Files(), expected);
  EXPECT_TRUE(show.Shot("after").rgb == reference.Shot("frame").rgb);
  // The plotter on the object's sheet: its limits in the header, its two points marked, and
  // Run's values of X1*Y1 and sin(X2) at the first point.
  const testsupport::Image open = show.Shot("open"), values = show.Shot("values");
  ExpectTheSheetShown(open);
  EXPECT_TRUE(testsupport::ShowsText(values, 200, 72, "F1(X1..Xn,Y1..Ym)=6.00000", 2));
  EXPECT_TRUE(testsupport::ShowsText(values, 200, 84, "F2(X1..Xn,Y1..Ym)=-0.84147", 2));
  // Reviewed: object_open, the plotter over the whole screen as the frame is first read: the
  // header, the axes and the grid lines through the origin, the points 1 and 2 with their
  // labels, the six buttons; object_values, the results page in the script font with the hint;
  // object_after, the frame read on: magenta, "Ф" in trip.chr, the status bar.
  ExpectPicture(open.rgb, "object_open");
  ExpectPicture(values.rgb, "object_values");
  ExpectPicture(show.Shot("after").rgb, "object_after");
}

// The viewer opens it: the object's zone covers the point (150, 150) where the show's cursor
// starts, and Enter activates what is there: the plotter on the frame's sheet, over the frame
// and its status bar; Esc leaves the frame as it was shown.
TEST(PlotterObject, TheViewerOpensItWithEnterOnItsIcon) {
  PlotterShow show("background 3\n" + PlotterObjectLines(140, 140, 20));
  const std::set<std::string> filesBefore = show.Files();
  const testsupport::ProgramResult r =
      show.Play("wait 1000\nshot frame\nkey Enter\nwait 1000\nshot open\nkey Esc\nwait 1000\nshot after\ntype -\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const testsupport::Image open = show.Shot("open");
  ExpectTheSheetShown(open);
  EXPECT_TRUE(testsupport::ShowsText(open, 10, 339, "PLOT", 15)) << "the status bar stays below the plotter";
  // Reviewed: the plotter as with the object, its buttons above the frame's status bar.
  ExpectPicture(open.rgb, "viewer_open");
  EXPECT_TRUE(show.Shot("after").rgb == show.Shot("frame").rgb);
  EXPECT_EQ(show.Files(), filesBefore);
}

}  // namespace
}  // namespace plotter_test
