// The real tavolin, headless, on a frame of pictures revealed through effects and shown directly,
// and on its map, where the pictures are crossed boxes: its screens compared with reviewed
// pictures (tests/player/elements/program_*.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/player/elements/picture_fixture.h"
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
  const testsupport::ProgramResult r =
      testsupport::RunScripted({testsupport::BinDir() + "/tavolin", "FILM"}, dir.path(),
                               "wait 2000\nshot program_frame\n"
                               "key F4\nwait 300\ntype 0.5\nkey Enter\nwait 300\n"  // the map at half the size
                               "key F5\nwait 500\nshot program_map\nkey Esc\nwait 1000\n"
                               "key Alt+X\n",
                               {{"TAVOLIN_SCRIPT_GRACE_MS", "3000"}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Each picture, or in the map each crossed box, fills its rectangle: the corners in its colour,
  // the blue background just outside. The fourth picture is cut at the window's right edge and
  // the fifth at its left, where the map shows their whole boxes.
  struct Box {
    int x1, y1, x2, y2;
  };
  const auto expectBoxes = [&](const std::string& shot, int colour, std::initializer_list<Box> boxes) {
    SCOPED_TRACE(shot);
    const testsupport::Image image = testsupport::ReadPng(dir / (shot + ".png"));
    const testsupport::Rgb inside = testsupport::DefaultEgaColour(colour), blue = testsupport::DefaultEgaColour(1);
    for (const Box& b : boxes) {
      SCOPED_TRACE(testing::Message() << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")");
      for (const auto& [x, y] : {std::pair{b.x1, b.y1}, {b.x2, b.y1}, {b.x1, b.y2}, {b.x2, b.y2}})
        EXPECT_EQ(image.At(x, y), inside) << x << "," << y;
      EXPECT_EQ(image.At(b.x1 - 1, b.y1), blue);
      EXPECT_EQ(image.At(b.x1, b.y1 - 1), blue);
      EXPECT_EQ(image.At(b.x2, b.y2 + 1), blue);
      if (b.x2 < 639) {
        EXPECT_EQ(image.At(b.x2 + 1, b.y2), blue);
      }
    }
  };
  expectBoxes("program_frame", 14,
              {{40, 40, 103, 87}, {160, 40, 286, 134}, {320, 40, 352, 64}, {400, 120, 639, 308}, {1, 200, 39, 247}});
  expectBoxes("program_map", 12,
              {{161, 88, 480, 252},  // the frame window
               {180, 108, 212, 132}, {240, 108, 303, 155}, {320, 108, 336, 120}, {360, 148, 486, 242},
               {148, 188, 180, 212}});
  // Reviewed: program_frame, on the blue frame, the target whole through the spiral, enlarged
  // through the box and the blinds, reduced, and cut at the left edge after the wipe, the status
  // bar below; program_map, at half the size, the frame window's outline and each picture a box
  // crossed corner to corner, in light red.
  for (const std::string name : {"program_frame", "program_map"})
    testsupport::ExpectReferenceShot(dir / (name + ".png"),
                                     testsupport::SourceDir() + "/tests/player/elements/" + name + ".png",
                                     (std::filesystem::current_path() / (name + ".png")).string());
}

}  // namespace
}  // namespace picture_element_test
