// `cmake --install` into a temporary DESTDIR: the tree it makes, and the installed programs
// finding their fonts and their siblings from there; `cpack -G DEB` and the control fields of the
// package it makes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/png_image.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace {

namespace fs = std::filesystem;
using testsupport::OnPath;
using testsupport::ProgramResult;
using testsupport::TempDir;

// The build tree installed under dir with the prefix /usr.
class Installed {
 public:
  Installed() {
    const ProgramResult r = testsupport::RunProgram({CMAKE_PROGRAM, "--install", BUILD_TREE, "--prefix", "/usr"},
                                                    {{"DESTDIR", root_.path()}}, root_.path());
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  }
  std::string operator/(const std::string& path) const { return root_ / ("usr/" + path); }

 private:
  TempDir root_;
};

bool Executable(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXOTH);
}

const char* const kPrograms[] = {"tavolin", "quz1", "quz2", "quz3", "quz4", "command", "frameasm", "fontmaker"};

TEST(Install, TheTree) {
  const Installed usr;
  for (const char* program : kPrograms) EXPECT_TRUE(Executable(usr / ("bin/" + std::string(program)))) << program;
  const char* const data[] = {
      "share/tavolin/fonts/trip.chr",       "share/tavolin/fonts/litt.chr",
      "share/tavolin/fonts/scri.chr",       "share/tavolin/fonts/HERSHEY-ACKNOWLEDGEMENT.txt",
      "share/tavolin/demo/DEMO.GLB",        "share/tavolin/demo/TITLE.FRM",
      "share/tavolin/demo/EXERCISE.FRM",    "share/tavolin/demo/trip.chr",
      "share/tavolin/demo/okey.pcx",        "share/tavolin/pictures/pm.pcx",
      "share/tavolin/pictures/okey.pcx",    "share/tavolin/pictures/nokey.pcx",
      "share/tavolin/pictures/g.pcx",       "share/tavolin/pictures/c3.pcx",
      "share/tavolin/pictures/k23.pcx",     "share/doc/tavolin/README.md",
      "share/doc/tavolin/HERSHEY-ACKNOWLEDGEMENT.txt", "share/doc/tavolin/frame-assembler.md",
      "share/doc/tavolin/authoring.md",
  };
  for (const char* path : data) EXPECT_TRUE(fs::is_regular_file(usr / path)) << path;
  // The documents' folder holds the user's README, not the developers' start page of docs/.
  EXPECT_EQ(testsupport::ReadFile(usr / "share/doc/tavolin/README.md"),
            testsupport::ReadFile(testsupport::SourceDir() + "/README.md"));
  // Only what a user runs or reads: no test program, tool of the tests or fixture font.
  const char* const absent[] = {"bin/machine_check", "bin/exec_child", "bin/expics", "bin/pcxwrite",
                                "share/tavolin/fonts/tiny.chr", "share/tavolin/fonts/badshort.chr"};
  for (const char* path : absent) EXPECT_FALSE(fs::exists(usr / path)) << path;
  // Every picture the guide shows travels with it.
  const fs::path docs = testsupport::SourceDir() + "/docs";
  for (const auto& entry : fs::recursive_directory_iterator(docs)) {
    if (entry.path().extension() != ".png") continue;
    EXPECT_TRUE(fs::is_regular_file(usr / ("share/doc/tavolin/" + fs::relative(entry.path(), docs).string())))
        << entry.path();
  }
}

