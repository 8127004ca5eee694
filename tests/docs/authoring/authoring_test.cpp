// The worked example of docs/authoring.md: its sources (docs/authoring/) stand in the guide word
// for word, and the film they make, built with frameasm and the guide's picture command and
// played headless by the guide's walk, shows the guide's screenshots.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/png_image.h"
#include "tests/support/process.h"
#include "tests/support/reference_picture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramResult;
using testsupport::TempDir;

const std::string kSources = testsupport::SourceDir() + "/docs/authoring";
const char* const kFrames[] = {"title", "shapes", "picture", "menu", "right", "again", "end"};
const char* const kShots[] = {"authoring-1-title",    "authoring-2-shapes", "authoring-3-picture", "authoring-4-menu",
                              "authoring-5-exercise", "authoring-6-again",  "authoring-7-end"};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Authoring, TheGuideQuotesEverySourceWhole) {
  const std::string guide = testsupport::ReadFile(testsupport::SourceDir() + "/docs/authoring.md");
  ASSERT_FALSE(guide.empty());
  std::vector<std::string> files{"film.txt", "sun.sh"};
  for (const char* frame : kFrames) files.push_back(std::string(frame) + ".txt");
  for (const std::string& file : files) {
    const std::string text = testsupport::ReadFile(kSources + "/" + file);
    ASSERT_FALSE(text.empty()) << file;
    EXPECT_NE(guide.find(text), std::string::npos) << file << " is not in the guide as it stands";
  }
  for (const char* shot : kShots) EXPECT_NE(guide.find(std::string(shot) + ".png"), std::string::npos) << shot;
}

TEST(Authoring, TheGuidesFilmShowsItsScreenshots) {
  TempDir film;
  const std::string fonts = testsupport::ToolsDir() + "/../fonts", pictures = testsupport::ToolsDir() + "/../pictures";
  for (const char* frame : kFrames) {
    std::string name = frame;
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    const ProgramResult r = testsupport::RunTool(
        "frameasm", {"--fonts", fonts, kSources + "/" + frame + ".txt", film / (name + ".FRM")}, film.path());
    ASSERT_EQ(r.exitCode, 0) << frame << r.err;
  }
  std::vector<std::string> list{"--film", film / "LESSON.GLB"};
  for (const std::string& name : Lines(testsupport::ReadFile(kSources + "/film.txt"))) list.push_back(name);
  ASSERT_EQ(testsupport::RunTool("frameasm", list, film.path()).exitCode, 0);
  const ProgramResult sun = testsupport::RunProgram({"/bin/bash", kSources + "/sun.sh"}, {}, film.path());
  ASSERT_EQ(sun.exitCode, 0) << sun.err;
  fs::copy_file(fonts + "/trip.chr", film / "trip.chr");
  for (const char* picture : {"k1.pcx", "pm.pcx", "okey.pcx", "nokey.pcx"})
    fs::copy_file(pictures + "/" + picture, film / picture);

  const ProgramResult r = testsupport::RunProgram(
      {testsupport::BinDir() + "/tavolin", "LESSON.GLB"},
      {{"TAVOLIN_INPUT", kSources + "/walk.txt"}, {"TAVOLIN_SHOTS", film.path()}}, film.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The walk's way through the film, by the ground of each screen: the four frames, the
  // exercise's light grey screen, the frame its giving up branches to, the last frame.
  const int grounds[] = {1, 8, 1, 3, 7, 6, 4};
  for (size_t i = 0; i < std::size(kShots); ++i) {
    const std::string shot = film / (std::string(kShots[i]) + ".png");
    ASSERT_TRUE(fs::exists(shot)) << kShots[i];
    const testsupport::Image image = testsupport::ReadPng(shot);
    for (const auto& [x, y] : {std::pair{10, 20}, {600, 300}})
      EXPECT_EQ(image.At(x, y), testsupport::DefaultEgaColour(grounds[i])) << kShots[i] << " at " << x << "," << y;
  }
  // Reviewed: each screenshot as the guide describes it: the title in yellow with its line, the
  // three shapes and their labels, the sun picture, the menu with the link box and the
  // exercise's marker, "Ещё раз!" and the last frame "Конец", each over the status bar with
  // the frame's name; between them QUZ4's set-up 1 on a screen of its own.
  for (const std::string shot : kShots)
    testsupport::ExpectReferenceShot(film / (shot + ".png"), kSources + "/" + shot + ".png",
                                     (fs::current_path() / (shot + ".png")).string());
}

}  // namespace
