// What the window shows where, without a window: the picture's place and the pointer on it, the
// title, and the screenshots its key writes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/host/picture_place.h"
#include "platform/host/shot.h"
#include "platform/host/window_title.h"

namespace {

using host::Place;

bool operator==(const Place& a, const Place& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(PicturePlace, FittedOrInWholeNumbersBetweenBars) {
  const struct {
    int width, height;
    pc::Scale scale;
    Place place;
  } cases[] = {
      {1280, 960, pc::Scale::Fit, {0, 0, 1280, 960}},
      {1920, 1080, pc::Scale::Fit, {240, 0, 1440, 1080}},  // bars left and right
      {1280, 1200, pc::Scale::Fit, {0, 120, 1280, 960}},   // above and below
      {1400, 800, pc::Scale::Fit, {167, 0, 1066, 799}},
      // Whole numbers near 4:3: 2 x 3 and 3 x 4 pixels for each EGA pixel.
      {1920, 1080, pc::Scale::Integer, {320, 15, 1280, 1050}},
      {2560, 1440, pc::Scale::Integer, {320, 20, 1920, 1400}},
      // None of those fits: the same factor both ways.
      {1280, 960, pc::Scale::Integer, {0, 130, 1280, 700}},
      {640, 480, pc::Scale::Integer, {0, 65, 640, 350}},
      // Smaller than the picture itself: fitted all the same.
      {600, 400, pc::Scale::Integer, {33, 0, 533, 399}},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(host::PicturePlace(c.width, c.height, c.scale) == c.place)
        << c.width << "x" << c.height << (c.scale == pc::Scale::Integer ? " integer" : " fit");
}

TEST(PicturePlace, ThePointerLandsOnTheScreenPixelUnderIt) {
  const Place place{320, 15, 1280, 1050};  // 2 x 3 output pixels each
  const struct {
    int x, y;
    int16_t screenX, screenY;
  } cases[] = {
      {320, 15, 0, 0},        {321, 17, 0, 0},       {322, 18, 1, 1},
      {1599, 1064, 639, 349}, {0, 0, 0, 0},          {1919, 1079, 639, 349},  // on the bars: held in
  };
  for (const auto& c : cases)
    EXPECT_EQ(host::ScreenPixelAt(place, c.x, c.y), std::make_pair(c.screenX, c.screenY)) << c.x << "," << c.y;
}

struct Machine {
  std::unique_ptr<pc::SharedBlock> s = std::make_unique<pc::SharedBlock>();
  Machine() { std::memset(static_cast<void*>(s.get()), 0, sizeof(pc::SharedBlock)); }
  void Program(int slot, int parent, const char* caption) {
    s->programs[slot].used = 1;
    s->programs[slot].parent = uint8_t(parent);
    std::strncpy(s->programs[slot].caption, caption, sizeof s->programs[slot].caption);
  }
};

TEST(WindowTitle, NamesTheProgramsFromTheFirstToTheForeground) {
  Machine m;
  m.s->foreground = 1;
  EXPECT_EQ(host::WindowTitle(*m.s), "Tavolin");  // nothing on the machine yet
  m.Program(1, 0, "TAVOLIN DEMO.GLB");
  EXPECT_EQ(host::WindowTitle(*m.s), "Tavolin - TAVOLIN DEMO.GLB");
  m.Program(2, 1, "COMMAND /C QUZ4");
  m.Program(3, 2, "QUZ4 3");
  m.s->foreground = 3;
  EXPECT_EQ(host::WindowTitle(*m.s), "Tavolin - TAVOLIN DEMO.GLB > COMMAND /C QUZ4 > QUZ4 3");
  // What another program left in the shared block is read within bounds: a caption without its
  // end, a program that names itself as its parent.
  std::memset(m.s->programs[3].caption, 'x', sizeof m.s->programs[3].caption);
  m.Program(1, 1, "TAVOLIN");
  EXPECT_EQ(host::WindowTitle(*m.s),
            "Tavolin - TAVOLIN > COMMAND /C QUZ4 > " + std::string(sizeof m.s->programs[3].caption, 'x'));
}

TEST(Screenshots, TheWindowsKeyWritesTheNextFreeNumberAndReplacesNothing) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "numbered_shots";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "tavolin-001.png") << "keep";
  std::ofstream(dir / "target") << "keep";
  std::filesystem::create_symlink(dir / "target", dir / "tavolin-002.png");
  Machine m;
  std::string error;
  EXPECT_EQ(host::WriteNumberedShot(*m.s, dir.string(), "tavolin", error), (dir / "tavolin-003.png").string()) << error;
  EXPECT_EQ(host::WriteNumberedShot(*m.s, dir.string(), "tavolin", error), (dir / "tavolin-004.png").string()) << error;
  for (const char* kept : {"tavolin-001.png", "target"}) {
    std::ifstream in(dir / kept);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "keep") << kept;
  }
  EXPECT_EQ(std::filesystem::file_size(dir / "tavolin-003.png"), std::filesystem::file_size(dir / "tavolin-004.png"));
  EXPECT_FALSE(host::WriteNumberedShot(*m.s, (dir / "absent").string(), "tavolin", error));
  EXPECT_NE(error.find("absent/tavolin-001.png"), std::string::npos) << error;
}

}  // namespace