// A film without fonts of its own: its text is drawn with the installation's trip.chr, which the
// same film played by the build tree's tavolin (no installation beside it) does without.
TEST(Install, AnInstalledPlayerFindsTheInstallationsFonts) {
  const Installed usr;
  TempDir film;
  const std::vector<uint8_t> frame = frameasm::Assemble(
      "background 1\ncolour 15\nfont \"trip.chr\"\ntext-height 40\nchar \"A\" 200 200\nchar \"B\" 240 200\n");
  testsupport::WriteFile(film / "F.FRM", std::string(frame.begin(), frame.end()));
  const std::vector<uint8_t> list = frameasm::WriteFilm({"F.FRM"});
  testsupport::WriteFile(film / "FILM.GLB", std::string(list.begin(), list.end()));
  testsupport::WriteFile(film / "walk.txt", "wait 300\nshot f\nkey Alt+X\n");

  const auto whitePixels = [&](const std::string& player) {
    fs::remove(film / "f.png");
    const ProgramResult r = testsupport::RunProgram(
        {player, "FILM"}, {{"TAVOLIN_INPUT", film / "walk.txt"}, {"TAVOLIN_SHOTS", film.path()}}, film.path());
    EXPECT_EQ(r.exitCode, 0) << player << r.err;
    const testsupport::Image shot = testsupport::ReadPng(film / "f.png");
    int white = 0;  // left of the mouse's arrow in the middle, above the status bar
    for (int y = 0; y < 320; ++y)
      for (int x = 0; x < 300; ++x) white += shot.At(x, y) == testsupport::DefaultEgaColour(15);
    return std::pair{white, r.err};
  };
  const auto [installedWhite, installedErr] = whitePixels(usr / "bin/tavolin");
  EXPECT_GT(installedWhite, 100);
  EXPECT_EQ(installedErr, "");
  const auto [buildWhite, buildErr] = whitePixels(testsupport::BinDir() + "/tavolin");
  EXPECT_EQ(buildWhite, 0);
  EXPECT_EQ(buildErr, "tavolin: " + (film / "F.FRM") + ": cannot open the font " + (film / "trip.chr") + "\n");
}

// The installed command interpreter starts the installed tavolin by its DOS name: tavolin
// without a film ends with exit code 1, and nothing is missing (the one line is the headless
// run's without an input script).
TEST(Install, AnInstalledProgramStartsItsSiblings) {
  const Installed usr;
  TempDir work;
  const ProgramResult r = testsupport::RunProgram({usr / "bin/command", "/C", "TAVOLIN.EXE"}, {}, work.path());
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_EQ(r.err,
            "command: headless without an input script (TAVOLIN_INPUT): no input will come, the programs run until they "
            "end\n");
}

TEST(Install, TheDebianPackage) {
  const std::string dpkgDeb = OnPath("dpkg-deb");
  if (dpkgDeb.empty() || OnPath("dpkg-shlibdeps").empty()) GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps is not here";
  TempDir out;
  const ProgramResult made = testsupport::RunProgram(
      {CPACK_PROGRAM, "-G", "DEB", "--config", std::string(BUILD_TREE) + "/CPackConfig.cmake", "-B", out.path()}, {},
      out.path(), 240);
  ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
  std::string deb;
  for (const auto& entry : fs::directory_iterator(out.path()))
    if (entry.path().extension() == ".deb") deb = entry.path();
  ASSERT_FALSE(deb.empty()) << made.out;

  const auto field = [&](const std::string& name) {
    const ProgramResult r = testsupport::RunProgram({dpkgDeb, "-f", deb, name}, {}, out.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  };
  EXPECT_EQ(field("Package"), "tavolin\n");
  EXPECT_EQ(field("Section"), "education\n");
  EXPECT_FALSE(field("Version").empty());
  const std::string depends = field("Depends");
  // The libraries the binaries link, as dpkg-shlibdeps finds them, and SDL2 however it is loaded.
  for (const char* package : {"libsdl2-2.0-0", "libpng16-16", "libc6", "libstdc++6"})
    EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;

  const ProgramResult listing = testsupport::RunProgram({dpkgDeb, "-c", deb}, {}, out.path());
  for (const char* path : {"./usr/bin/tavolin", "./usr/bin/frameasm", "./usr/share/tavolin/fonts/trip.chr",
                           "./usr/share/tavolin/demo/DEMO.GLB", "./usr/share/doc/tavolin/README.md"})
    EXPECT_NE(listing.out.find(path), std::string::npos) << path;
}

}  // namespace
