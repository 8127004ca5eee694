// The worked example of docs/authoring.md: its sources (docs/authoring/) stand in the guide word
// for word, and the film they make, built with frameasm and the guide's picture command and
// played headless by the guide's walk, shows the guide's screenshots.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_image.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramResult;
using testsupport::TempDir;

const std::string kSources = testsupport::SourceDir() + "/docs/authoring";
// Each base name serves twice: "title" is the source title.txt, and in capitals the built frame
// TITLE.FRM.
const char* const kFrames[] = {"title", "shapes", "picture", "menu", "right", "again", "end"};
// With .png added, a name must occur in the guide, among the shots the walk leaves in the film's
// folder, and as a reference beside the sources.
const char* const kShots[] = {"authoring-1-title",    "authoring-2-shapes", "authoring-3-picture", "authoring-4-menu",
                              "authoring-5-exercise", "authoring-6-again",  "authoring-7-end"};

// A newline at the end of the text adds no empty entry, but a blank line in the middle stays as
// one.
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
    // An empty string is found in any text, so an empty source would pass the search below
    // unnoticed.
    ASSERT_FALSE(text.empty()) << file;
    // The match is byte for byte over the whole file, its line breaks included, so indenting a
    // quoted source in the guide breaks it.
    EXPECT_NE(guide.find(text), std::string::npos) << file << " is not in the guide as it stands";
  }
  for (const char* shot : kShots) EXPECT_NE(guide.find(std::string(shot) + ".png"), std::string::npos) << shot;
}

TEST(Authoring, TheGuidesFilmShowsItsScreenshots) {
  TempDir film;
  const std::string fonts = testsupport::ToolsDir() + "/../fonts", pictures = testsupport::ToolsDir() + "/../pictures";
  for (const char* frame : kFrames) {
    std::string name = frame;
    // The cast matters because std::toupper is undefined for negative values other than EOF, which
    // a plain char can hold.
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    const ProgramResult r = testsupport::RunProgram(
        {testsupport::ToolsDir() + "/frameasm", "--fonts", fonts, kSources + "/" + frame + ".txt", film / (name + ".FRM")},
        {}, film.path());
    ASSERT_EQ(r.exitCode, 0) << frame << r.err;
  }
  std::vector<std::string> list{testsupport::ToolsDir() + "/frameasm", "--film", film / "LESSON.GLB"};
  // Each line becomes one argument, in the order of film.txt.
  for (const std::string& name : Lines(testsupport::ReadFile(kSources + "/film.txt"))) list.push_back(name);
  ASSERT_EQ(testsupport::RunProgram(list, {}, film.path()).exitCode, 0);
  const ProgramResult sun = testsupport::RunProgram({"/bin/bash", kSources + "/sun.sh"}, {}, film.path());
  ASSERT_EQ(sun.exitCode, 0) << sun.err;
  // Without an overwrite option copy_file throws if the target exists, so sun.sh must not make a
  // file of this name.
  fs::copy_file(fonts + "/trip.chr", film / "trip.chr");
  for (const char* picture : {"k1.pcx", "pm.pcx", "okey.pcx", "nokey.pcx"})
    fs::copy_file(pictures + "/" + picture, film / picture);

  const ProgramResult r = testsupport::RunProgram(
      {testsupport::BinDir() + "/tavolin", "LESSON.GLB"},
      {{"TAVOLIN_INPUT", kSources + "/walk.txt"}, {"TAVOLIN_SHOTS", film.path()}}, film.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  for (const char* shot : kShots) {
    const std::string made = film / (std::string(shot) + ".png"), reference = kSources + "/" + shot + ".png";
    ASSERT_TRUE(fs::exists(made)) << shot;
    // The variable counts as set even when empty; the reference is then replaced before the
    // comparison, which compares the shot with its own copy.
    if (std::getenv("TAVOLIN_UPDATE_REFERENCES")) fs::copy_file(made, reference, fs::copy_options::overwrite_existing);
    // Decoded pixels are compared, not file bytes, so a different PNG compression does not matter;
    // a reference that does not exist counts as a difference.
    const bool same = fs::exists(reference) && testsupport::ReadPng(made).rgb == testsupport::ReadPng(reference).rgb;
    if (!same) {
      // ADD_FAILURE lets the loop go on, so one run collects every differing shot.
      fs::copy_file(made, fs::current_path() / (std::string(shot) + ".png"), fs::copy_options::overwrite_existing);
      ADD_FAILURE() << shot << " differs from " << reference << "; the shot is beside the test binary";
    }
  }
}

}  // namespace
