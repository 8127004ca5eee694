// The transition effects on a machine in graphics mode: what each effect leaves on the visible
// page, the order of its copies, its waits, the settings it keeps, and what it refuses.
//
// The hidden page holds the complement of the visible page, byte for byte, so a cell shows
// whether it was copied; a CopyWatcher notes the cells of every latch copy.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/ega/ega.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/pc/virtual_clock.h"
#include "platform/rtl/random.h"
#include "tests/support/copy_watcher.h"
#include "toolkit/services/screen/transition_effects.h"

namespace {

using toolkit::TransitionEffect;

using effects_test::Block;
using effects_test::CopyWatcher;
using effects_test::kPlaneHalf;
using effects_test::kRowBytes;

struct Effect {
  const char* name;
  TransitionEffect run;
  std::vector<uint8_t> variants;
};

const std::vector<Effect>& AllEffects() {
  static const std::vector<Effect> effects = {
      {"Wipe", toolkit::WipeEffect, {1, 2, 3, 4}},       {"Interlace", toolkit::InterlaceEffect, {1, 2}},
      {"Dissolve", toolkit::DissolveEffect, {0}},        {"Diagonal", toolkit::DiagonalEffect, {1, 2, 3, 4}},
      {"Spiral", toolkit::SpiralEffect, {1, 2}},         {"Slide", toolkit::SlideEffect, {1, 2, 3, 4}},
      {"Roll", toolkit::RollEffect, {1, 2}},             {"Split", toolkit::SplitEffect, {1, 2}},
      {"Blinds", toolkit::BlindsEffect, {0}},            {"Box", toolkit::BoxEffect, {1, 2}},
  };
  return effects;
}

struct EffectsTest : ::testing::Test {
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m = pc::Machine::Create(pc::Settings{}, &clock);

  EffectsTest() {
    ega::Install(*m);
    bios::Install(*m);
    int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
    graph::InitGraph(driver, mode, "");
    toolkit::TransitionDelay = 1;
    toolkit::SpiralStep = 8;
    toolkit::BoxStep = 8;
    FillPages(1);
  }

  pc::EgaState& Ega() { return m->Shared().ega; }

  // Noise on the visible page (and above it in the planes), its complement on the hidden page.
  void FillPages(uint32_t seed) {
    for (int p = 0; p < 4; ++p)
      for (uint32_t i = 0; i < kPlaneHalf; ++i) {
        seed = seed * 1103515245u + 12345u;
        Ega().planes[p][i] = uint8_t(seed >> 16);
        Ega().planes[p][kPlaneHalf + i] = uint8_t(~Ega().planes[p][i]);
      }
  }

  std::vector<uint8_t> Planes() {
    std::vector<uint8_t> all;
    for (int p = 0; p < 4; ++p) all.insert(all.end(), Ega().planes[p], Ega().planes[p] + 0x10000);
    return all;
  }

  // Whether the planes as they are now hold, against the planes before: every cell of the block
  // taken from the hidden page, every cell outside `reach` unchanged, and every cell of `reach`
  // outside the block either unchanged or taken from the hidden page in all four planes.
  bool CopiedWithin(const std::vector<uint8_t>& before, const Block& cells, const Block& reach) {
    const std::vector<uint8_t> now = Planes();
    const auto inside = [](const Block& b, int column, int row) {
      return column >= b.column && column < b.column + b.columns && row >= b.row && row < b.row + b.rows;
    };
    for (int row = 0; row < 350; ++row)
      for (int column = 0; column < kRowBytes; ++column) {
        int copied = 0, kept = 0;
        for (int p = 0; p < 4; ++p) {
          const size_t at = size_t(p) * 0x10000 + size_t(row * kRowBytes + column);
          copied += now[at] == before[at + kPlaneHalf];
          kept += now[at] == before[at];
        }
        const bool ok = inside(cells, column, row)   ? copied == 4
                        : inside(reach, column, row) ? copied == 4 || kept == 4
                                                     : kept == 4;
        if (!ok) return false;
      }
    for (size_t p = 0; p < 4; ++p)  // the hidden page is only read
      if (!std::equal(now.begin() + ptrdiff_t(p * 0x10000 + kPlaneHalf), now.begin() + ptrdiff_t((p + 1) * 0x10000),
                      before.begin() + ptrdiff_t(p * 0x10000 + kPlaneHalf)))
        return false;
    return true;
  }

