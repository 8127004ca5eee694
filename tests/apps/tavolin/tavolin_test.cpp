// The real tavolin binary, headless, on films made with the frame assembler: its banner and
// usage, exit codes, unattended and keyboard walks, missing and damaged frames, printing.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/png_image.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace {

using testsupport::DefaultEgaColour;
using testsupport::ProgramResult;
using testsupport::Rgb;
using testsupport::TempDir;

const std::string kBanner = "Belmarix Tavolin v1.30\n";

std::string Tavolin() { return testsupport::BinDir() + "/tavolin"; }

void PutFrame(const TempDir& dir, const std::string& name, const std::string& text) {
  const std::vector<uint8_t> bytes = frameasm::Assemble(text);
  testsupport::WriteFile(dir / name, std::string(bytes.begin(), bytes.end()));
}

void PutFilm(const TempDir& dir, const std::string& name, const std::vector<std::string>& frames) {
  const std::vector<uint8_t> bytes = frameasm::WriteFilm(frames);
  testsupport::WriteFile(dir / name, std::string(bytes.begin(), bytes.end()));
}

// tavolin with the parameters in the folder, driven by the script when one is given.
ProgramResult RunTavolin(const TempDir& dir, const std::vector<std::string>& parameters, const std::string& script = "",
                         std::map<std::string, std::string> env = {}) {
  std::vector<std::string> argv{Tavolin()};
  argv.insert(argv.end(), parameters.begin(), parameters.end());
  env.insert({{"TAVOLIN_SHOTS", dir.path()}, {"TAVOLIN_SCRIPT_GRACE_MS", "3000"}});
  if (!script.empty()) return testsupport::RunScripted(argv, dir.path(), script, std::move(env));
  return testsupport::RunProgram(argv, env, dir.path());
}

// The colour in the middle of the frame window of a screenshot.
Rgb FrameColour(const TempDir& dir, const std::string& shot) {
  return testsupport::ReadPng(dir / (shot + ".png")).At(320, 175);
}

// Three frames whose backgrounds are blue, green and red.
void PutThreeFrames(const TempDir& dir) {
  PutFrame(dir, "A.FRM", "background 1\n");
  PutFrame(dir, "B.FRM", "background 2\n");
  PutFrame(dir, "C.FRM", "background 4\n");
  PutFilm(dir, "FILM.GLB", {"A.FRM", "B.FRM", "C.FRM"});
}

constexpr const char* kShotsEvery100Ms = "wait 50\nshot one\nwait 100\nshot two\nwait 100\nshot three\n";

TEST(Tavolin, WithoutParametersTheUsageAndExitCode1) {
  TempDir dir;
  const ProgramResult r = RunTavolin(dir, {});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_EQ(r.out, kBanner +
                       "Запуск: Tavolin  имя_фильма [опции]\n"
                       "Опции: -tвремя - задержка в миллисекундах\n"
                       "       -kномер - начальный кадр\n");
  // Headless without a script: one line says that no input will come, and nothing else.
  EXPECT_EQ(r.err, "tavolin: headless without an input script (TAVOLIN_INPUT): no input will come, the programs run "
                   "until they end\n");
}

TEST(Tavolin, AFilmThatCannotBeOpenedEndsWithExitCode1) {
  TempDir dir;
  struct Case {
    std::string parameter;
    std::string named;  // how the message names the film
  };
  const Case cases[] = {
      {"NONE", "NONE.glb"},
      {"NONE.GLX", "NONE.GLX"},
      {"DIR.X\\FILM", "DIR.X\\FILM.glb"},  // a dot in a directory part only
      {"-t100", "-t100.glb"},              // the first parameter is always the film
  };
  for (const Case& c : cases) {
    const ProgramResult r = RunTavolin(dir, {c.parameter});
    EXPECT_EQ(r.exitCode, 1) << c.parameter << r.err;
    EXPECT_EQ(r.out, kBanner + "Не могу открыть " + c.named + "\n") << c.parameter;
  }
}

TEST(Tavolin, ThreeFramesUnattended) {
  TempDir dir;
  PutThreeFrames(dir);
  const ProgramResult r = RunTavolin(dir, {"FILM", "-t100"}, kShotsEvery100Ms);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kBanner);
  EXPECT_EQ(FrameColour(dir, "one"), DefaultEgaColour(1));
  EXPECT_EQ(FrameColour(dir, "two"), DefaultEgaColour(2));
  EXPECT_EQ(FrameColour(dir, "three"), DefaultEgaColour(4));
}

