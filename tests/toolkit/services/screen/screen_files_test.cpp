/*
 * Saves rectangles of the EGA screen to files, loads them back, and compares the four bit planes
 * byte for byte with an expected picture built independently. A file is a four-byte header
 * followed by the rows of plane 0, then planes 1, 2 and 3, in whole bytes of eight pixels. Most
 * tests fill the planes with noise or clear them first, so misplaced bytes show. The rest cover
 * refusals: damaged headers, names already taken, a full disk, and temporary names that collide.
 */
#include "toolkit/services/screen/screen_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <regex>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/random.h"
#include "tests/support/input_fixture.h"
#include "toolkit/services/files/temp_names.h"

namespace {

using namespace toolkit;
using input_test::VisiblePlanes;
using Planes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// One plane of the visible page: 350 rows of 80 bytes. VisiblePlanes is indexed as four such
// blocks, one after another.
constexpr size_t kPlaneBytes = 28000;

// Expects exit code 0, so a body that stops with a run-time error fails the test rather than
// ending it quietly.
struct ScreenFiles : input_test::InputTest {
  void RunBody(const std::function<void()>& body) { EXPECT_EQ(RunGraphics(body), 0); }
};

// Takes screen rows and byte columns, not pixels, and takes no account of the viewport.
uint8_t& PlaneByte(int plane, int y, int column) {
  return pc::M().Shared().ega.planes[plane][size_t(y * 80 + column)];
}

// Clears each plane to its end, the hidden page included.
void ClearPlanes() {
  for (auto& plane : pc::M().Shared().ega.planes) std::fill(std::begin(plane), std::end(plane), 0);
}

// The bytes a planar file holds for columns first..last of rows top..bottom of `planes`.
std::string PlanarBytes(const Planes& planes, int first, int last, int top, int bottom) {
  // The header is two little-endian words: rows minus one, then bytes per row. Their high bytes
  // are written as zero, so this helper suits blocks of at most 256 rows. Columns 1..2 of rows
  // 5..7 give 02 00 02 00 and 4 * 3 * 2 = 24 bytes of data.
  std::string bytes;
  bytes += char(bottom - top);
  bytes += '\0';
  bytes += char(last - first + 1);
  bytes += '\0';
  for (size_t plane = 0; plane < 4; ++plane)
    for (int y = top; y <= bottom; ++y)
      for (int c = first; c <= last; ++c) bytes += char(planes[plane * kPlaneBytes + size_t(y * 80 + c)]);
  return bytes;
}

// `before` with the block of `source` (columns first.., rows top.., width by height bytes)
// placed at column, row.
Planes Placed(Planes before, const Planes& source, int first, int top, int width, int height, int column, int row) {
  // The target is taken by value, so the caller's copy of the screen stays as it was. The block
  // must already be clipped: nothing here checks it against the edges.
  for (size_t plane = 0; plane < 4; ++plane)
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        before[plane * kPlaneBytes + size_t((row + y) * 80 + column + x)] =
            source[plane * kPlaneBytes + size_t((top + y) * 80 + first + x)];
  return before;
}

TEST_F(ScreenFiles, SmallRectangleIsTwentyEightBytes) {
  RunBody([&] {
    input_test::FillPlanesWithNoise(1);
    bool ok = false;
    // Pixels 13 to 20 touch byte columns 1 and 2, which are saved whole, including the pixels
    // either side of the rectangle.
    SaveScreenRect(13, 5, 20, 7, "RECT.TMP", ok);
    EXPECT_TRUE(ok);
    const std::string file = HostFile("RECT.TMP");
    EXPECT_EQ(file.size(), 28u);
    EXPECT_EQ(file, PlanarBytes(VisiblePlanes(), 1, 2, 5, 7));
    EXPECT_EQ(pc::M().Shared().ega.gc[4], 0);  // read map back to plane 0
  });
}

// The x of a load is rounded down to a byte after the viewport's origin is added: x = 3 in a
// viewport starting at 20 lands in column 23 / 8 = 2. Clipping also works in whole bytes: from x =
// 390 with the viewport ending at 400, columns 48 to 50 are drawn, 3 of the 12.
TEST_F(ScreenFiles, RectanglesGoBackWhereverTheyAreLoaded) {
  const struct {
    int16_t x1, y1, x2, y2;  // saved
    int viewX1, viewY1, viewX2, viewY2;
    int16_t x, y;                    // loaded
    int column, row, width, height;  // where it lands and how much of it
  } cases[] = {
      {0, 0, 639, 349, 0, 0, 639, 349, 0, 0, 0, 0, 80, 350},
      // One row lower, the last 21 rows of each plane dropped at the viewport's bottom.
      {0, 0, 639, 349, 0, 1, 639, 329, 0, 0, 0, 1, 80, 329},
      {13, 5, 100, 40, 0, 0, 639, 349, 13, 5, 1, 5, 12, 36},      // where it was saved
      {13, 5, 100, 40, 0, 0, 639, 349, 333, 201, 41, 201, 12, 36},  // elsewhere, at an odd x
      {13, 5, 100, 40, 20, 10, 639, 349, 3, 0, 2, 10, 12, 36},     // relative to the viewport
      {13, 5, 100, 40, 0, 0, 639, 349, 600, 330, 75, 330, 5, 20},  // cut at the right and bottom
      {13, 5, 100, 40, 0, 0, 400, 349, 390, 0, 48, 0, 3, 36},      // at the viewport's right edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x2 << " " << c.viewY1 << " " << c.x << "," << c.y);
    RunBody([&] {
      input_test::FillPlanesWithNoise(3);
      const Planes screen = VisiblePlanes();
      bool ok = false;
      SaveScreenRect(c.x1, c.y1, c.x2, c.y2, "RECT.TMP", ok);
      ASSERT_TRUE(ok);
      const uintmax_t bytes = uintmax_t(c.x2 / 8 - c.x1 / 8 + 1), rows = uintmax_t(c.y2 - c.y1 + 1);
      EXPECT_EQ(fs::file_size("RECT.TMP"), 4 + 4 * rows * bytes);
      // Clearing between save and load means that any byte found afterwards came from the file,
      // and that bytes outside the block must still be zero.
      ClearPlanes();
      const Planes cleared = VisiblePlanes();
      graph::SetViewPort(c.viewX1, c.viewY1, c.viewX2, c.viewY2, true);
      LoadScreenRect(c.x, c.y, "RECT.TMP", true, ok);
      EXPECT_TRUE(ok);
      EXPECT_EQ(VisiblePlanes(), Placed(cleared, screen, c.x1 / 8, c.y1, c.width, c.height, c.column, c.row));
      EXPECT_EQ(pc::M().Shared().ega.seq[2], 0x0F);  // all planes again
      EXPECT_FALSE(fs::exists("RECT.TMP"));
    });
  }
}

// The first word is the row count minus one and is signed: 0x015E is 350, so 351 rows, while
// 0xFFFF is -1, so none. Lengths are given explicitly because the literals contain zero bytes,
// which would otherwise end the string. A refused file is still deleted when deleteAfter is set.
TEST_F(ScreenFiles, HeadersBeyondTheScreenAreRefused) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"351 rows", std::string("\x5E\x01\x02\x00", 4) + std::string(4 * 351 * 2, 'x')},
      {"no rows", std::string("\xFF\xFF\x02\x00", 4)},
      {"most negative rows", std::string("\x00\x80\x02\x00", 4)},
      {"no bytes", std::string("\x00\x00\x00\x00", 4) + "xxxx"},
      {"81 bytes", std::string("\x00\x00\x51\x00", 4) + std::string(4 * 81, 'x')},
      {"negative bytes", std::string("\x00\x00\xFF\xFF", 4)},
      {"short header", std::string("\x00\x00\x01", 3)},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunBody([&] {
      PutHostFile("BAD.TMP", c.bytes);
      const Planes before = VisiblePlanes();
      bool ok = true;
      LoadScreenRect(0, 0, "BAD.TMP", true, ok);
      EXPECT_FALSE(ok);
      EXPECT_EQ(VisiblePlanes(), before);
      EXPECT_FALSE(fs::exists("BAD.TMP"));
    });
  }
}

