// The end state of a frame of animations (a figure turned and moved, a morph, a sprite, a moved
// and a stamped image) against the reviewed picture animations.png
// (TAVOLIN_UPDATE_REFERENCES=1 writes it anew).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/shot.h"
#include "tests/player/elements/elements_fixture.h"
#include "tests/support/process.h"
#include "tests/support/reference_picture.h"

namespace {

class Picture : public elements_test::ElementsTest {};

TEST_F(Picture, AFrameOfAnimationsEndsAsTheReviewedPicture) {
  const std::string source = testsupport::SourceDir() + "/tests/player/elements/";
  std::vector<uint8_t> rgb;
  RunAnimated(testsupport::ReadFile(source + "animations.txt"), true, [&] {
    EXPECT_EQ(ega::VisiblePageOffset(pc::M().Shared().ega), ega::kPage0);
    rgb = host::RenderRgb(pc::M().Shared(), {});
  });
  // Reviewed: the cube that followed the animation at its own corners in the animated cube's
  // cyan, the triangle become the yellow star, the sprite at the path's end over the stripes
  // with the ground showing through its ring, the XOR block at its last point with its first
  // place blank, and the red block stamped at its place and at each point of its path.
  testsupport::ExpectReferencePicture(rgb, source + "animations.png", "animations.png");
}

}  // namespace
