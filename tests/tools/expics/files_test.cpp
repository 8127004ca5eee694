// The picture files: every name the exercise programs open is made, in the format the picture
// kit reads, decoded alike by an independent reader; the badge leaves uncovered what the child
// works with; the tool writes the same files again and refuses a bad command line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "tests/support/netpbm.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/expics/pieces_setups.h"
#include "tools/pcx/pcx_writer.h"

namespace {

using namespace expics_test;
namespace fs = std::filesystem;

struct Expected {
  std::string name;
  int maxWidth, maxHeight;  // the room the exercise shows it in
};

// The badge, success and failure pictures go where each exercise says; the word exercise's
// pictures above its construction field (from (350, 26) and (450, 26) up to y 99).
std::vector<Expected> ExpectedPictures() {
  std::vector<Expected> all{{"pm.pcx", 120, 40},   {"okey.pcx", 120, 40},  {"nokey.pcx", 120, 40},
                            {"g.pcx", 640, 350},   {"b1.pcx", 640, 350},   {"b2.pcx", 640, 350},
                            {"gnom6.pcx", 290, 74}, {"mag3.pcx", 190, 74}, {"c1.pcx", 640, 350},
                            {"c2.pcx", 640, 350},  {"c3.pcx", 640, 350}};
  for (int k = 1; k <= 23; ++k) all.push_back({"k" + std::to_string(k) + ".pcx", 640, 350});
  return all;
}

// The picture as netpbm's reader sees it, in the standard colours.
Picture DecodeWithPcxtoppm(const std::string& path) {
  const testsupport::Image read = testsupport::ReadWithPcxtoppm(path);
  Picture p{read.width, read.height, {}};
  const std::vector<picture::Rgb> palette = pcx::StandardPalette();
  std::map<int, uint8_t> indexOf;
  for (int y = 0; y < read.height; ++y)
    for (int x = 0; x < read.width; ++x) {
      const testsupport::Rgb c = read.At(x, y);
      const auto [at, added] = indexOf.try_emplace(c.r << 16 | c.g << 8 | c.b);
      if (added) at->second = uint8_t(picture::NearestColour(picture::Rgb{c.r, c.g, c.b}, palette));
      p.pixels.push_back(at->second);
    }
  return p;
}

TEST(PictureFiles, EveryNameTheExercisesOpenIsMadeAndDecodes) {
  for (const Expected& e : ExpectedPictures()) {
    SCOPED_TRACE(e.name);
    const std::vector<uint8_t> bytes = picture_test::ReadFile(PicturePath(e.name));
    ASSERT_GT(bytes.size(), 128u);
    EXPECT_EQ(bytes[1], 5);   // version
    EXPECT_EQ(bytes[3], 1);   // bits a pixel
    EXPECT_EQ(bytes[65], 4);  // planes
    const Picture p = Load(e.name);
    EXPECT_GT(p.width, 0);
    EXPECT_LE(p.width, e.maxWidth);
    EXPECT_LE(p.height, e.maxHeight);
    if (e.maxWidth == 640) {
      EXPECT_EQ(p.width, 640);
      EXPECT_EQ(p.height, 350);
    }
    const Picture other = DecodeWithPcxtoppm(PicturePath(e.name));
    EXPECT_EQ(other.width, p.width);
    EXPECT_EQ(other.height, p.height);
    EXPECT_TRUE(other.pixels == p.pixels);
  }
}

// The exercises that call SetBkColor(7) show colour 0 light grey, and a piece or tile moved with
// XOR shows its own colours only over colour 0: their pictures' light grey is colour 0 (black in
// the file), never colour 7, and what looks dark is dark grey; the badges, shown in every
// exercise, have neither.
TEST(PictureFiles, PicturesOfTheLightGreyExercisesHaveTheirLightGreyAsColour0) {
  struct Case {
    std::string name;
    bool onBackground;  // a drawing on the background, not a badge
  };
  std::vector<Case> cases{{"pm.pcx", false}, {"okey.pcx", false}, {"nokey.pcx", false}, {"gnom6.pcx", true},
                          {"mag3.pcx", true}, {"c1.pcx", true},     {"c2.pcx", true},     {"c3.pcx", true}};
  for (int k = 1; k <= 23; ++k) cases.push_back({"k" + std::to_string(k) + ".pcx", true});
  for (const Case& c : cases) {
    const Picture p = Load(c.name);
    EXPECT_EQ(std::count(p.pixels.begin(), p.pixels.end(), kLightGrey), 0) << c.name;
    const auto background = std::count(p.pixels.begin(), p.pixels.end(), kBackground);
    if (c.onBackground)
      EXPECT_GT(background, p.width * p.height / 4) << c.name;
    else
      EXPECT_EQ(background, 0) << c.name << ": black would show light grey";
  }
}

TEST(PictureFiles, TheResultPicturesCoverTheBadge) {
  const Picture badge = Load("pm.pcx");
  for (const char* name : {"okey.pcx", "nokey.pcx"}) {
    const Picture p = Load(name);
    EXPECT_EQ(p.width, badge.width) << name;
    EXPECT_EQ(p.height, badge.height) << name;
  }
}

// What must stay in sight while the badge is shown at a place.
struct BadgeCase {
  std::string where;
  Point corner;
  std::vector<Rect> keepClear;
};

Rect Around(Point p, int r) { return {p.x - r, p.y - r, 2 * r + 1, 2 * r + 1}; }

std::vector<BadgeCase> BadgeCases() {
  std::vector<BadgeCase> cases{
      // The colouring exercise: its drawing's test points and the palette.
      {"colouring g", {0, 150}, {Around({320, 320}, 8), Around({340, 240}, 8), {395, 24, 206, 68}}},
      {"colouring b", {0, 280}, {Around({185, 163}, 8), Around({206, 271}, 8), Around({218, 283}, 8), {395, 24, 206, 68}}},
      // The word exercise: the tiles, the arrow and its text, the picture, the field.
      {"word", {0, 10}, {{50, 100, 167, 97}, {103, 72, 155, 28}, {350, 26, 120, 70}, {300, 100, 340, 221}}},
      // The dots exercise: the segments and the leftmost dots.
      {"dots", {5, 280}, {{20, 15, 84, 214}, Around({148, 137}, 10), Around({164, 242}, 10), Around({202, 299}, 10)}},
  };
  // The pieces exercise: every piece's start and every place the check accepts.
  for (const SetupCase& s : SetupCases()) {
    BadgeCase c{PictureOf(s), s.badge, {}};
    for (Point start : s.starts) c.keepClear.push_back({start.x, start.y, s.w, s.h});
    for (const CornerRange& t : s.targets)
      c.keepClear.push_back({(t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2, s.w, s.h});
    cases.push_back(c);
  }
  return cases;
}

TEST(PictureFiles, TheBadgeCoversNothingTheChildWorksWith) {
  const Picture badge = Load("pm.pcx");
  for (const BadgeCase& c : BadgeCases()) {
    const Rect shown{c.corner.x, c.corner.y, badge.width, badge.height};
    EXPECT_LE(shown.Right(), 639) << c.where;
    EXPECT_LE(shown.Bottom(), 349) << c.where;
    for (const Rect& r : c.keepClear) EXPECT_FALSE(Overlap(shown, r)) << c.where << ": " << r.x << "," << r.y;
  }
}

TEST(PictureFiles, TheToolWritesTheSamePicturesAgain) {
  testsupport::TempDir tmp;
  const testsupport::ProgramResult r = testsupport::RunTool("expics", {tmp.path()}, tmp.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const Expected& e : ExpectedPictures())
    EXPECT_EQ(picture_test::ReadFile(tmp / e.name), picture_test::ReadFile(PicturePath(e.name))) << e.name;
}

TEST(PictureFiles, TheToolRefusesABadCommandLine) {
  testsupport::TempDir tmp;
  const testsupport::ProgramResult none = testsupport::RunTool("expics", {}, tmp.path());
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.err.find("usage"), std::string::npos);
  const testsupport::ProgramResult missing = testsupport::RunTool("expics", {tmp / "no-such-folder"}, tmp.path());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("cannot write"), std::string::npos);
  EXPECT_FALSE(fs::exists(tmp / "no-such-folder"));
}

}  // namespace
