// The real tavolin, headless, walked with the keyboard and with clicks on the status bar's
// buttons; its status bar, help screen, map and dialogs compared with reviewed pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/cp866.h"
#include "tests/support/png_image.h"
#include "tests/support/process.h"
#include "tests/support/reference_picture.h"
#include "tests/support/temp_dir.h"
#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace {

using testsupport::DefaultEgaColour;
using testsupport::TempDir;

// A folder with the frames A (blue), B (green) and C (red) and the film of them; the show runs
// there with an input script.
class Show {
 public:
  explicit Show(const std::vector<std::string>& film = {"A.FRM", "B.FRM", "C.FRM"}) {
    Frame("A.FRM", "background 1\n");
    Frame("B.FRM", "background 2\n");
    Frame("C.FRM", "background 4\n");
    const std::vector<uint8_t> bytes = frameasm::WriteFilm(film);
    testsupport::WriteFile(dir_ / "FILM.GLB", std::string(bytes.begin(), bytes.end()));
  }

  void Frame(const std::string& name, const std::string& text) const {
    const std::vector<uint8_t> bytes = frameasm::Assemble(text);
    testsupport::WriteFile(dir_ / name, std::string(bytes.begin(), bytes.end()));
  }

  // The exit code of tavolin FILM with the options, driven by the script; its standard error is
  // `err`.
  int Run(const std::string& script, const std::vector<std::string>& options = {}, const std::string& err = "") const {
    std::vector<std::string> argv{testsupport::BinDir() + "/tavolin", "FILM"};
    argv.insert(argv.end(), options.begin(), options.end());
    const testsupport::ProgramResult r =
        testsupport::RunScripted(argv, dir_.path(), script, {{"TAVOLIN_SCRIPT_GRACE_MS", "3000"}});
    EXPECT_EQ(r.err, err);
    return r.exitCode;
  }

  // What tavolin says on standard error of a frame of the film that is not there.
  std::string Missing(const std::string& frame) const {
    return "tavolin: " + (dir_ / "FILM.GLB") + ": cannot open the frame " + (dir_ / frame) + "\n";
  }

  bool Shot(const std::string& name) const { return testsupport::FileExists(dir_ / (name + ".png")); }
  testsupport::Image Picture(const std::string& shot) const { return testsupport::ReadPng(dir_ / (shot + ".png")); }
  // The colour in the middle of the frame window of a shot.
  testsupport::Rgb FrameColour(const std::string& shot) const { return Picture(shot).At(320, 175); }

  // The shot is the reviewed picture tests/player/view/<name>.png; one that differs is kept
  // beside the test binary. TAVOLIN_UPDATE_REFERENCES makes the shot the reference.
  void ExpectReference(const std::string& name) const {
    testsupport::ExpectReferenceShot(dir_ / (name + ".png"),
                                     testsupport::SourceDir() + "/tests/player/view/" + name + ".png",
                                     (std::filesystem::current_path() / (name + ".png")).string());
  }

 private:
  TempDir dir_;
};

const testsupport::Rgb kBlue = DefaultEgaColour(1), kGreen = DefaultEgaColour(2), kRed = DefaultEgaColour(4);

TEST(ControlsProgram, WalkedWithTheKeyboard) {
  const Show show;
  EXPECT_EQ(show.Run("wait 300\nshot a1\n"
                     "key PgDn\nwait 300\nshot b1\n"
                     "key F7\nwait 300\nshot b2\n"               // redraw: the frame stays
                     "key Shift+Right\nwait 300\nkey Alt+C\n"    // scroll, view reset
                     "key Esc\nkey F1\nwait 300\nkey Enter\n"    // no branch: stays; help
                     "key End\nwait 300\nshot b3\n"              // a key that does nothing
                     "key PgUp\nwait 300\nshot a2\n"
                     "type x\nwait 300\nshot b4\n"               // any other key goes on
                     "type Q\nwait 300\nshot c1\n"
                     "key Alt+X\nwait 300\nshot gone\n"),
            0);
  EXPECT_EQ(show.FrameColour("a1"), kBlue);
  for (const char* shot : {"b1", "b2", "b3", "b4"}) EXPECT_EQ(show.FrameColour(shot), kGreen) << shot;
  EXPECT_EQ(show.FrameColour("a2"), kBlue);
  EXPECT_EQ(show.FrameColour("c1"), kRed);
  EXPECT_FALSE(show.Shot("gone"));
}

TEST(ControlsProgram, WalkedWithClicksOnTheStatusBarsButtons) {
  const Show show;
  // A click is reported after the click timer's 9 ticks, half a second.
  EXPECT_EQ(show.Run("wait 300\n"
                     "click left 622 341\nwait 700\nshot forward\n"
                     "click left 589 341\nwait 700\nkey Esc\nwait 300\nshot print\n"  // the method menu
                     "click left 556 341\nwait 700\nshot back\n"
                     "click left 556 341\nwait 700\nshot gone\n"),  // back on the first record
            0);
  EXPECT_EQ(show.FrameColour("forward"), kGreen);
  EXPECT_EQ(show.FrameColour("print"), kGreen);
  EXPECT_EQ(show.FrameColour("back"), kBlue);
  EXPECT_FALSE(show.Shot("gone"));
}

