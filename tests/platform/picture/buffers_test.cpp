// Picture buffers in EMS (the machine's pages through INT 67h): scaling, copying, display on
// the screen with its clipping, the places' bookkeeping, arguments refused, poll points.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/ems/ems.h"
#include "platform/pc/virtual_clock.h"
#include "platform/picture/colours.h"
#include "platform/picture/kit.h"
#include "platform/picture/pixel_store.h"
#include "platform/picture/screen.h"
#include "tests/support/picture_test_support.h"

namespace {

using namespace picture;
using picture_test::ScreenPixel;

// The place argument that asks KitCreateBuffer for expanded memory; further down, 2 is answered
// with kKitNoDiskSwap and 3 with kKitBadArgument.
constexpr int16_t kEmsPlace = 1;

// The clock is declared before the machine, which is given its address, so it is destroyed after
// the machine.
struct KitBuffers : ::testing::Test {
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m;

  void SetUp() override { Start(1024); }

  // Also called from inside a test to begin again with another amount of memory. The reset comes
  // first so that the old machine is gone before Create runs; a plain assignment would have both
  // alive for a moment. Buffers made earlier must not be used afterwards.
  void Start(uint32_t emsKb) {
    m.reset();
    pc::Settings settings;
    settings.emsKb = emsKb;
    m = pc::Machine::Create(settings, &clock);
    ems::Install(*m);
    std::copy(kDefaultEgaPalette.begin(), kDefaultEgaPalette.end(), m->Shared().ega.palette);
    ASSERT_EQ(KitInit(), kKitOk);
  }

  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  KitBuffer Make(int16_t width, int16_t height) {
    KitBuffer b{};
    EXPECT_EQ(KitCreateBuffer(kEmsPlace, b, 5, width, height), kKitOk);
    return b;
  }

  // LoadDescriptor's result is dereferenced unchecked, so b has to be a live buffer, not a zeroed
  // or freed one.
  std::unique_ptr<PixelStore> Store(const KitBuffer& b) {
    return OpenPixelStore(*m, *LoadDescriptor(b), 2, std::nullopt);
  }

  // Writes row by row through the pixel store, without the Kit drawing calls under test. A failed
  // ASSERT leaves Fill, not the test that called it.
  void Fill(const KitBuffer& b, const std::function<uint8_t(int, int)>& colour) {
    const auto store = Store(b);
    std::vector<uint8_t> row(size_t(store->Width()));
    for (int y = 0; y < store->Height(); ++y) {
      for (int x = 0; x < store->Width(); ++x) row[size_t(x)] = colour(x, y);
      ASSERT_TRUE(store->WritePixels(y, 0, store->Width(), row.data()));
    }
  }

  uint8_t Pixel(const KitBuffer& b, int x, int y) {
    uint8_t c = 0;
    EXPECT_TRUE(Store(b)->ReadPixels(y, x, 1, &c));
    return c;
  }

  // EMS function 42h returns the number of unallocated pages in BX.
  uint16_t FreeEmsPages() {
    pc::Regs r;
    r.ah = 0x42;
    m->Intr(ems::kVector, r);
    return r.bx;
  }
};

// Gives colours 0 to 15. 3 and 5 are odd, so a shift of 1 to 15 pixels along one axis changes
// every value: (0,0) is 1, (1,0) is 4, (0,1) is 6.
uint8_t Pattern(int x, int y) { return uint8_t((x * 3 + y * 5 + 1) % 16); }

TEST_F(KitBuffers, ScalingTakesThePixelUnderEachCentre) {
  struct Case {
    int16_t sw, sh, tw, th;
    std::vector<int> columns, rows;  // the source column and row of each target column and row
  };
  // The expected source index is (2 * t + 1) * source / (2 * target), rounded down. From 4 columns
  // to 2, target column 0 gives 4 / 4 = 1 and column 1 gives 12 / 4 = 3.
  const Case cases[] = {
      {4, 3, 8, 6, {0, 0, 1, 1, 2, 2, 3, 3}, {0, 0, 1, 1, 2, 2}},
      {4, 3, 2, 3, {1, 3}, {0, 1, 2}},
      {3, 2, 2, 1, {0, 2}, {1}},
      {1, 1, 3, 2, {0, 0, 0}, {0, 0}},
      {5, 4, 5, 4, {0, 1, 2, 3, 4}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.tw << "x" << c.th);
    KitBuffer source = Make(c.sw, c.sh), target = Make(c.tw, c.th);
    Fill(source, Pattern);
    ASSERT_EQ(KitScaleBuffer(source, target), kKitOk);
    for (int y = 0; y < c.th; ++y)
      for (int x = 0; x < c.tw; ++x)
        ASSERT_EQ(Pixel(target, x, y), Pattern(c.columns[size_t(x)], c.rows[size_t(y)])) << x << "," << y;
    KitFreeBuffer(source);
    KitFreeBuffer(target);
  }
}

TEST_F(KitBuffers, CopyRegionClipsAtBothBuffers) {
  KitBuffer source = Make(6, 4), target = Make(5, 5);
  Fill(source, Pattern);
  // The window 2,1 to 10,10 is cut to the source's 4 columns and 3 rows. Placed at 1,2 they end
  // exactly in the target's last column and row; the rest keeps the 0 of a new buffer.
  ASSERT_EQ(KitCopyRegion(source, 2, 1, 10, 10, target, 1, 2, 0), kKitOk);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool copied = x >= 1 && y >= 2;  // source columns 2..5, rows 1..3
      ASSERT_EQ(Pixel(target, x, y), copied ? Pattern(x + 1, y - 1) : 0) << x << "," << y;
    }
}