  uint64_t ElapsedMs(const std::function<void()>& body) {
    const pc::Time start = m->Now();
    body();
    return pc::ToMs(m->Now() - start);
  }
};

// ---- every effect

struct Rect {
  int16_t x1, y1, x2, y2;
  Block cells;  // what the rectangle covers on the screen
  Block reach;  // the cells under it with its last row and column, on the screen
};

const Rect kRects[] = {
    {96, 40, 160, 90, {12, 40, 8, 50}, {12, 40, 9, 51}},      // whole bytes
    {13, 7, 77, 30, {1, 7, 8, 23}, {1, 7, 9, 24}},            // starts inside a byte, h not a multiple of 5 or 8
    {16, 20, 40, 220, {2, 20, 3, 200}, {2, 20, 4, 201}},      // three columns
    {40, 60, 100, 105, {5, 60, 7, 45}, {5, 60, 8, 46}},       // an odd number of columns; ends inside a byte
    {0, 0, 48, 13, {0, 0, 6, 13}, {0, 0, 7, 14}},             // at the top-left corner of the screen
    {584, 297, 640, 350, {73, 297, 7, 53}, {73, 297, 7, 53}},  // at the bottom-right corner
    {8, 200, 88, 201, {1, 200, 10, 1}, {1, 200, 11, 2}},      // one row
};

TEST_F(EffectsTest, EveryEffectCopiesItsCellsAndTouchesNothingBeyondTheLastRowAndColumn) {
  for (const Effect& effect : AllEffects())
    for (uint8_t variant : effect.variants)
      for (const Rect& rect : kRects) {
        SCOPED_TRACE(std::string(effect.name) + " variant " + std::to_string(variant) + " at " +
                     std::to_string(rect.x1) + "," + std::to_string(rect.y1));
        toolkit::BoxStep = 8;
        FillPages(uint32_t(rect.x1 * 7 + variant));
        const std::vector<uint8_t> before = Planes();
        effect.run(rect.x1, rect.y1, rect.x2, rect.y2, variant);
        EXPECT_TRUE(CopiedWithin(before, rect.cells, rect.reach));
        EXPECT_EQ(Ega().gc[5], 0);
      }
}

// Sizes around the steps of the effects: cells of 5 rows, spiral and box steps of 8 rows.
TEST_F(EffectsTest, EveryEffectCopiesEveryCellWhateverTheSize) {
  for (const Effect& effect : AllEffects())
    for (uint8_t variant : effect.variants)
      for (int w : {1, 2, 3, 5, 6, 10})
        for (int h : {1, 2, 4, 5, 7, 8, 13, 25, 31, 47}) {
          toolkit::BoxStep = 8;
          for (int p = 0; p < 4; ++p) {
            std::fill_n(Ega().planes[p], kPlaneHalf, 0x00);
            std::fill_n(Ega().planes[p] + kPlaneHalf, kPlaneHalf, 0xFF);
          }
          const std::vector<uint8_t> before = Planes();
          effect.run(16, 20, int16_t(16 + 8 * w), int16_t(20 + h), variant);
          EXPECT_TRUE(CopiedWithin(before, {2, 20, w, h}, {2, 20, w + 1, h + 1}))
              << effect.name << " variant " << int(variant) << ", " << w << " x " << h;
        }
}

TEST_F(EffectsTest, NothingIsCopiedWithoutColumnsOrRowsOrForAVariantOutsideTheList) {
  const std::vector<uint8_t> before = Planes();
  for (const Effect& effect : AllEffects()) {
    SCOPED_TRACE(effect.name);
    for (uint8_t variant : effect.variants) {
      effect.run(100, 50, 107, 90, variant);  // less than a byte across
      effect.run(100, 50, 300, 50, variant);  // no rows
      effect.run(300, 90, 100, 50, variant);  // the wrong way round
    }
    if (effect.variants != std::vector<uint8_t>{0})
      for (uint8_t variant : {0, int(effect.variants.size()) + 1, 255}) effect.run(96, 40, 160, 90, uint8_t(variant));
  }
  EXPECT_TRUE(Planes() == before);
}

TEST_F(EffectsTest, DrawingAfterAnEffectFindsWriteModeZero) {
  toolkit::SplitEffect(0, 0, 64, 20, 1);
  m->Poke(pc::kVideoBase + 5, 0x5A);  // a processor write in write mode 0, every plane enabled
  for (int p = 0; p < 4; ++p) EXPECT_EQ(Ega().planes[p][5], 0x5A);
}

// ---- the order of the copies

struct CopyOrder : EffectsTest {
  CopyWatcher watcher{*m};

