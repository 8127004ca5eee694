// Moving screen images: a captured rectangle moved on the two pages (XOR and masked sprite) or
// stamped along its path with the put mode of its kind, and the sprite mask.

#include "player/elements/screen_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/drawing/drawing_state.h"
#include "tests/player/elements/elements_fixture.h"

namespace {

using namespace player;
using elements_test::Screen;
using elements_test::Pages;

// A solid block of the colour over (x, y)-(x + w - 1, y + h - 1).
std::string Block(int colour, int x, int y, int w, int h) {
  const std::string x2 = std::to_string(x + w - 1), y2 = std::to_string(y + h - 1);
  const std::string x1 = std::to_string(x), y1 = std::to_string(y);
  return "colour " + std::to_string(colour) + "\npolygon " + x1 + " " + y1 + " " + x2 + " " + y1 + " " + x2 + " " + y2 +
         " " + x1 + " " + y2 + "\n";
}

// The pixels of (x, y)-(x + 19, y + 9) that are not of the colour.
int Others(const Screen& s, int x, int y, int colour) {
  int n = 0;
  for (int j = y; j < y + 10; ++j)
    for (int i = x; i < x + 20; ++i) n += s.At(i, j) != colour;
  return n;
}

// The image: a 20 x 10 block of colour 5 at (100, 100).
const std::string kImage = Block(5, 100, 100, 20, 10);
std::string Move(int kind, const std::string& path) {
  return "move-image " + std::to_string(kind) + " 100 100 119 109 " + path + "\n";
}

class ScreenImages : public elements_test::ElementsTest {};

TEST_F(ScreenImages, TheMovingKindsLeaveTheirPlaceBlankAndEachPageShowsItsLatestPoint) {
  struct Case {
    const char* path;
    int page1, page0;  // x of the image on each page
  };
  const Case cases[] = {{"200 100", 200, 200}, {"200 100  300 100", 200, 300}, {"200 100  300 100  400 100", 400, 400}};
  for (int kind : {1, 5})
    for (const Case& c : cases) {
      const Pages p = Shown(kImage + Move(kind, c.path));
      EXPECT_EQ(Others(p.page1, c.page1, 100, 5), 0) << kind << " " << c.path;
      EXPECT_EQ(Others(p.page0, c.page0, 100, 5), 0) << kind << " " << c.path;
      EXPECT_EQ(p.page0.Lit(), 200) << kind << " " << c.path;  // nothing at the source nor before
      EXPECT_EQ(p.page1.Lit(), 200) << kind << " " << c.path;
      EXPECT_EQ(p.visible, ega::kPage0);
    }
}

TEST_F(ScreenImages, TheStampingKindsCombineTheImageAtEveryPointAndKeepTheSource) {
  struct Case {
    int kind, colour;  // over colour 3
  };
  const Case cases[] = {{0, 5}, {2, 3 | 5}, {3, 3 & 5}, {4, 15 & ~5}};
  for (const Case& c : cases) {
    const Pages p = Shown(kImage + Block(3, 200, 100, 20, 10) + Block(3, 300, 100, 20, 10) +
                          Move(c.kind, "200 100  300 100"));
    EXPECT_EQ(Others(p.page0, 100, 100, 5), 0) << c.kind;
    EXPECT_EQ(Others(p.page0, 200, 100, c.colour), 0) << c.kind;
    EXPECT_EQ(Others(p.page0, 300, 100, c.colour), 0) << c.kind;
    EXPECT_EQ(Others(p.page1, 200, 100, 3), 0) << c.kind;  // the copy made before the path
    EXPECT_EQ(p.visible, ega::kPage0);
  }
}

TEST_F(ScreenImages, ColourZeroOfASpriteIsTransparentAndTheBackgroundComesBackBehindIt) {
  // The left half of the image is colour 5, the right half colour 0.
  const std::string halfImage = Block(5, 100, 100, 10, 10);
  const std::string grounds = Block(3, 200, 100, 20, 10) + Block(3, 400, 100, 20, 10);
  const Pages once = Shown(halfImage + grounds + Move(5, "400 100"));
  for (const Screen* s : {&once.page0, &once.page1}) {
    EXPECT_EQ(s->At(405, 105), 5);
    EXPECT_EQ(s->At(415, 105), 3);
    EXPECT_EQ(s->Lit(100, 100, 119, 109), 0);
  }
  const Pages on = Shown(halfImage + grounds + Move(5, "200 100  300 100  400 100"));
  for (const Screen* s : {&on.page0, &on.page1}) {
    EXPECT_EQ(Others(*s, 200, 100, 3), 0);  // the background put back
    EXPECT_EQ(s->Lit(300, 100, 319, 109), 0);
    EXPECT_EQ(s->At(405, 105), 5);
    EXPECT_EQ(s->At(415, 105), 3);
  }
  // Without colour 0 the sprite covers its background.
  const Pages full = Shown(kImage + grounds + Move(5, "400 100"));
  EXPECT_EQ(Others(full.page0, 400, 100, 5), 0);
}

TEST_F(ScreenImages, AKindOutsideTheSixOrAnImageOf64KilobytesMakesNoImage) {
  for (const std::string& record : {Move(6, "200 100"), Move(-1, "200 100"), Move(32767, "200 100"),
                                    std::string("move-image 1 0 0 639 349 200 100\n")}) {
    const Pages p = Shown(kImage + record + "fill-pattern 7\n");
    EXPECT_EQ(Others(p.page0, 100, 100, 5), 0) << record;
    EXPECT_EQ(p.page0.Lit(), 200) << record;
    EXPECT_EQ(p.visible, ega::kPage0);
  }
}

TEST_F(ScreenImages, APathCutShortEndsOnPage0AsAtItsTerminator) {
  for (const char* rest : {"word 200 100\n", "word 200 100 300\n", "word 200\n"}) {
    const Pages p = Shown(kImage + "word -32007 1 100 100 119 109\n" + rest);
    EXPECT_EQ(p.visible, ega::kPage0) << rest;
    RunAnimated(kImage + "word -32007 1 100 100 119 109\n" + rest, true, [&] {
      graph::PutPixel(0, 0, 9);  // the drawing page is page 0 again
      EXPECT_EQ(ega::ReadPixel(pc::M().Shared().ega, ega::kPage0, 0, 0), 9) << rest;
    });
  }
}

TEST_F(ScreenImages, EachPointOfThePathAndItsEndArePaced) {
  struct Case {
    const char* path;
    int paces;
  };
  const auto endsAt = [&](const std::string& path) {
    uint64_t at = 0;
    RunAnimated("delay 100\n" + Move(1, path), true, [&] { at = pc::ToMs(pc::M().Now()); }, true);
    return at;
  };
  const uint64_t start = endsAt("");  // a fresh machine's clock, the record's own pacing
  for (const Case& c : {Case{"200 100", 2}, Case{"200 100  300 100", 2}, Case{"200 100  300 100  400 100", 4}}) {
    const uint64_t took = endsAt(c.path) - start;
    EXPECT_GE(took, uint64_t(c.paces * 100)) << c.path;
    EXPECT_LT(took, uint64_t(c.paces * 100 + 50)) << c.path;
  }
}

// An image of one row: the header (width - 1, height - 1 = 0), then the four planes' bytes.
std::vector<uint8_t> OneRowImage(int width, const std::vector<uint8_t>& planes) {
  std::vector<uint8_t> image(4 + planes.size());
  image[0] = uint8_t(width - 1);
  std::copy(planes.begin(), planes.end(), image.begin() + 4);
  return image;
}

TEST(SpriteMask, AllOnesInTheFourPlanesWhereTheImageHasColour0) {
  // Widths 16 and 9 both take two bytes a plane row; the header stays.
  for (int width : {16, 9}) {
    std::vector<uint8_t> image = OneRowImage(width, {0x80, 0x01, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80});
    ComputeSpriteMask(image.data(), image.size());
    EXPECT_EQ(image, OneRowImage(width, {0x3F, 0x7E, 0x3F, 0x7E, 0x3F, 0x7E, 0x3F, 0x7E})) << width;
  }
  // A header larger than the buffer masks only the rows the buffer holds.
  std::vector<uint8_t> image = {15, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ComputeSpriteMask(image.data(), image.size());
  EXPECT_EQ(image, (std::vector<uint8_t>{15, 0, 99, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

}  // namespace