TEST_F(KitBuffers, CopyRegionRefusesBadWindowsAndLeavesTheTarget) {
  KitBuffer source = Make(6, 4), target = Make(5, 5);
  Fill(source, Pattern);
  struct Case {
    int16_t x1, y1, x2, y2, x, y, mode, result;
  };
  const Case cases[] = {
      {3, 1, 2, 3, 0, 0, 0, kKitBadArgument},  // inverted
      {0, 3, 5, 2, 0, 0, 0, kKitBadArgument},
      {-1, 0, 2, 2, 0, 0, 0, kKitBadArgument},  // negative
      {0, 0, 2, 2, -1, 0, 0, kKitBadArgument},
      {6, 0, 7, 2, 0, 0, 0, kKitBadArgument},   // starts beyond the source
      {0, 0, 2, 2, 5, 0, 0, kKitBadArgument},   // lands beyond the target
      {0, 0, 2, 2, 0, 0, 1, kKitUnsupported},
  };
  // The target is not cleared between cases: it starts as 0 and must still be 0 after each
  // refusal.
  for (const Case& c : cases) {
    EXPECT_EQ(KitCopyRegion(source, c.x1, c.y1, c.x2, c.y2, target, c.x, c.y, c.mode), c.result);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) ASSERT_EQ(Pixel(target, x, y), 0);
  }
}

TEST_F(KitBuffers, CopyWithinOneBufferReadsEachRowBeforeItIsOverwritten) {
  KitBuffer b = Make(7, 5);
  Fill(b, Pattern);
  // Source and destination overlap by one row and one column down and right. Pixel (2,2) must get
  // the old (1,1), which is 9; a plain top-down copy would already have put the 1 from (0,0)
  // there.
  ASSERT_EQ(KitCopyRegion(b, 0, 0, 3, 2, b, 1, 1, 0), kKitOk);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool copied = x >= 1 && x <= 4 && y >= 1 && y <= 3;
      ASSERT_EQ(Pixel(b, x, y), copied ? Pattern(x - 1, y - 1) : Pattern(x, y)) << x << "," << y;
    }
}

// Source position in the buffer, then the window on the screen from dst to x2,y2 inclusive, then
// the page. The last two fields are the size expected after clipping and play no part in the
// refusals.
struct DisplayCase {
  int16_t srcX, srcY, dstX, dstY, x2, y2, page;
  int columns, rows;  // drawn
};

TEST_F(KitBuffers, DisplayClipsAtTheWindowTheBufferAndTheScreen) {
  KitBuffer b = Make(20, 10);
  // Colours run from 1 to 15 and leave out 0, so a drawn pixel can be told from the cleared
  // screen.
  Fill(b, [](int x, int y) { return uint8_t(1 + (x + y) % 15); });
  const DisplayCase cases[] = {
      {0, 0, 630, 345, 639, 349, 0, 10, 5},    // the screen's right and bottom edges
      {3, 2, 100, 50, 105, 52, 0, 6, 3},       // the window's x2 and y2, inclusive
      {15, 4, 7, 9, 600, 300, 0, 5, 6},        // the buffer's end
      {0, 0, 0, 0, 639, 349, 1, 20, 10},       // the hidden page
      {19, 9, 639, 349, 639, 349, 0, 1, 1},    // one pixel in the corner
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.dstX << "," << c.dstY << " page " << c.page);
    // Clears both pages, since the loop below also demands that the page not drawn on stays 0.
    std::memset(m->Shared().ega.planes, 0, sizeof m->Shared().ega.planes);
    const uint32_t generation = m->Shared().ega.generation;
    ASSERT_EQ(KitDisplayBuffer(b, c.srcX, c.srcY, c.dstX, c.dstY, c.x2, c.y2, c.page), kKitOk);
    EXPECT_GT(m->Shared().ega.generation, generation);
    const uint16_t drawn = PageOffset(c.page), other = PageOffset(1 - c.page);
    for (int y = 0; y < ega::kHeight; ++y)
      for (int x = 0; x < ega::kWidth; ++x) {
        const bool inside = x >= c.dstX && x < c.dstX + c.columns && y >= c.dstY && y < c.dstY + c.rows;
        // In the second case screen pixel (100,50) shows buffer pixel (3,2), so 1 + 5 % 15 = 6 is
        // expected there.
        const uint8_t expected = inside ? uint8_t(1 + (c.srcX + x - c.dstX + c.srcY + y - c.dstY) % 15) : 0;
        ASSERT_EQ(ScreenPixel(m->Shared().ega, drawn, x, y), expected) << x << "," << y;
        ASSERT_EQ(ScreenPixel(m->Shared().ega, other, x, y), 0) << x << "," << y;
      }
  }
}