  std::vector<Block> Blocks() {
    std::vector<Block> blocks;
    for (const CopyWatcher::Copy& c : watcher.copies) {
      EXPECT_TRUE(c.whole) << c.block;
      blocks.push_back(c.block);
    }
    return blocks;
  }

  // The rows of the blocks, for effects that copy whole rows of the rectangle.
  std::vector<int> Rows(int firstRow) {
    std::vector<int> rows;
    for (const Block& b : Blocks()) {
      EXPECT_EQ(b.rows, 1);
      rows.push_back(b.row - firstRow);
    }
    return rows;
  }

  // Hidden row s holds s in planes 0 and 1 (with bit 7 of plane 1 set); the visible page is
  // cleared, so a byte tells which hidden row it came from.
  void NumberHiddenRows() {
    for (int s = 0; s < 350; ++s)
      for (int column = 0; column < kRowBytes; ++column) {
        Ega().planes[0][kPlaneHalf + s * kRowBytes + column] = uint8_t(s);
        Ega().planes[1][kPlaneHalf + s * kRowBytes + column] = uint8_t(0x80 | (s >> 8));
      }
    ClearVisiblePage();
  }
  void ClearVisiblePage() {
    for (int p = 0; p < 4; ++p) std::fill_n(Ega().planes[p], kPlaneHalf, 0);
  }

