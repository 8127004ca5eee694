// The real tavolin, headless, on a frame of pictures revealed through effects and shown directly,
// and on its map, where the pictures are crossed boxes: its screens compared with reviewed
// pictures (tests/picture_element/program_*.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/picture_element/picture_fixture.h"
#include "tests/support/png_image.h"
#include "tests/support/process.h"
#include "tests/support/reference_picture.h"
#include "tests/support/temp_dir.h"
#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace picture_element_test {
namespace {

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// The frame's pictures, all of the one target, the frame at view scale 1: through the spiral
// at its own scale (whole, its last byte column and row drawn after the effect), enlarged
// through the opening box and through the blinds, reduced without effect, and through the wipe
// from the right cut at the window's left edge.
constexpr const char* kFrame =
    "background 1\n"
    "picture-effect \"TARGET.PCX\" 40 40 1.0 1 5\n"
    "picture-effect \"TARGET.PCX\" 160 40 0.5 2 10\n"
    "picture \"TARGET.PCX\" 320 40 2.0\n"
    "picture-effect \"TARGET.PCX\" 400 120 0.25 0 9\n"
    "picture-effect \"TARGET.PCX\" -24 200 1.0 2 1\n";

TEST(PictureProgram, AFrameOfPicturesThroughEffectsAndItsMapAreTheReviewedOnes) {
  const testsupport::TempDir dir;
  PutPicture(dir / "TARGET.PCX", Target());
  WriteBytes(dir / "PICS.FRM", frameasm::Assemble(kFrame));
  WriteBytes(dir / "FILM.GLB", frameasm::WriteFilm({"PICS.FRM"}));
  testsupport::WriteFile(dir / "walk.txt",
                         "wait 2000\nshot program_frame\n"
                         "key F4\nwait 300\ntype 0.5\nkey Enter\nwait 300\n"  // the map at half the size
                         "key F5\nwait 500\nshot program_map\nkey Esc\nwait 1000\n"
                         "key Alt+X\n");
  const testsupport::ProgramResult r = testsupport::RunProgram(
      {testsupport::BinDir() + "/tavolin", "FILM"},
      {{"TAVOLIN_INPUT", dir / "walk.txt"}, {"TAVOLIN_SHOTS", dir.path()}, {"TAVOLIN_SCRIPT_GRACE_MS", "3000"}},
      dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  for (const std::string name : {"program_frame", "program_map"}) {
    const std::string shot = dir / (name + ".png");
    ASSERT_TRUE(testsupport::FileExists(shot)) << name;
    testsupport::ExpectReferencePicture(testsupport::ReadPng(shot).rgb,
                                        testsupport::SourceDir() + "/tests/picture_element/" + name + ".png",
                                        (std::filesystem::current_path() / (name + ".png")).string());
  }
}

}  // namespace
}  // namespace picture_element_test