TEST_F(KitBuffers, DisplayRefusesBadWindowsAndDrawsNothing) {
  KitBuffer b = Make(20, 10);
  Fill(b, [](int, int) { return uint8_t(9); });
  // In turn: negative source or destination, x2 or y2 before the window's start, a source start
  // equal to the width or height, and a page beyond 1.
  const DisplayCase cases[] = {
      {-1, 0, 0, 0, 10, 10, 0, 0, 0}, {0, -1, 0, 0, 10, 10, 0, 0, 0}, {0, 0, -5, 0, 10, 10, 0, 0, 0},
      {0, 0, 20, 0, 10, 10, 0, 0, 0}, {0, 0, 0, 20, 10, 10, 0, 0, 0}, {20, 0, 0, 0, 30, 10, 0, 0, 0},
      {0, 10, 0, 0, 30, 30, 0, 0, 0}, {0, 0, 0, 0, 10, 10, 2, 0, 0},
  };
  // Cleared once for the whole list: colour 9 has bits set, so a pixel drawn by one of the refused
  // calls would still show in the planes at the end.
  std::memset(m->Shared().ega.planes, 0, sizeof m->Shared().ega.planes);
  for (const DisplayCase& c : cases)
    EXPECT_EQ(KitDisplayBuffer(b, c.srcX, c.srcY, c.dstX, c.dstY, c.x2, c.y2, c.page), kKitBadArgument)
        << c.srcX << " " << c.srcY << " " << c.dstX << " " << c.dstY << " " << c.x2 << " " << c.y2;
  for (const auto& plane : m->Shared().ega.planes)
    ASSERT_TRUE(std::all_of(std::begin(plane), std::end(plane), [](uint8_t v) { return v == 0; }));
  // A window wholly beyond the screen draws nothing and is no error.
  EXPECT_EQ(KitDisplayBuffer(b, 0, 0, 700, 10, 800, 20, 0), kKitOk);
}

TEST_F(KitBuffers, EmsBuffersTakeAndGiveBackPagesAndStartAsColour0) {
  ASSERT_EQ(KitEmsPresent(), kKitOk);
  const uint16_t before = FreeEmsPages();
  // Two pixels share a byte: 320 bytes a row times 350 rows. That is 6.8 pages of 16 KB, rounded
  // up.
  KitBuffer b = Make(640, 350);  // 112000 bytes: 7 pages
  EXPECT_EQ(FreeEmsPages(), before - 7);
  for (int y : {0, 175, 349}) {
    // Filled with 0xFF so that a read which delivers nothing cannot pass for colour 0.
    std::vector<uint8_t> row(640, 0xFF);
    ASSERT_TRUE(Store(b)->ReadPixels(y, 0, 640, row.data()));
    ASSERT_EQ(std::count(row.begin(), row.end(), 0), 640);
  }
  EXPECT_EQ(KitFreeBuffer(b), kKitOk);
  EXPECT_EQ(FreeEmsPages(), before);
  // The first free must also unmark the descriptor, or the second would release pages that are no
  // longer the buffer's.
  EXPECT_EQ(KitFreeBuffer(b), kKitNotBuffer);
}

TEST_F(KitBuffers, TooLittleOrNoExpandedMemory) {
  Start(64);  // four pages
  KitBuffer b{};
  // Seven pages are needed and four exist. The refusal must keep none of them and must not leave b
  // looking like a buffer.
  EXPECT_EQ(KitCreateBuffer(kEmsPlace, b, 5, 640, 350), kKitNoMemory);
  EXPECT_EQ(FreeEmsPages(), 4);
  EXPECT_EQ(KitFreeBuffer(b), kKitNotBuffer);
  Start(0);
  EXPECT_EQ(KitEmsPresent(), kKitNoEms);
  EXPECT_EQ(KitCreateBuffer(kEmsPlace, b, 5, 10, 10), kKitNoEms);
}

