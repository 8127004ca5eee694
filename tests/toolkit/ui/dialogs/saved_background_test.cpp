// Saved backgrounds on the heap and in planar files: the screen comes back byte for byte, also
// for rectangles that reach beyond the screen, and nothing is left behind.

#include "toolkit/ui/dialogs/saved_background.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/graph/graph.h"
#include "platform/rtl/heap.h"
#include "platform/textkit/file_names.h"
#include "tests/support/ui_fixture.h"

namespace {

using namespace toolkit;
using input_test::VisiblePlanes;

struct Backgrounds : ui_test::UiTest {
  // The saved name is cut to its last part and looked up in the host folder of the fixture, which
  // is where planar files are expected to land.
  bool HostFileExists(const std::string& dosName) const {
    return std::filesystem::exists(Folder() / textkit::JustFilename(dosName));
  }
};

TEST_F(Backgrounds, TheScreenComesBackByteForByteFromTheHeapAndFromAFile) {
  // ClipX and ClipY count what is cut off at the left and the top: x1 = -15 gives 15, y1 = -20
  // gives 20. What reaches past the right or bottom edge, as 654 and 700 do, leaves them 0.
  const struct {
    int16_t x1, y1, x2, y2;
    int16_t clipX, clipY;
  } rects[] = {
      {50, 60, 250, 160, 0, 0},    // inside
      {3, 3, 20, 9, 0, 0},         // parts of three bytes a row
      {-15, 100, 654, 150, 15, 0},  // wider than the screen, as a long error message
      {600, -20, 700, 10, 0, 20},   // beyond the top right corner
      {0, 0, 639, 349, 0, 0},      // the whole screen: too large for one image
  };
  for (const bool inFile : {false, true})
    for (const auto& r : rects) {
      SCOPED_TRACE(testing::Message() << (inFile ? "file " : "heap ") << r.x1 << "," << r.y1);
      EXPECT_EQ(RunUi([&] {
                  // The heap is used up before the free memory is measured below, so the last
                  // check of the body compares like with like in both passes.
                  if (inFile) ui_test::ExhaustHeap(100);
                  input_test::FillPlanesWithNoise(7);
                  const ui_test::Planes before = VisiblePlanes();
                  const uint32_t free = rtl::MemAvail();
                  SavedBackground saved;
                  ASSERT_TRUE(BackgroundSave(r.x1, r.y1, r.x2, r.y2, saved));
                  EXPECT_EQ(saved.ClipX, r.clipX);
                  EXPECT_EQ(saved.ClipY, r.clipY);
                  // Both sides must span the screen. The rectangle from -15 to 654 is 669 across
                  // but only 50 down, so it still fits one heap image.
                  const bool whole = r.x2 - r.x1 >= 639 && r.y2 - r.y1 >= 349;
                  EXPECT_EQ(!saved.FileName.empty(), inFile || whole);
                  EXPECT_EQ(saved.Image != 0, !inFile && !whole);
                  if (!saved.FileName.empty()) {
                    EXPECT_TRUE(HostFileExists(saved.FileName));
                  }
                  // The restore empties saved.FileName, so the name is copied first to check
                  // afterwards that the file is gone.
                  const std::string file = saved.FileName;
                  graph::SetFillStyle(graph::kSolidFill, 13);
                  graph::Bar(r.x1, r.y1, r.x2, r.y2);
                  // The corner passed is the unclipped one given to BackgroundSave, negative
                  // values included; the record carries the clipping.
                  BackgroundRestore(r.x1, r.y1, saved);
                  EXPECT_EQ(VisiblePlanes(), before);
                  EXPECT_EQ(saved.Image, 0u);
                  EXPECT_TRUE(saved.FileName.empty());
                  if (!file.empty()) {
                    EXPECT_FALSE(HostFileExists(file));
                  }
                  EXPECT_EQ(rtl::MemAvail(), free);
                }),
                0);
    }
}

TEST_F(Backgrounds, NothingHeldMeansNothingRestoredAndFreeingDeletesTheFile) {
  EXPECT_EQ(RunUi([&] {
              input_test::FillPlanesWithNoise(3);
              const ui_test::Planes before = VisiblePlanes();
              SavedBackground never;
              BackgroundRestore(10, 10, never);
              // A rectangle ending at x = -1 has no column on the screen, so the save reports
              // false and the restore after it must draw nothing.
              EXPECT_FALSE(BackgroundSave(-50, 10, -1, 20, never));  // off the screen
              BackgroundRestore(-50, 10, never);
              EXPECT_EQ(VisiblePlanes(), before);

              ui_test::ExhaustHeap(1000);
              SavedBackground saved;
              ASSERT_TRUE(BackgroundSave(100, 100, 300, 200, saved));
              const std::string file = saved.FileName;
              ASSERT_TRUE(HostFileExists(file));
              graph::SetFillStyle(graph::kSolidFill, 13);
              graph::Bar(100, 100, 300, 200);
              // Taken after the bar is drawn: once the record is freed, a restore must leave the
              // bar standing and not bring back the noise.
              const ui_test::Planes covered = VisiblePlanes();
              BackgroundFree(saved);
              EXPECT_FALSE(HostFileExists(file));
              EXPECT_TRUE(saved.FileName.empty());
              BackgroundRestore(100, 100, saved);
              EXPECT_EQ(VisiblePlanes(), covered);
            }),
            0);
}

}  // namespace
