// The trailing block: read into its list and text as far as the frame file holds it, read
// again by every redraw, emptied when the film leaves the frame, and the frame file never
// written.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "player/elements/trailing_block.h"
#include "player/show/film_loop.h"
#include "player/show/show_state.h"
#include "tests/player/drawing_fixture.h"

namespace {

using namespace player;

class TrailingBlocks : public drawing_test::DrawingTest {
 protected:
  struct Block {
    std::vector<std::array<uint8_t, kTrailingItemSize>> items;
    std::array<uint8_t, kTrailingTextSize> text{};
  };
  // The block the frame leaves in memory, after `runs` runs of the interpreter.
  Block Loaded(const std::string& frame, int runs = 1) {
    Block b;
    RunFrame(frame, [&] {
      for (int i = 1; i < runs; ++i) {
        InterpretFrame(false, false);
      }
      for (uint16_t n = 1; n <= TrailingBlockList.Count(); ++n) {
        EXPECT_EQ(TrailingBlockList.SizeAt(n), kTrailingItemSize);
        TrailingBlockList.Get(b.items.emplace_back().data(), kTrailingItemSize, n);
      }
      b.text = TrailingText;
    });
    return b;
  }
  // Item i (counted from 1) as the assembler fills it: every byte i.
  static std::array<uint8_t, kTrailingItemSize> Item(uint8_t i) {
    std::array<uint8_t, kTrailingItemSize> item;
    item.fill(i);
    return item;
  }
  static std::array<uint8_t, kTrailingTextSize> Text(const std::vector<uint8_t>& bytes) {
    std::array<uint8_t, kTrailingTextSize> text{};
    std::copy(bytes.begin(), bytes.end(), text.begin());
    return text;
  }
};

TEST_F(TrailingBlocks, TheItemsAndTheTextAreReadAsStored) {
  struct Case {
    std::string frame;
    size_t items;
    std::vector<uint8_t> text;
  };
  std::string longText;  // 300 bytes, the bytes 1, 2, 3 and so on
  std::vector<uint8_t> first256;
  for (int i = 1; i <= 300; ++i) {
    longText += {' ', "0123456789ABCDEF"[i / 16 % 16], "0123456789ABCDEF"[i % 16]};
    if (i <= 256) first256.push_back(uint8_t(i));
  }
  for (const Case& c : std::vector<Case>{
           {"trailing-block 0\n", 0, {}},
           {"trailing-block 3 14 01 02\n", 3, {0x14, 1, 2}},
           // A count beyond the items held: the items held, and no text behind them.
           {"trailing-block 1 count=5\n", 1, {}},
           {"trailing-block 2 count=65535\n", 2, {}},
           // A text beyond the 256 bytes a text holds: its first 256 bytes.
           {"trailing-block 0" + longText + " length=300\n", 0, first256},
           // A text cut short is not taken.
           {"trailing-block 1 05 length=30\n", 1, {}},
           {"trailing-block 2 20\ncut 5\n", 2, {}},
           // Cut inside an item: the whole items before it.
           {"trailing-block 3\ncut 100\n", 2, {}},
           {"trailing-block 3\ncut 12\n", 3, {}},
           {"word -32401\nbytes 01\n", 0, {}},
       }) {
    const Block b = Loaded(c.frame);
    ASSERT_EQ(b.items.size(), c.items) << c.frame;
    for (size_t i = 0; i < b.items.size(); ++i) EXPECT_EQ(b.items[i], Item(uint8_t(i + 1))) << c.frame << i;
    EXPECT_EQ(b.text, Text(c.text)) << c.frame;
  }
}

TEST_F(TrailingBlocks, ARedrawReadsTheBlockAgainInsteadOfAddingToIt) {
  const Block b = Loaded("colour 2\ntrailing-block 3 14\n", 3);
  EXPECT_EQ(b.items.size(), 3u);
  EXPECT_EQ(b.text, Text({0x14}));
}

TEST_F(TrailingBlocks, TheFilmLeavesEachFrameWithTheBlockEmptiedAndTheFileAsItWas) {
  PutFrame("A.FRM", "colour 1\ntrailing-block 3 14\n");
  PutFrame("B.FRM", "colour 2\n");
  PutFilm("FILM.GLB", {"A.FRM", "A.FRM", "B.FRM"});
  const std::string before = HostFile("A.FRM");
  std::vector<uint16_t> itemsAtEachOpen;
  EXPECT_EQ(RunShow([&] {
              TrailingBlockInit();
              AutoShow = true;
              AutoDelay = 100;
              WatchOpens();
              // The items in memory whenever the next frame is opened: the block of the frame
              // before was emptied when it was left.
              const pc::FarPtr watcher = pc::M().GetIntVec(0x21);
              pc::M().SetIntVec(0x21, pc::M().RegisterHandler([&, watcher](pc::Regs& r) {
                const bool open = r.ah == 0x3D;
                pc::M().Call(watcher, r);
                if (open && opened.back().ends_with(".FRM")) itemsAtEachOpen.push_back(TrailingBlockList.Count());
              }));
              EXPECT_TRUE(PlayFilm("FILM.GLB", 0));
              EXPECT_EQ(TrailingBlockList.Count(), 0);
            }),
            0);
  EXPECT_EQ(itemsAtEachOpen, (std::vector<uint16_t>{0, 0, 0}));
  EXPECT_EQ(HostFile("A.FRM"), before);
}

}  // namespace