TEST_F(ScreenFiles, ReadOnlyFileEndingEarlyDrawsItsWholeRows) {
  RunBody([&] {
    // Ten rows of two bytes promised; plane 0 holds five and a half of them.
    PutHostFile("SHORT.TMP", std::string("\x09\x00\x02\x00", 4) + std::string(11, '\xAA'));
    fs::permissions("SHORT.TMP", fs::perms::owner_read | fs::perms::group_read);  // only read
    bool ok = false;
    LoadScreenRect(0, 0, "SHORT.TMP", false, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(fs::exists("SHORT.TMP"));  // kept without deleteAfter
    for (int y = 0; y < 10; ++y)
      for (int plane = 0; plane < 4; ++plane) {
        // Eleven bytes make five whole rows of two and one byte over. That odd byte belongs to row
        // 5 and must not be drawn; planes 1 to 3 get no data at all.
        const uint8_t expected = plane == 0 && y < 5 ? 0xAA : 0;
        EXPECT_EQ(PlaneByte(plane, y, 0), expected) << plane << "," << y;
        EXPECT_EQ(PlaneByte(plane, y, 1), expected) << plane << "," << y;
      }
  });
}

TEST_F(ScreenFiles, MissingFileIsNotOpened) {
  RunBody([&] {
    bool ok = true;
    LoadScreenRect(0, 0, "NONE.TMP", true, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(rtl::IOResult(), 0);  // consumed
  });
}

// A name counts as taken if it is a file, a link to a file, a link to nothing, or a folder. Saving
// must neither change a link's target nor create one, hence the check on "nowhere" at the end.
TEST_F(ScreenFiles, NeverWritesOverAnExistingName) {
  fs::create_directory(Folder() / "outside");
  PutHostFile("outside/target", "keep");
  PutHostFile("TAKEN.TMP", "keep");
  fs::create_symlink(Folder() / "outside" / "target", Folder() / "LINK.TMP");
  fs::create_symlink(Folder() / "outside" / "nowhere", Folder() / "DANGLING.TMP");
  RunBody([&] {
    for (const char* name : {"TAKEN.TMP", "LINK.TMP", "DANGLING.TMP", "outside"}) {
      SCOPED_TRACE(name);
      bool ok = true;
      SaveScreenRect(0, 0, 639, 349, name, ok);
      EXPECT_FALSE(ok);
      EXPECT_EQ(rtl::IOResult(), 0);
    }
  });
  EXPECT_EQ(HostFile("TAKEN.TMP"), "keep");
  EXPECT_EQ(HostFile("outside/target"), "keep");
  EXPECT_FALSE(fs::exists(Folder() / "outside" / "nowhere"));
}

// Resetting RandSeed replays the same draws. With the first name occupied, the replay moves on to
// the next one; that is never created, so a further replay gives it again.
TEST_F(ScreenFiles, TemporaryNamesAreNewAndDrawnAgainWhenTaken) {
  const std::regex letters("[B-Z]{8}");
  std::string first, second, third;
  RunBody([&] {
    rtl::RandSeed = 0;
    first = MakeTempName("tmp");
    rtl::RandSeed = 0;
    PutHostFile(first, "");
    second = MakeTempName("tmp");  // the first is taken
    EXPECT_NE(second, first);
    rtl::RandSeed = 0;
    third = MakeTempName("tmp");
    EXPECT_EQ(third, second);

    rtl::RandSeed = 0;
    const std::string base = MakeTempBaseName();
    EXPECT_TRUE(std::regex_match(base, letters)) << base;
    // Past the eight letters of the base name, the extension is cut to three characters.
    EXPECT_EQ(MakeTempName("html").substr(8), ".htm");
  });
  EXPECT_TRUE(std::regex_match(first, std::regex("[B-Z]{8}\\.tmp"))) << first;
}

TEST_F(ScreenFiles, TemporaryScreenFileIsCreatedExclusivelyUnderANewName) {
  // The first name drawn is a link to nowhere: not a file, yet nothing may be created through it.
  std::string first;
  RunBody([&] {
    rtl::RandSeed = 0;
    first = MakeTempName("tmp");
  });
  fs::create_symlink(Folder() / "nowhere", Folder() / first);
  // The same seed makes the save draw the linked name first. Creation there has to fail and
  // another name be drawn.
  RunBody([&] {
    rtl::RandSeed = 0;
    std::string name;
    bool ok = false;
    SaveScreenToTempFile(13, 5, 20, 7, "", name, ok);
    EXPECT_TRUE(ok);
    EXPECT_NE(name, first);
    EXPECT_EQ(fs::file_size(name), 28u);

    rtl::File f;
    rtl::Assign(f, name);
    // Unlike the screen saves, CreateNew both returns the error and leaves it for IOResult to
    // collect.
    EXPECT_EQ(CreateNew(f, 1), kFileExists);
    EXPECT_EQ(rtl::IOResult(), kFileExists);
    EXPECT_FALSE(rtl::IsOpen(f));
  });
  EXPECT_FALSE(fs::exists(Folder() / "nowhere"));
}

TEST_F(ScreenFiles, ShortWriteRemovesThePartialFile) {
  RunBody([&] {
    input_test::FillPlanesWithNoise(4);
    // The disk is full after 50 000 bytes.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    // Only the soft limit is lowered, so it can be raised again. A full screen needs 4 + 4 * 28000
    // = 112004 bytes and cannot fit.
    limit.rlim_cur = 50000;
    setrlimit(RLIMIT_FSIZE, &limit);
    bool ok = true;
    SaveScreenRect(0, 0, 639, 349, "FULL.TMP", ok);
    std::string name;
    bool tempOk = true;
    SaveScreenToTempFile(0, 0, 639, 349, "", name, tempOk);
    // Limit and signal handler apply to the whole process, so both are put back before anything is
    // checked.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(tempOk);
    EXPECT_EQ(name, "");
    EXPECT_EQ(rtl::IOResult(), 0);
    EXPECT_TRUE(fs::is_empty(Folder()));
  });
}

TEST_F(ScreenFiles, LongPathsAreKeptWhole) {
  const std::string folder = std::string(70, 'D');
  fs::create_directory(Folder() / folder);
  RunBody([&] {
    input_test::FillPlanesWithNoise(6);
    // The path is 70 + 1 + 24 = 95 characters, with a DOS separator. The folder being empty at the
    // end shows that the load deleted the very file that was saved.
    const std::string name = folder + "\\" + std::string(20, 'N') + ".TMP";
    bool ok = false;
    SaveScreenRect(13, 5, 20, 7, name, ok);
    EXPECT_TRUE(ok);
    LoadScreenRect(0, 0, name, true, ok);
    EXPECT_TRUE(ok);
  });
  EXPECT_TRUE(fs::is_empty(Folder() / folder));
}

TEST_F(ScreenFiles, FrontPageCopiesToTheBackPage) {
  RunBody([&] {
    input_test::FillPlanesWithNoise(7);
    CopyFrontPageToBack();
    for (int plane = 0; plane < 4; ++plane) {
      const uint8_t* p = pc::M().Shared().ega.planes[plane];
      // The back page starts at offset 0x8000 of each plane; only the 28000 displayed bytes are
      // compared.
      EXPECT_TRUE(std::equal(p, p + kPlaneBytes, p + 0x8000)) << plane;
    }
    EXPECT_EQ(pc::M().Shared().ega.gc[5], 0);  // write mode 0 again
  });
}

}  // namespace
