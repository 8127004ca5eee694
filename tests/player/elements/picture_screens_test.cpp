// Pictures of the screen compared with reviewed reference PNGs (tests/player/elements/*.png):
// a frame of pictures at their own scale, enlarged, reduced, cut at the window's edges and
// revealed through effects, and a picture half-way through a spiral. A picture that differs is
// written beside the test binary to be looked at; TAVOLIN_UPDATE_REFERENCES=1 writes it over the
// reference instead.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/shot.h"
#include "platform/pc/machine.h"
#include "player/elements/picture_element.h"
#include "tests/player/elements/picture_fixture.h"
#include "tests/support/copy_watcher.h"
#include "tests/support/process.h"
#include "tests/support/reference_picture.h"

namespace picture_element_test {
namespace {

const std::filesystem::path kStartFolder = std::filesystem::current_path();

void ExpectPicture(const std::vector<uint8_t>& rgb, const std::string& name) {
  testsupport::ExpectReferencePicture(rgb, testsupport::SourceDir() + "/tests/player/elements/" + name + ".png",
                                      (kStartFolder / (name + ".png")).string());
}

TEST_F(PictureElementTest, AFrameOfPicturesIsTheReviewedOne) {
  PutPicture("target.pcx", Target());
  std::vector<uint8_t> rgb;
  RunShow([&] {
    const struct {
      int16_t x, y;
      double scale;
      int16_t effect, variant;
    } pictures[] = {
        {40, 40, 1.0, 0, 0},       // pixel for pixel
        {140, 40, 0.5, 0, 0},      // twice the size
        {300, 40, 2.0, 0, 0},      // half the size
        {-20, -10, 1.0, 0, 0},     // cut at the window's left and top edges
        {560, 270, 0.5, 0, 0},     // enlarged and cut at the right and bottom edges
        {403, 150, 1.0, 5, 1},     // through the spiral from inside a byte: whole, nothing beside it
        {100, 200, 0.4, 10, 2},    // enlarged through the opening box, drawn again afterwards
        {380, 260, 1.0, 3, 0},     // through the dissolve
    };
    for (const auto& p : pictures) player::ShowPicture(Picture("TARGET.PCX", p.x, p.y, p.scale, p.effect, p.variant));
    rgb = host::RenderRgb(pc::M().Shared(), {});
  });
  // Reviewed: the target (rings round a white cross in a yellow frame) whole at each place and
  // size of the list, cut cleanly at the window's edges, and nothing beside any of them.
  ExpectPicture(rgb, "frame_of_pictures");
}

TEST_F(PictureElementTest, APictureHalfWayThroughASpiralIsTheReviewedOne) {
  PutPicture("target.pcx", Target());
  std::unique_ptr<effects_test::CopyWatcher> watcher;  // outlives the program's machine
  std::vector<uint8_t> rgb;
  RunShow([&] {
    watcher = std::make_unique<effects_test::CopyWatcher>(pc::M());
    watcher->afterCopy = [&] {
      if (watcher->copies.size() == 150) rgb = host::RenderRgb(pc::M().Shared(), {});
    };
    player::ShowPicture(Picture("TARGET.PCX", 200, 100, 0.25, 5, 2));
  });
  ASSERT_FALSE(rgb.empty());
  // Reviewed: after 150 of the spiral's copies the enlarged target's outer ring stands
  // whole and the next is begun along the top, the middle still the white background.
  ExpectPicture(rgb, "spiral_half_way");
}

}  // namespace
}  // namespace picture_element_test