TEST(ControlsProgram, ScreensOfTheControls) {
  const Show show({"INTRO.FRM", "GONE.FRM"});
  show.Frame("INTRO.FRM", "background 1\n");
  EXPECT_EQ(show.Run("wait 300\nshot bar\n"
                     "key F1\nwait 300\nshot help\nkey Esc\nwait 200\n"
                     "key F2\nwait 300\nshot scale\nkey Esc\nwait 200\n"
                     "key F3\nwait 300\nshot scroll-step\nkey Esc\nwait 200\n"
                     "key F4\nwait 300\nshot map-scale\ntype 0.5\nkey Enter\nwait 200\n"
                     "key F5\nwait 300\nshot map\nkey Esc\nwait 200\n"
                     "key F6\nwait 300\nshot cursor-step\ntype abc\nkey Enter\nwait 300\nshot error\n"
                     "key Enter\nwait 200\n"
                     "key PgDn\nwait 300\nshot missing\nkey Esc\nwait 300\nshot gone\n",
                     {}, show.Missing("GONE.FRM")),
            0);
  // Each key's screen: its title, its prompt with the setting now, its message; the map's
  // outline of the frame window at half the size.
  const struct {
    const char* shot;
    int x, y;
    const char* text;  // UTF-8
    int colour;
  } texts[] = {
      {"bar", 10, 339, "INTRO", 15},
      {"bar", 200, 339, "Масштаб=", 15},
      {"bar", 289, 339, "1.000", 15},
      {"help", 243, 74, "Управление в показе", 15},
      {"help", 160, 211, "Alt-X", 14},
      {"help", 288, 211, "- выход", 14},
      {"scale", 299, 132, "Показ", 15},
      {"scale", 247, 149, "Масштаб:", 14},
      {"scale", 321, 149, "1.00", 1},
      {"scroll-step", 219, 149, "Шаг скроллинга:", 14},
      {"scroll-step", 349, 149, "100", 1},
      {"map-scale", 223, 149, "Масштаб карты:", 14},
      {"map-scale", 345, 149, "0.0050", 1},
      {"cursor-step", 283, 132, "Параметры", 15},
      {"cursor-step", 251, 149, "Шаг курсора:", 14},
      {"cursor-step", 357, 149, "20", 1},
      {"error", 295, 132, "Ошибка", 15},
      {"error", 236, 149, "Неправильное число abc", 14},
      {"missing", 256, 149, "Нет файла GONE.FRM", 14},
      {"missing", 344, 173, "Выйти", 1},
  };
  for (const auto& t : texts)
    EXPECT_TRUE(testsupport::ShowsText(show.Picture(t.shot), t.x, t.y, pc::Utf8ToCp866(t.text), t.colour))
        << t.shot << ": " << t.text;
  const testsupport::Image map = show.Picture("map");
  for (const auto& [x, y] : {std::pair{161, 88}, {480, 88}, {161, 252}, {480, 252}, {320, 88}, {161, 170}})
    EXPECT_EQ(map.At(x, y), DefaultEgaColour(12)) << x << "," << y;
  EXPECT_EQ(map.At(320, 170), kBlue);
  // Reviewed: the blue frame with the status bar (frame name, scale, the pointer's place, the
  // three buttons) under each; the help box with its fourteen lines, title and footer; the four
  // input dialogs with their titles, prompts and fields; the error box for "abc"; the missing
  // frame's box with its two buttons; the map's outline alone on the blue.
  for (const char* name :
       {"bar", "help", "scale", "scroll-step", "map-scale", "map", "cursor-step", "error", "missing"})
    show.ExpectReference(name);
  EXPECT_FALSE(show.Shot("gone"));  // "Выйти" ends the show
}

TEST(ControlsProgram, TheMissingFrameDialogsButtons) {
  // The film goes on to C after "Продолжить"; "Выйти" ends the show.
  const Show show({"A.FRM", "GONE.FRM", "C.FRM"});
  EXPECT_EQ(show.Run("wait 1100\nclick left 280 176\nwait 200\nshot on\n", {"-t1000"}, show.Missing("GONE.FRM")), 0);
  EXPECT_EQ(show.FrameColour("on"), kRed);
  EXPECT_EQ(show.Run("wait 1100\nclick left 360 176\nwait 200\nshot gone\n", {"-t1000"}, show.Missing("GONE.FRM")),
            0);
  EXPECT_FALSE(show.Shot("gone"));
}

}  // namespace