TEST_F(KitBuffers, OperationsLeaveThePageFrameAsTheyFoundIt) {
  pc::Regs r;
  // Function 43h allocates BX pages and returns their handle in DX. The test plays a program with
  // pages of its own in the frame while the kit works.
  r.ah = 0x43;
  r.bx = 2;
  m->Intr(ems::kVector, r);
  const uint16_t own = r.dx;
  for (uint8_t physical : {0, 1}) {
    // Function 44h maps logical page BX of handle DX to the physical page in AL, so the second
    // round sends 4401h.
    r.ax = uint16_t(0x4400 | physical);
    r.bx = physical;
    r.dx = own;
    m->Intr(ems::kVector, r);
  }
  int16_t before[4];
  std::copy(m->Shared().ems.frameMap, m->Shared().ems.frameMap + 4, before);
  KitBuffer a = Make(300, 200), b = Make(300, 200);
  Fill(a, Pattern);
  ASSERT_EQ(KitCopyRegion(a, 0, 0, 299, 199, b, 0, 0, 0), kKitOk);
  ASSERT_EQ(KitScaleBuffer(a, b), kKitOk);
  ASSERT_EQ(KitDisplayBuffer(b, 0, 0, 0, 0, 639, 349, 0), kKitOk);
  // The kit has to restore the mapping after its own use of the frame, or the program would read
  // and write the wrong pages.
  EXPECT_TRUE(std::equal(before, before + 4, m->Shared().ems.frameMap));
}

TEST_F(KitBuffers, RefusesWhatTheKitDoesNotDo) {
  KitBuffer b{};
  EXPECT_EQ(KitCreateBuffer(kEmsPlace, b, 4, 10, 10), kKitUnsupported);
  EXPECT_EQ(KitCreateBuffer(kEmsPlace, b, 5, 0, 10), kKitBadArgument);
  EXPECT_EQ(KitCreateBuffer(kEmsPlace, b, 5, 10, -3), kKitBadArgument);
  EXPECT_EQ(KitCreateBuffer(3, b, 5, 10, 10), kKitBadArgument);
  EXPECT_EQ(KitDiskSwapActive(), kKitNoDiskSwap);
  EXPECT_EQ(KitCreateBuffer(2, b, 5, 10, 10), kKitNoDiskSwap);
  // b is still the zeroed struct here, as each creation above was refused.
  EXPECT_EQ(KitDisplayBuffer(b, 0, 0, 0, 0, 10, 10, 0), kKitNotBuffer);
  EXPECT_EQ(KitScaleBuffer(b, b), kKitNotBuffer);
  EXPECT_EQ(KitSetDisplayType(5), kKitOk);
  EXPECT_EQ(KitSetDisplayType(7), kKitUnsupported);
  EXPECT_EQ(KitSetDisplayType(26), kKitBadArgument);
  EXPECT_EQ(KitCheckDisplayType(3), kKitOk);
  EXPECT_EQ(KitCheckDisplayType(7), kKitUnsupported);
  EXPECT_EQ(KitDisplayTypeFromFormat(4, 1), 5);
}

TEST_F(KitBuffers, EveryEntryIsAPollPoint) {
  int ticks = 0;
  m->SetIntVec(pc::kTimerVector, m->RegisterHandler([&](pc::Regs&) { ++ticks; }));
  KitBuffer b = Make(4, 4), none{};
  // Return codes are ignored: a call that is refused, such as freeing the zeroed buffer, has to
  // poll as well. That free stands before the creation that fills the same variable.
  const std::function<void()> entries[] = {
      [] { KitInit(); },
      [] { KitSetDisplayType(5); },
      [] { KitCheckDisplayType(5); },
      [] { KitDisplayTypeFromFormat(4, 1); },
      [] { KitEmsPresent(); },
      [] { KitDiskSwapActive(); },
      [] { KitStartDiskSwap("", 0); },
      [] { KitEndDiskSwap(0); },
      [&] { KitCopyRegion(b, 0, 0, 1, 1, b, 2, 2, 0); },
      [&] { KitScaleBuffer(b, b); },
      [&] { KitDisplayBuffer(b, 0, 0, 0, 0, 3, 3, 0); },
      [&] { KitFreeBuffer(none); },
      [&] { KitCreateBuffer(kEmsPlace, none, 5, 1, 1); },
  };
  for (const auto& entry : entries) {
    const int before = ticks;
    // Moving the clock by hand makes one tick due without delivering it, so the count can rise
    // only at a poll point inside the entry.
    m->Shared().clock.now += pc::kUnitsPerTick;
    entry();
    EXPECT_EQ(ticks, before + 1);
  }
}

}  // namespace
