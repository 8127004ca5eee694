// Pictures of the screen compared with reviewed reference PNGs (tests/picture_element/*.png):
// a frame of pictures at their own scale, enlarged, reduced, cut at the window's edges and
// revealed through effects, and a picture half-way through a spiral. A picture that differs is
// written beside the test binary to be looked at; TAVOLIN_UPDATE_REFERENCES=1 writes it over the
// reference instead.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/shot.h"
#include "platform/pc/machine.h"
#include "player/elements/picture_element.h"
#include "tests/effects/copy_watcher.h"
#include "tests/picture_element/picture_fixture.h"
#include "tests/support/png_image.h"
#include "tests/support/process.h"

namespace picture_element_test {
namespace {

const std::filesystem::path kStartFolder = std::filesystem::current_path();

void ExpectPicture(const std::vector<uint8_t>& rgb, const std::string& name) {
  const std::string reference = testsupport::SourceDir() + "/tests/picture_element/" + name + ".png";
  const std::string drawn = (kStartFolder / (name + ".png")).string();
  std::string error;
  if (std::getenv("TAVOLIN_UPDATE_REFERENCES")) {
    ASSERT_TRUE(host::WritePng(reference, rgb, 640, 350, error)) << error;
  }
  if (!testsupport::FileExists(reference)) {
    host::WritePng(drawn, rgb, 640, 350, error);
    FAIL() << "no reference " << reference << "; the picture is in " << drawn;
  }
  if (testsupport::ReadPng(reference).rgb != rgb) {
    host::WritePng(drawn, rgb, 640, 350, error);
    FAIL() << "the picture differs from " << reference << "; it is in " << drawn;
  }
}

// A target of 64 x 48 pixels: rings around its centre in colours 1..14, a white cross through
// the centre and a yellow border, so that every cut and every resampling shows.
pcx::Image Target() {
  pcx::Image image;
  image.width = 64;
  image.height = 48;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const double d = std::hypot(x - 31.5, y - 23.5);
      uint8_t colour = uint8_t(1 + int(d / 3) % 14);
      if (x == 31 || y == 23) colour = 15;
      if (x == 0 || y == 0 || x == 63 || y == 47) colour = 14;
      image.pixels.push_back(colour);
    }
  return image;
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
        {403, 150, 1.0, 5, 1},     // through the spiral: whole bytes of the hidden page only
        {100, 200, 0.4, 10, 2},    // enlarged through the opening box, drawn again afterwards
        {380, 260, 1.0, 3, 0},     // through the dissolve
    };
    for (const auto& p : pictures) player::ShowPicture(Picture("TARGET.PCX", p.x, p.y, p.scale, p.effect, p.variant));
    rgb = host::RenderRgb(pc::M().Shared(), {});
  });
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
  ExpectPicture(rgb, "spiral_half_way");
}

}  // namespace
}  // namespace picture_element_test