// The display as the environment leaves it: no display named, one that does not answer, and
// SDL's drivers that show nothing. (The leak checker's list of what it let pass would be one more
// message here: it is kept quiet.)
struct Display {
  const char* what;
  std::map<std::string, std::string> env;
  std::string why;
};

std::vector<Display> Undisplayable() {
  const char* leakOptions = std::getenv("LSAN_OPTIONS");
  const std::string quiet = std::string(leakOptions ? leakOptions : "") + ":print_suppressions=0";
  std::vector<Display> displays = {
      {"none", {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"dead", {{"DISPLAY", ":1797"}, {"SDL_VIDEODRIVER", ""}}, "cannot open the display \":1797\""},
      {"offscreen", {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "offscreen"}}, "SDL's offscreen video driver shows no window"},
      {"dummy", {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"}}, "SDL's dummy video driver shows no window"},
  };
  for (Display& d : displays) d.env["LSAN_OPTIONS"] = quiet;
  return displays;
}

TEST(Tavolin, AWindowAskedForWhereNoneOpensEndsAtOnceSayingWhy) {
  TempDir dir;
  PutThreeFrames(dir);
  for (Display d : Undisplayable()) {
    d.env["TAVOLIN_DISPLAY"] = "window";
    const auto start = std::chrono::steady_clock::now();
    const ProgramResult r = RunTavolin(dir, {"FILM", "-t100"}, "", d.env);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << d.what;
    EXPECT_EQ(r.exitCode, 125) << d.what;
    EXPECT_EQ(r.out, "") << d.what;  // nothing ran
    EXPECT_EQ(r.err, "tavolin: no window: " + d.why + "\n") << d.what;
  }
}

TEST(Tavolin, WhereNoWindowOpensTheFilmPlaysHeadlessAndOneLineSaysSo) {
  for (Display d : Undisplayable()) {
    TempDir dir;
    PutThreeFrames(dir);
    d.env["TAVOLIN_DISPLAY"] = "";
    const ProgramResult r = RunTavolin(dir, {"FILM", "-t100"}, kShotsEvery100Ms, d.env);
    EXPECT_EQ(r.exitCode, 0) << d.what;
    EXPECT_EQ(r.err, "tavolin: no window (" + d.why + "): running headless\n") << d.what;
    EXPECT_EQ(FrameColour(dir, "one"), DefaultEgaColour(1)) << d.what;
    EXPECT_EQ(FrameColour(dir, "three"), DefaultEgaColour(4)) << d.what;
  }
}

TEST(Tavolin, StartFrame) {
  struct Case {
    std::string option;
    int first, second;  // the background colours of the first two frames shown
  };
  const Case cases[] = {{"-k1", 2, 4}, {"-k2", 4, 4}, {"-k3", 1, 2}, {"-k70000", 1, 2}, {"-k-1", 1, 2}, {"-kx", 1, 2}};
  for (const Case& c : cases) {
    TempDir dir;
    PutThreeFrames(dir);
    const ProgramResult r = RunTavolin(dir, {"FILM.GLB", "-t100", c.option}, "wait 50\nshot one\nwait 100\nshot two\n");
    EXPECT_EQ(r.exitCode, 0) << c.option << r.err;
    EXPECT_EQ(FrameColour(dir, "one"), DefaultEgaColour(c.first)) << c.option;
    // The show ends after the last frame: no second shot then.
    if (c.first == 4)
      EXPECT_FALSE(testsupport::FileExists(dir / "two.png")) << c.option;
    else
      EXPECT_EQ(FrameColour(dir, "two"), DefaultEgaColour(c.second)) << c.option;
  }
}

TEST(Tavolin, WithoutAGoodDelayTheShowIsInteractive) {
  // Frames stay until a key: PgDn goes on, PgUp back, '-' ends the show.
  const std::string script =
      "wait 300\nshot one\nkey PgDn\nwait 300\nshot two\nkey PgUp\nwait 300\nshot three\ntype -\n";
  for (const std::vector<std::string>& parameters :
       {std::vector<std::string>{"FILM"}, {"FILM", "-t"}, {"FILM", "-t", "500"}, {"FILM", "-tx"}}) {
    TempDir dir;
    PutThreeFrames(dir);
    const ProgramResult r = RunTavolin(dir, parameters, script);
    EXPECT_EQ(r.exitCode, 0) << parameters.back() << r.err;
    EXPECT_EQ(FrameColour(dir, "one"), DefaultEgaColour(1));
    EXPECT_EQ(FrameColour(dir, "two"), DefaultEgaColour(2));
    EXPECT_EQ(FrameColour(dir, "three"), DefaultEgaColour(1));
  }
}

TEST(Tavolin, AMissingFrameIsPassed) {
  TempDir dir;
  PutThreeFrames(dir);
  PutFilm(dir, "FILM.GLB", {"A.FRM", "GONE.FRM", "C.FRM"});
  // The missing frame's dialog comes after 100 ms; Enter goes on ("Продолжить").
  const ProgramResult r = RunTavolin(dir, {"FILM", "-t100"}, "wait 50\nshot one\nwait 100\nkey Enter\nwait 20\nshot two\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(FrameColour(dir, "one"), DefaultEgaColour(1));
  EXPECT_EQ(FrameColour(dir, "two"), DefaultEgaColour(4));
}

// Each file a frame names that cannot be opened gets one line on standard error, with the frame
// and the host path tried, however often the frame names it and is drawn again; a file that is
// there gets none, even one its element refuses.
TEST(Tavolin, FilesAFrameNamesThatCannotBeOpenedAreNamedOnStandardError) {
  struct Case {
    const char* what;
    std::string frame;                  // the text of F.FRM
    std::vector<std::string> missing;   // the lines, {dir} standing for the folder
  };
  const std::string fonts = testsupport::ToolsDir() + "/../fonts/";
  const Case cases[] = {
      {"a font", "font \"nofont.chr\"\nchar \"A\" 10 100\n", {"{dir}/F.FRM: cannot open the font {dir}/nofont.chr"}},
      {"a picture named twice", "picture \"NOPIC.PCX\" 0 0 1.0\npicture-effect \"NOPIC.PCX\" 0 0 1.0 0 1\n",
       {"{dir}/F.FRM: cannot open the picture {dir}/NOPIC.PCX"}},
      {"in a folder that is not there", "picture \"SUB\\\\P.PCX\" 0 0 1.0\n",
       {"{dir}/F.FRM: cannot open the picture {dir}/SUB/P.PCX"}},
      {"a text file and a table", "text-file 10 10 200 100 \"NOTE.TXT\"\ntable \"CLASS.DBF\" [0] 1 2 10 10\n",
       {"{dir}/F.FRM: cannot open the text file {dir}/NOTE.TXT", "{dir}/F.FRM: cannot open the table {dir}/CLASS.DBF"}},
      {"a font that is there", "font \"trip.chr\"\nchar \"A\" 10 100\n", {}},
      {"a font that is no font", "font \"badshort.chr\"\nchar \"A\" 10 100\n", {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::filesystem::copy_file(fonts + "trip.chr", dir / "trip.chr");
    std::filesystem::copy_file(fonts + "badshort.chr", dir / "badshort.chr");
    PutFrame(dir, "F.FRM", c.frame);
    PutFilm(dir, "FILM.GLB", {"F.FRM"});
    // F7 draws the frame again: its files are named once all the same.
    const ProgramResult r = RunTavolin(dir, {"FILM"}, "wait 300\nkey F7\nwait 300\nkey Alt+X\n");
    EXPECT_EQ(r.exitCode, 0) << c.what << r.err;
    std::string expected;
    for (std::string line : c.missing) {
      for (size_t at; (at = line.find("{dir}")) != std::string::npos;) line.replace(at, 5, dir.path());
      expected += "tavolin: " + line + "\n";
    }
    EXPECT_EQ(r.err, expected) << c.what;
  }
}

TEST(Tavolin, AWriteProtectedFilmPlaysAndNoFrameFileChanges) {
  TempDir dir;
  PutThreeFrames(dir);
  PutFrame(dir, "B.FRM", "background 2\ntrailing-block 3 14\n");
  std::map<std::string, std::string> before;
  for (const char* name : {"FILM.GLB", "A.FRM", "B.FRM", "C.FRM"}) {
    before[name] = testsupport::ReadFile(dir / name);
    std::filesystem::permissions(dir / name, std::filesystem::perms::owner_read);
  }
  const ProgramResult r = RunTavolin(dir, {"FILM", "-t100"}, kShotsEvery100Ms);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(FrameColour(dir, "two"), DefaultEgaColour(2));
  EXPECT_EQ(FrameColour(dir, "three"), DefaultEgaColour(4));
  for (const auto& [name, bytes] : before) EXPECT_EQ(testsupport::ReadFile(dir / name), bytes) << name;
}

TEST(Tavolin, EscStopsTheDrawingOfAFrame) {
  TempDir dir;
  // Each character waits 200 ms before it is drawn; the background changes between them.
  PutFrame(dir, "A.FRM", "background 1\ndelay 200\nchar 65 0 0\nbackground 2\nchar 65 0 0\nbackground 4\n");
  PutFilm(dir, "FILM.GLB", {"A.FRM"});
  EXPECT_EQ(RunTavolin(dir, {"FILM", "-t300"}, "wait 100\nshot early\nwait 400\nshot drawn\n").exitCode, 0);
  EXPECT_EQ(FrameColour(dir, "early"), DefaultEgaColour(1));
  EXPECT_EQ(FrameColour(dir, "drawn"), DefaultEgaColour(4));
  EXPECT_EQ(RunTavolin(dir, {"FILM", "-t300"}, "wait 300\nkey Esc\nwait 200\nshot stopped\n").exitCode, 0);
  EXPECT_EQ(FrameColour(dir, "stopped"), DefaultEgaColour(2));
}

TEST(Tavolin, AnEmptyFilmEndsAtOnce) {
  TempDir dir;
  PutFilm(dir, "FILM.GLB", {});
  const ProgramResult r = RunTavolin(dir, {"FILM"}, "wait 10\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kBanner);
}

// The variable a parent hands its machine through, set but empty, hands nothing over.
TEST(Tavolin, AnEmptyHandedOverMachineIsNone) {
  TempDir dir;
  PutFilm(dir, "FILM.GLB", {});
  const ProgramResult r = RunTavolin(dir, {"FILM"}, "wait 10\n", {{"TAVOLIN_MACHINE", ""}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kBanner);
}

TEST(Tavolin, PrintsAFrame) {
  TempDir dir;
  // A white quadrilateral over the whole world that the print can show.
  PutFrame(dir, "W.FRM", "colour 15\nfill-pattern 1\nfill-quad -30000 -30000 30000 -30000 30000 30000 -30000 30000\n");
  PutFilm(dir, "FILM.GLB", {"W.FRM"});
  // The first method; an area of 20 x 40 pixels of the map (4000 x 8000 world units) on paper
  // 10 cm wide: 354 dots and 708 rows, 88 lines of eight rows and one of four.
  const ProgramResult r = RunTavolin(dir, {"FILM"},
                                     "wait 300\nmove 150 150\nwait 200\nshot before\n"
                                     "key Ctrl+P\nwait 300\nkey Enter\nwait 300\n"
                                     "key Space\nkey Right\nkey Down\nkey Down\nkey Space\nwait 300\n"
                                     "type 10\nkey Enter\nwait 3000\n"
                                     "move 160 160\nwait 100\nmove 150 150\nwait 300\nshot after\nkey Alt+X\nwait 300\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string printed = testsupport::ReadFile(dir / "lpt1.prn");
  constexpr int kWidth = 354, kLines = 89;
  const std::string line = std::string("\x1B\x2A\x06\x62\x01", 5);
  std::string expected("\x1B\x41\x08\x0D", 4);
  for (int i = 0; i < kLines; ++i)
    expected += line + std::string(kWidth, char(i < kLines - 1 ? 0xFF : 0xF0)) + "\r\n";
  EXPECT_EQ(printed.size(), expected.size());
  EXPECT_TRUE(printed == expected);
  // The screen comes back, the arrow where the mouse is brought back; the frame window now starts
  // at (0, 0).
  const testsupport::Image before = testsupport::ReadPng(dir / "before.png");
  const testsupport::Image after = testsupport::ReadPng(dir / "after.png");
  for (int y = 1; y < 350; ++y)
    for (int x = 1; x < 640; ++x) ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
  // No temporary file is left.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"FILM.GLB", "W.FRM", "after.png", "before.png", "lpt1.prn", "script.txt"}));
}

}  // namespace