  // For each row of column 0 from firstRow on, after copy `index`: the hidden row it shows,
  // counted from firstRow, or -1 while untouched.
  std::vector<int> RowSources(size_t index, int firstRow, int rows) {
    const std::vector<uint8_t>& visible = watcher.copies.at(index).visible;
    std::vector<int> sources;
    for (int row = firstRow; row < firstRow + rows; ++row) {
      const uint8_t low = visible[size_t(row * kRowBytes)], high = visible[kPlaneHalf + size_t(row * kRowBytes)];
      sources.push_back(high & 0x80 ? ((high & 0x7F) << 8 | low) - firstRow : -1);
    }
    return sources;
  }
};

TEST_F(CopyOrder, WipeTakesColumnsOrRowsInTheVariantsDirection) {
  const std::map<int, std::vector<Block>> expected = {
      {1, {{10, 30, 1, 3}, {11, 30, 1, 3}, {12, 30, 1, 3}}},
      {2, {{12, 30, 1, 3}, {11, 30, 1, 3}, {10, 30, 1, 3}}},
      {3, {{10, 30, 3, 1}, {10, 31, 3, 1}, {10, 32, 3, 1}}},
      {4, {{10, 32, 3, 1}, {10, 31, 3, 1}, {10, 30, 3, 1}}},
  };
  for (const auto& [variant, blocks] : expected) {
    watcher.copies.clear();
    toolkit::WipeEffect(80, 30, 104, 33, uint8_t(variant));
    EXPECT_EQ(Blocks(), blocks) << "variant " << variant;
  }
}

TEST_F(CopyOrder, InterlaceAndBlindsTakeTheirRowsInTheirPasses) {
  struct Case {
    TransitionEffect effect;
    uint8_t variant;
    int16_t rows;
    std::vector<int> order;
  };
  const Case cases[] = {
      {toolkit::InterlaceEffect, 1, 5, {0, 2, 4, 3, 1}},
      {toolkit::InterlaceEffect, 2, 5, {3, 1, 0, 2, 4}},
      {toolkit::InterlaceEffect, 1, 6, {0, 2, 4, 5, 3, 1}},
      {toolkit::InterlaceEffect, 2, 1, {0}},
      {toolkit::BlindsEffect, 0, 10, {0, 8, 1, 9, 2, 3, 4, 5, 6, 7}},
      {toolkit::BlindsEffect, 0, 3, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    watcher.copies.clear();
    c.effect(40, 100, 56, int16_t(100 + c.rows), c.variant);
    EXPECT_EQ(Rows(100), c.order) << c.rows << " rows, variant " << int(c.variant);
  }
}

TEST_F(CopyOrder, SplitOpensFromTheCentreCopyingTheCentreTwice) {
  toolkit::SplitEffect(0, 10, 16, 15, 1);
  EXPECT_EQ(Rows(10), (std::vector<int>{2, 2, 1, 3, 0, 4}));
  watcher.copies.clear();
  toolkit::SplitEffect(0, 10, 16, 16, 1);  // even: the last step's second row is the last row, y2
  EXPECT_EQ(Rows(10), (std::vector<int>{3, 3, 2, 4, 1, 5, 0, 6}));
  watcher.copies.clear();
  toolkit::SplitEffect(8, 10, 40, 14, 2);  // four columns, and the last byte column, x2 div 8
  EXPECT_EQ(Blocks(), (std::vector<Block>{{3, 10, 1, 4}, {3, 10, 1, 4}, {2, 10, 1, 4}, {4, 10, 1, 4}, {1, 10, 1, 4},
                                          {5, 10, 1, 4}}));
}

TEST_F(CopyOrder, DiagonalTakesFiveRowCellsDiagonalByDiagonal) {
  // Three columns of 12 rows: cell rows 0..2, the last one cut at the last row, y2.
  toolkit::DiagonalEffect(0, 20, 24, 32, 1);
  EXPECT_EQ(Blocks(), (std::vector<Block>{{0, 20, 1, 5},
                                          {1, 20, 1, 5}, {0, 25, 1, 5},
                                          {2, 20, 1, 5}, {1, 25, 1, 5}, {0, 30, 1, 3},
                                          {2, 25, 1, 5}, {1, 30, 1, 3},
                                          {2, 30, 1, 3}}));
  watcher.copies.clear();
  toolkit::DiagonalEffect(0, 20, 24, 32, 3);  // from the top-right: cells counted from the bottom
  EXPECT_EQ(Blocks(), (std::vector<Block>{{2, 20, 1, 2},
                                          {2, 22, 1, 5}, {1, 20, 1, 2},
                                          {2, 27, 1, 5}, {1, 22, 1, 5}, {0, 20, 1, 2},
                                          {1, 27, 1, 5}, {0, 22, 1, 5},
                                          {0, 27, 1, 5}}));
  watcher.copies.clear();
  toolkit::DiagonalEffect(0, 20, 16, 30, 2);  // from the bottom-right
  EXPECT_EQ(Blocks().front(), (Block{1, 25, 1, 5}));
  watcher.copies.clear();
  toolkit::DiagonalEffect(0, 20, 16, 30, 4);  // from the bottom-left
  EXPECT_EQ(Blocks().front(), (Block{0, 25, 1, 5}));
}

TEST_F(CopyOrder, SpiralGoesRoundRingByRingAndCopiesTheInnerRestAtOnce) {
  // Four columns of 32 rows in cells of 8 rows.
  toolkit::SpiralEffect(0, 0, 32, 32, 1);
  const std::vector<Block> clockwise = {
      // outer ring: top band, right side down, bottom band, left side up
      {0, 0, 1, 8}, {1, 0, 1, 8}, {2, 0, 1, 8}, {3, 0, 1, 8},
      {3, 8, 1, 8}, {3, 16, 1, 8},
      {3, 24, 1, 8}, {2, 24, 1, 8}, {1, 24, 1, 8}, {0, 24, 1, 8},
      {0, 24, 1, 8}, {0, 16, 1, 8}, {0, 8, 1, 8},
      // inner ring of two columns and 16 rows, its bottom band on the outer ring's
      {1, 8, 1, 8}, {2, 8, 1, 8},
      {2, 16, 1, 8},
      {2, 24, 1, 8}, {1, 24, 1, 8},
      {1, 24, 1, 8}, {1, 16, 1, 8},
      // the rest, as the whole rectangle
      {0, 0, 4, 32},
  };
  EXPECT_EQ(Blocks(), clockwise);
  watcher.copies.clear();
  toolkit::SpiralEffect(0, 0, 32, 32, 2);
  const std::vector<Block> anticlockwise = Blocks();
  ASSERT_EQ(anticlockwise.size(), clockwise.size());
  EXPECT_EQ(anticlockwise[0], (Block{3, 0, 1, 8}));
  EXPECT_EQ(anticlockwise[4], (Block{0, 8, 1, 8}));  // the left side first
}

TEST_F(CopyOrder, SpiralOnThreeColumnsRevealsEveryCellAndEndsWithTheWholeRectangle) {
  toolkit::SpiralEffect(0, 0, 24, 200, 1);
  EXPECT_EQ(Blocks().back(), (Block{0, 0, 3, 200}));
}

TEST_F(CopyOrder, SlidePushesThePictureIn) {
  NumberHiddenRows();
  watcher.keepPages = true;
  // One column of four rows, in from the top. Each step also brings the hidden row below the
  // rectangle (4), the last row of a picture, along under the part that has come in.
  toolkit::SlideEffect(0, 10, 8, 14, 1);
  ASSERT_EQ(watcher.copies.size(), 4u);
  EXPECT_EQ(RowSources(0, 10, 5), (std::vector<int>{3, 4, -1, -1, -1}));
  EXPECT_EQ(RowSources(1, 10, 5), (std::vector<int>{2, 3, 4, -1, -1}));
  EXPECT_EQ(RowSources(2, 10, 5), (std::vector<int>{1, 2, 3, 4, -1}));
  EXPECT_EQ(RowSources(3, 10, 5), (std::vector<int>{0, 1, 2, 3, 4}));
  ClearVisiblePage();
  watcher.copies.clear();
  toolkit::SlideEffect(0, 10, 8, 14, 2);  // in from the bottom; the first step is the row below
  ASSERT_EQ(watcher.copies.size(), 5u);
  EXPECT_EQ(RowSources(0, 10, 5), (std::vector<int>{-1, -1, -1, -1, 0}));
  EXPECT_EQ(RowSources(1, 10, 5), (std::vector<int>{-1, -1, -1, 0, 1}));
  EXPECT_EQ(RowSources(4, 10, 5), (std::vector<int>{0, 1, 2, 3, 4}));
  watcher.copies.clear();
  toolkit::SlideEffect(8, 10, 32, 12, 3);  // three columns in from the left, each step n + 1 rows
  EXPECT_EQ(Blocks(), (std::vector<Block>{{1, 10, 1, 3}, {1, 10, 2, 3}, {1, 10, 3, 3}}));
  watcher.copies.clear();
  toolkit::SlideEffect(8, 10, 32, 12, 4);  // from the right
  EXPECT_EQ(Blocks(), (std::vector<Block>{{3, 10, 1, 3}, {2, 10, 2, 3}, {1, 10, 3, 3}}));
  EXPECT_EQ(toolkit::SlideSource.column, 1);
  EXPECT_EQ(toolkit::SlideSource.row, 10);
}

TEST_F(CopyOrder, RollSpreadsEachRowOverThePartStillToCome) {
  NumberHiddenRows();
  watcher.keepPages = true;
  toolkit::RollEffect(0, 10, 8, 15, 1);  // five rows, downwards: steps of 4, 3, 2, 1 copies
  ASSERT_EQ(watcher.copies.size(), 10u);
  EXPECT_EQ(RowSources(3, 10, 5), (std::vector<int>{0, 0, 0, 0, 1}));
  EXPECT_EQ(RowSources(6, 10, 5), (std::vector<int>{0, 1, 1, 1, 2}));
  EXPECT_EQ(RowSources(8, 10, 5), (std::vector<int>{0, 1, 2, 2, 3}));
  EXPECT_EQ(RowSources(9, 10, 5), (std::vector<int>{0, 1, 2, 3, 4}));
  watcher.copies.clear();
  ClearVisiblePage();
  toolkit::RollEffect(0, 10, 8, 15, 2);  // upwards: steps i = 4, 3, 2, 1 of i copies
  ASSERT_EQ(watcher.copies.size(), 10u);
  EXPECT_EQ(RowSources(3, 10, 5), (std::vector<int>{3, 4, 4, 4, 4}));
  EXPECT_EQ(RowSources(6, 10, 5), (std::vector<int>{2, 3, 3, 3, 4}));
  EXPECT_EQ(RowSources(9, 10, 5), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(CopyOrder, BoxClosesFromTheEdgesAndOpensFromTheCentre) {
  toolkit::BoxEffect(0, 0, 40, 40, 1);  // five columns, steps of 8 rows
  EXPECT_EQ(Blocks(), (std::vector<Block>{{0, 0, 5, 8}, {0, 32, 5, 8}, {4, 8, 1, 32}, {0, 8, 1, 32},
                                          {0, 8, 5, 8}, {0, 24, 5, 8}, {3, 16, 1, 24}, {1, 16, 1, 24},
                                          {0, 0, 5, 40}}));
  watcher.copies.clear();
  toolkit::BoxEffect(0, 0, 160, 100, 2);  // 20 columns, 100 rows
  EXPECT_EQ(toolkit::BoxStep, 5);
  const std::vector<Block> opening = Blocks();
  ASSERT_EQ(opening.size(), 11u);  // d = 9 .. 0 (d = 10 has no columns), then the whole
  EXPECT_EQ(opening[0], (Block{9, 55, 2, 10}));
  EXPECT_EQ(opening[1], (Block{8, 50, 4, 20}));
  EXPECT_EQ(opening.back(), (Block{0, 0, 20, 100}));
  watcher.copies.clear();
  toolkit::BoxEffect(0, 0, 40, 40, 1);  // a closing box now steps by 5 rows
  EXPECT_EQ(Blocks().front(), (Block{0, 0, 5, 5}));
}

TEST_F(CopyOrder, BoxOpeningWithMoreColumnsThanRowsStepsByNoRows) {
  toolkit::BoxEffect(0, 0, 160, 10, 2);  // 20 columns, 10 rows: 0 rows a step, one row a copy
  EXPECT_EQ(toolkit::BoxStep, 0);
  EXPECT_EQ(Blocks().front(), (Block{9, 0, 2, 1}));
  EXPECT_EQ(Blocks().back(), (Block{0, 0, 20, 10}));
}

TEST_F(CopyOrder, DissolveCopiesSingleCellsOnceEachThenTheRestAtOnce) {
  rtl::RandSeed = 12345;
  toolkit::DissolveEffect(0, 0, 80, 300, 0);  // 3000 cells: all but one of them singly
  const std::vector<Block> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 3000u);
  std::set<std::pair<int, int>> seen;
  for (size_t i = 0; i + 1 < blocks.size(); ++i) {
    EXPECT_EQ(blocks[i].columns * blocks[i].rows, 1);
    EXPECT_TRUE(seen.insert({blocks[i].column, blocks[i].row}).second) << "cell copied twice: " << blocks[i];
  }
  EXPECT_EQ(blocks.back(), (Block{0, 0, 10, 300}));
}

// ---- waits

TEST_F(EffectsTest, EffectsWaitAfterEachStripCellOrStepWhereTheySaySo) {
  struct Case {
    const char* name;
    TransitionEffect effect;
    uint8_t variant;
    uint64_t waits;  // on 6 columns of 23 rows at (8, 10)
  };
  const Case cases[] = {
      {"wipe across", toolkit::WipeEffect, 1, 6},       {"wipe down", toolkit::WipeEffect, 4, 23},
      {"interlace", toolkit::InterlaceEffect, 2, 23},   {"dissolve", toolkit::DissolveEffect, 0, 0},
      {"diagonal", toolkit::DiagonalEffect, 3, 6 * 5},  {"slide", toolkit::SlideEffect, 2, 0},
      {"roll", toolkit::RollEffect, 1, 0},              {"split rows", toolkit::SplitEffect, 1, 2 * 12},
      {"split columns", toolkit::SplitEffect, 2, 2 * 4}, {"blinds", toolkit::BlindsEffect, 0, 23},
      {"closing box", toolkit::BoxEffect, 1, 3},        {"opening box", toolkit::BoxEffect, 2, 4},
  };
  toolkit::TransitionDelay = 3;
  for (const Case& c : cases) {
    toolkit::BoxStep = 8;
    EXPECT_EQ(ElapsedMs([&] { c.effect(8, 10, 56, 33, c.variant); }), 3 * c.waits) << c.name;
  }
}

}  // namespace
