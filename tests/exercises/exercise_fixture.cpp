/*
 * Builds input scripts as text, runs an exercise program or its probe on them in a folder of
 * picture copies, and reads back what the run left. A test chains Script calls, passes the text to
 * a run, then compares the folder's screenshots and tone log with what it expects. Expected pixels
 * are decoded from PICTURES_DIR itself, so a test may alter its folder's copies without shifting
 * the expectation.
 */
#include "tests/exercises/exercise_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/picture_test_support.h"

namespace quz123_test {
namespace {

constexpr uint8_t kLightGrey = 7;

const char* ProgramName(Program program) {
  switch (program) {
    case Program::kColouring: return "quz1";
    case Program::kWord: return "quz2";
    case Program::kDots: return "quz3";
  }
  return "";
}

}  // namespace

ExerciseDir::ExerciseDir() {
  // Only plain files may lie in PICTURES_DIR: copy_file throws on a subdirectory.
  for (const auto& entry : std::filesystem::directory_iterator(PICTURES_DIR))
    std::filesystem::copy_file(entry.path(), std::filesystem::path(path()) / entry.path().filename());
}

Outcome RunExercise(Program program, const testsupport::TempDir& dir, const std::vector<std::string>& parameters,
                    const std::string& script, std::map<std::string, std::string> env) {
  return testsupport::RunExerciseProgram(testsupport::BinDir() + "/" + ProgramName(program), dir, parameters, script,
                                         std::move(env));
}

Outcome RunProbe(Program program, const testsupport::TempDir& dir, const std::vector<std::string>& parameters,
                 const std::string& script, std::map<std::string, std::string> env) {
  // The probe is the executable here, so the program goes as a bare name, not as a path under
  // BinDir().
  return testsupport::RunExerciseProbe(EXERCISE_PROBE, ProgramName(program), dir, parameters, script, std::move(env));
}

Script& Script::Line(const std::string& line) {
  text_ += line + "\n";
  return *this;
}

Script& Script::Wait(int ms) { return Line("wait " + std::to_string(ms)); }

Script& Script::Move(int x, int y) { return Line("move " + std::to_string(x) + " " + std::to_string(y)); }

Script& Script::Click(const char* button, int x, int y, int holdMs) {
  return Move(x, y).Wait(30).Press(button).Wait(holdMs).Release(button).Wait();
}

Script& Script::PressBoth(const char* first) {
  // Any first button other than "left" is followed by "left".
  return Press(first).Wait(30).Press(std::string(first) == "left" ? "right" : "left").Wait();
}

Script& Script::ReleaseBoth() { return Release("left").Release("right").Wait(); }

std::string TonesHeard(const testsupport::TempDir& dir) {
  std::string tones;
  const std::string log = testsupport::ReadFile(dir / "sound.log");
  for (size_t at = 0; at < log.size();) {
    const size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
    // Cuts through the first space, so "120 1000 300" becomes "1000 300"; the newline stays, as
    // kBeep expects.
    tones += line.substr(line.find(' ') + 1);
    at = end == std::string::npos ? log.size() : end + 1;
  }
  return tones;
}

testsupport::Rgb Shown(int v, bool lightGreyBackground) {
  return testsupport::DefaultEgaColour(lightGreyBackground && v == 0 ? kLightGrey : v);
}

int Count(const testsupport::Image& shot, int x1, int y1, int x2, int y2, testsupport::Rgb colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += shot.At(x, y) == colour;
  return n;
}

Picture LoadPicture(const std::string& name) {
  const picture_test::Decoded d = picture_test::Decode(picture_test::ReadFile(std::string(PICTURES_DIR) + "/" + name));
  // A failed decode marks the test failed but does not stop it; the caller still gets a Picture.
  EXPECT_EQ(d.result, 0) << name;
  return {int(d.width), int(d.height), d.pixels};
}

int PictureMismatches(const testsupport::Image& shot, const std::string& picture, int x, int y,
                      bool lightGreyBackground, Region region) {
  const Picture p = LoadPicture(picture);
  int mismatches = 0;
  for (int py = 0; py < p.height; ++py)
    for (int px = 0; px < p.width; ++px) {
      const int sx = x + px, sy = y + py;
      // Region bounds are screen coordinates, not picture ones: at x = 5, picture column 0 is
      // tested as 5.
      if (sx < region.x1 || sx > region.x2 || sy < region.y1 || sy > region.y2) continue;
      // Pixels beyond the shot are skipped, not counted, so a picture lying wholly outside gives 0
      // mismatches.
      if (sx >= shot.width || sy >= shot.height) continue;
      mismatches += shot.At(sx, sy) != Shown(p.At(px, py), lightGreyBackground);
    }
  return mismatches;
}

}  // namespace quz123_test
