// The picture element: pictures at their own scale and resampled, cut to the frame window,
// revealed through an effect; the trimmed DOS memory block, the places of the buffers, bad
// pictures, the map's box and the names of frame pictures.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/host/shot.h"
#include "platform/pc/machine.h"
#include "platform/picture/kit.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/memory_layout.h"
#include "player/drawing/drawing_state.h"
#include "player/drawing/frame_viewport.h"
#include "player/elements/picture_element.h"
#include "player/frame/frame_file.h"
#include "tests/player/elements/picture_fixture.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/transition_effects.h"

namespace picture_element_test {
namespace {

// The visible page with the picture's pixels from (left, top) on, as far as the columns and
// rows given, and the background elsewhere; the picture's pixel (px0, py0) comes first.
Screen VisibleWith(int left, int top, int columns, int rows, int px0 = 0, int py0 = 0,
                   uint8_t background = kVisibleBackground) {
  Screen s = Screen::Plain(background);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) s.Set(left + x, top + y, PatternColour(px0 + x, py0 + y));
  return s;
}

// ---- at the view scale

TEST_F(PictureElementTest, AtItsOwnScaleThePictureIsCopiedPixelForPixel) {
  struct Case {
    double viewScale;
    int16_t originX, originY, x, y;
    int left, top;  // where the corner lands
  };
  const Case cases[] = {
      {1.0, 0, 0, 100, 50, 100, 50},
      {2.0, 10, 4, 60, 30, 100, 68},  // the same scale in the picture: still pixel for pixel
  };
  PutPicture("pic.pcx", PatternImage(40, 30));
  for (const Case& c : cases) {
    RunShow(
        [&] {
          player::LeaveFrameViewport();
          toolkit::ViewState.OriginX = c.originX;
          toolkit::ViewState.OriginY = c.originY;
          player::EnterFrameViewport();
          const toolkit::ViewStateRecord view = toolkit::ViewState;
          player::ShowPicture(Picture("PIC.PCX", c.x, c.y, c.viewScale));
          EXPECT_TRUE(Page(0) == VisibleWith(c.left, c.top, 40, 30)) << "view scale " << c.viewScale;
          EXPECT_TRUE(Page(1) == Screen::Plain(kHiddenBackground));
          // Back in the frame viewport as it was.
          EXPECT_TRUE(player::InsideFrameViewport);
          EXPECT_EQ(toolkit::ViewState.OriginX, view.OriginX);
          EXPECT_EQ(toolkit::ViewState.OriginY, view.OriginY);
        },
        c.viewScale);
  }
}

// Every effect with each of its variants and one outside its list (the dissolve and the blinds
// take none).
struct EffectVariants {
  int16_t effect;
  std::vector<int16_t> variants;
};
const EffectVariants kEffectVariants[] = {
    {1, {1, 2, 3, 4, 0}}, {2, {1, 2, 3}}, {3, {0}},          {4, {1, 2, 3, 4, 5}}, {5, {1, 2, 0}},
    {6, {1, 2, 3, 4, 9}}, {7, {1, 2, 3}}, {8, {1, 2, 0}},    {9, {0}},             {10, {1, 2, 3}},
};

// What the visible page shows before the picture, and what the hidden page still holds of an
// earlier picture: colours of their own at every pixel, so that any pixel taken from the wrong
// page or left out shows.
Screen Painted(uint8_t (*colour)(int x, int y)) {
  Screen s = Screen::Plain(0);
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) s.Set(x, y, colour(x, y));
  return s;
}
uint8_t VisibleBefore(int x, int y) { return uint8_t((5 * x + 11 * y) % 16); }
uint8_t EarlierPicture(int x, int y) { return uint8_t(15 - (x / 3 + 2 * y) % 16); }

uint64_t ElapsedMs(const std::function<void()>& body) {
  const pc::Time start = pc::M().Now();
  body();
  return pc::ToMs(pc::M().Now() - start);
}

TEST_F(PictureElementTest, ThroughEveryEffectThePictureEndsWholeAndNothingElseChanges) {
  struct Size {
    int width, height;
  };
  const Screen visible = Painted(VisibleBefore), earlier = Painted(EarlierPicture);
  for (const Size size : {Size{40, 30}, Size{41, 31}, Size{42, 27}, Size{33, 36}}) {
    PutPicture("pic.pcx", PatternImage(size.width, size.height));
    RunShow([&] {
      for (const int16_t x : {96, 83}) {
        Screen expected = visible;
        for (int py = 0; py < size.height; ++py)
          for (int px = 0; px < size.width; ++px) expected.Set(x + px, 48 + py, PatternColour(px, py));
        for (const EffectVariants& e : kEffectVariants)
          for (const int16_t variant : e.variants) {
            SCOPED_TRACE("effect " + std::to_string(e.effect) + " variant " + std::to_string(variant) + ", " +
                         std::to_string(size.width) + " x " + std::to_string(size.height) + " at " + std::to_string(x));
            PaintPage(0, visible);
            PaintPage(1, earlier);
            toolkit::BoxStep = 8;
            toolkit::TransitionDelay = 2;
            const uint64_t shown = ElapsedMs([&] { player::ShowPicture(Picture("PIC.PCX", x, 48, 1.0, e.effect, variant)); });
            EXPECT_TRUE(Page(0) == expected);
            // The effect waited as it does on the picture's rectangle, last pixels included.
            toolkit::BoxStep = 8;
            toolkit::TransitionDelay = 1;
            const uint64_t waits = ElapsedMs([&] {
              toolkit::TransitionTable[size_t(e.effect)](x, 48, int16_t(x + size.width - 1), int16_t(48 + size.height - 1),
                                                         uint8_t(variant));
            });
            EXPECT_EQ(shown, 2 * waits);
          }
      }
    });
  }
}

TEST_F(PictureElementTest, ThroughEveryEffectAResampledPictureEndsAsWithoutOne) {
  // 21 x 15 pixels doubled from x 83: 41 x 29 screen pixels, starting inside a byte.
  PutPicture("pic.pcx", PatternImage(21, 15));
  const Screen visible = Painted(VisibleBefore), earlier = Painted(EarlierPicture);
  RunShow([&] {
    const auto show = [&](int16_t effect, int16_t variant) {
      PaintPage(0, visible);
      PaintPage(1, earlier);
      player::ShowPicture(Picture("PIC.PCX", 83, 48, 0.5, effect, variant));
      return Page(0);
    };
    const Screen expected = show(0, 0);
    EXPECT_EQ(expected.At(83, 48), PatternColour(0, 0));
    EXPECT_EQ(expected.At(123, 76), PatternColour(20, 14));
    EXPECT_EQ(expected.At(124, 76), VisibleBefore(124, 76));
    for (const EffectVariants& e : kEffectVariants)
      for (const int16_t variant : e.variants)
        EXPECT_TRUE(show(e.effect, variant) == expected) << "effect " << e.effect << " variant " << variant;
  });
}

// A picture's colours come from its file: its black is colour 0 and shows palette entry 0,
// whatever the frame's background made of it (blue for a background of 1, light grey for 7, the
// show's own for 0), and its light grey stays colour 7; the palette is left as the frame set it.
TEST_F(PictureElementTest, APicturesBlackShowsTheFramesBackgroundColour) {
  pcx::Image image = PatternImage(40, 30);
  for (int y = 5; y < 20; ++y)
    for (int x = 4; x < 24; ++x) image.pixels[size_t(y * 40 + x)] = uint8_t(x < 14 ? 0 : 7);
  PutPicture("pic.pcx", image);
  struct Case {
    int16_t background;
    uint32_t rgb;  // of palette entry 0
  };
  for (const auto [background, rgb0] : {Case{1, 0x0000AA}, Case{7, 0xAAAAAA}, Case{0, 0x005555}}) {
    RunShow([&] {
      player::SetFrameBackground(background);
      const std::vector<uint8_t> palette(pc::M().Shared().ega.palette, pc::M().Shared().ega.palette + 16);
      for (const int16_t effect : {0, 1}) {
        player::ShowPicture(Picture("PIC.PCX", 100, 50, 1.0, effect, 1));
        const Screen shown = Page(0);
        for (int y = 0; y < 30; ++y)
          for (int x = 0; x < 40; ++x)
            ASSERT_EQ(shown.At(100 + x, 50 + y), image.pixels[size_t(y * 40 + x)])
                << "background " << background << ", effect " << effect << " at " << x << "," << y;
      }
      EXPECT_EQ(std::vector<uint8_t>(pc::M().Shared().ega.palette, pc::M().Shared().ega.palette + 16), palette);
      // On the screen: the frame's background colour, and light grey.
      const std::vector<uint8_t> rgb = host::RenderRgb(pc::M().Shared(), {});
      const auto at = [&](int x, int y) {
        const size_t i = 3 * size_t(y * 640 + x);
        return uint32_t(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
      };
      EXPECT_EQ(at(105, 56), rgb0) << background;
      EXPECT_EQ(at(120, 56), 0xAAAAAAu) << background;
    });
  }
}

TEST_F(PictureElementTest, EffectNumbersOutsideTheTableShowThePictureDirectly) {
  PutPicture("pic.pcx", PatternImage(40, 30));
  for (int16_t effect : {-1, 11, 300}) {
    RunShow([&] {
      player::ShowPicture(Picture("PIC.PCX", 100, 50, 1.0, effect, 1));
      EXPECT_TRUE(Page(0) == VisibleWith(100, 50, 40, 30)) << effect;
      EXPECT_TRUE(Page(1) == Screen::Plain(kHiddenBackground));
    });
  }
}

TEST_F(PictureElementTest, TheTransitionTableHoldsTheTenEffectsInOrder) {
  RunShow([] {
    const std::array<toolkit::TransitionEffect, 11> expected = {
        nullptr, toolkit::WipeEffect, toolkit::InterlaceEffect, toolkit::DissolveEffect, toolkit::DiagonalEffect,
        toolkit::SpiralEffect, toolkit::SlideEffect, toolkit::RollEffect, toolkit::SplitEffect,
        toolkit::BlindsEffect, toolkit::BoxEffect};
    EXPECT_EQ(toolkit::TransitionTable, expected);
  });
}

// ---- at another scale

TEST_F(PictureElementTest, AtAnotherScaleTheVisiblePartIsResampledToTheNearestPixels) {
  struct Case {
    const char* what;
    int width, height;
    double viewScale, scale;
    std::vector<std::vector<int>> shown;  // the picture's pixels y * 10 + x at (100, 100) on
  };
  const Case cases[] = {
      // 3 x 1 picture pixels apart become 6 x 2: a 7 x 3 area from the 4 x 2 picture.
      {"doubled", 4, 2, 2.0, 1.0, {{0, 0, 1, 2, 2, 3, 3}, {10, 10, 11, 12, 12, 13, 13}, {10, 10, 11, 12, 12, 13, 13}}},
      // 8 x 4 apart become 4 x 2: every second pixel of the 9 x 5 picture.
      {"halved", 9, 5, 1.0, 2.0, {{0, 2, 4, 6, 8}, {20, 22, 24, 26, 28}, {40, 42, 44, 46, 48}}},
      // 7 x 3 apart become 4 x 2 (3.5 and 1.5 rounded up); back in picture pixels that is 8 x 4
      // apart, one more than the picture has, so the cut-out ends at its last pixels.
      {"halved, rounded past the edge", 8, 4, 1.0, 2.0, {{0, 2, 4, 5, 7}, {20, 22, 24, 25, 27}, {30, 32, 34, 35, 37}}},
  };
  for (const Case& c : cases) {
    PutPicture("pic.pcx", PatternImage(c.width, c.height));
    for (int16_t effect : {0, 3}) {
      RunShow(
          [&] {
            const int16_t world = int16_t(100 / c.viewScale);
            player::ShowPicture(Picture("PIC.PCX", world, world, c.scale, effect, 1));
            Screen expected = Screen::Plain(kVisibleBackground);
            for (size_t y = 0; y < c.shown.size(); ++y)
              for (size_t x = 0; x < c.shown[y].size(); ++x)
                expected.Set(100 + int(x), 100 + int(y), PatternColour(c.shown[y][x] % 10, c.shown[y][x] / 10));
            EXPECT_TRUE(Page(0) == expected) << c.what << ", effect " << effect;
            // Through an effect the hidden page gets the visible page's byte cells under the
            // resampled part and then the part itself.
            Screen hidden = Screen::Plain(kHiddenBackground);
            for (int y = 100; y < 100 + int(c.shown.size()); ++y)
              for (int x = 96; x < 112; ++x) hidden.Set(x, y, expected.At(x, y));
            EXPECT_TRUE(Page(1) == (effect ? hidden : Screen::Plain(kHiddenBackground))) << c.what;
          },
          c.viewScale);
    }
  }
}

TEST_F(PictureElementTest, OnlyTheCutOutUnderTheWindowIsResampled) {
  // 400 x 300 pixels at twice their size from (600, 300): 40 x 30 screen pixels show.
  PutPicture("big.pcx", PatternImage(400, 300));
  RunShow(
      [&] {
        WatchDos({0x48});
        player::ShowPicture(Picture("BIG.PCX", 300, 150, 1.0));
        // Two pixels a byte: the picture, then the cut-out of 21 x 16 picture pixels (the window's
        // 39 x 29 in picture pixels, rounded), then the visible 40 x 30.
        std::vector<uint16_t> sizes;
        for (const DosCall& c : dosCalls)
          if (c.in.bx != 0xFFFF) sizes.push_back(c.in.bx);
        EXPECT_EQ(sizes, (std::vector<uint16_t>{200 * 300 / 16, (11 * 16 + 15) / 16, (20 * 30 + 15) / 16}));
        EXPECT_EQ(Page(0).At(600, 300), PatternColour(0, 0));
        EXPECT_EQ(Page(0).At(639, 329), PatternColour(20, 15));
        EXPECT_EQ(Page(0).At(600, 330), kVisibleBackground);
      },
      2.0);
}

// ---- the frame window's edges

TEST_F(PictureElementTest, APictureShowsOnlyItsPartInsideTheFrameWindow) {
  struct Case {
    const char* what;
    int width, height;
    int16_t x, y;
    int left, top, columns, rows, px0, py0;  // columns 0: nothing is drawn
  };
  const Case cases[] = {
      {"past the left and top edges", 20, 10, -5, -3, 1, 1, 14, 6, 6, 4},
      {"past the right and bottom edges", 20, 10, 630, 325, 630, 325, 10, 5, 0, 0},
      {"outside", 20, 10, -50, -50, 0, 0, 0, 0, 0, 0},
      {"beyond the right edge", 20, 10, 700, 50, 0, 0, 0, 0, 0, 0},
      {"one column inside", 20, 10, 639, 100, 0, 0, 0, 0, 0, 0},
      {"one pixel wide", 1, 10, 100, 100, 0, 0, 0, 0, 0, 0},
      {"one pixel high", 20, 1, 100, 100, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    PutPicture("pic.pcx", PatternImage(c.width, c.height));
    RunShow([&] {
      player::ShowPicture(Picture("PIC.PCX", c.x, c.y));
      EXPECT_TRUE(Page(0) == VisibleWith(c.left, c.top, c.columns, c.rows, c.px0, c.py0)) << c.what;
    });
  }
}

TEST_F(PictureElementTest, AScaledPictureAtTheLeftEdgeStartsWithThePixelUnderTheWindowsEdge) {
  // 20 x 10 pixels doubled from screen x -20: the window's edge at x 1 lies 21 screen pixels in,
  // which is picture pixel Round(10.5) = 11. The cut-out, 11 to 19, is spread over 18 columns.
  PutPicture("pic.pcx", PatternImage(20, 10));
  RunShow(
      [&] {
        player::ShowPicture(Picture("PIC.PCX", -10, 20, 1.0));
        const Screen visible = Page(0);
        EXPECT_EQ(visible.At(0, 40), kVisibleBackground);
        EXPECT_EQ(visible.At(1, 40), PatternColour(11, 0));
        EXPECT_EQ(visible.At(3, 42), PatternColour(12, 1));
        EXPECT_EQ(visible.At(18, 40), PatternColour(19, 0));
        EXPECT_EQ(visible.At(19, 40), kVisibleBackground);
      },
      2.0);
}

// ---- the DOS memory block

TEST_F(PictureElementTest, TheBlockEnds1000BytesAboveTheHeapTopWhileThePictureIsLoaded) {
  PutPicture("pic.pcx", PatternImage(40, 30));
  RunShow([&] {
    const uint16_t before = ProgramBlockParagraphs();
    const pc::FarPtr heapEnd = rtl::HeapEnd(), heapTop = rtl::HeapPtr();
    const uint32_t memAvail = rtl::MemAvail();
    std::vector<uint16_t> resizes, trimmedTo, blockWhileLoading;
    std::vector<uint32_t> heapRoomWhileLoading;
    const pc::FarPtr dos = pc::M().GetIntVec(0x21);
    pc::M().SetIntVec(0x21, pc::M().RegisterHandler([&](pc::Regs& r) {
      if (r.ah == 0x48 && r.bx != 0xFFFF) {  // the kit asks DOS for a buffer
        blockWhileLoading.push_back(ProgramBlockParagraphs());
        heapRoomWhileLoading.push_back(rtl::MaxAvail());
      }
      if (r.ah == 0x4A) {
        resizes.push_back(r.bx);
        trimmedTo.push_back(uint16_t((pc::LinearOf(rtl::HeapPtr()) + 1000 - rtl::BlockLinear(0) + 15) / 16));
      }
      pc::M().Call(dos, r);
    }));
    player::ShowPicture(Picture("PIC.PCX", 100, 50));
    EXPECT_EQ(Page(0).At(100, 50), PatternColour(0, 0));
    ASSERT_EQ(resizes.size(), 2u);
    EXPECT_EQ(resizes[0], trimmedTo[0]);
    EXPECT_EQ(resizes[1], before);
    ASSERT_EQ(blockWhileLoading.size(), 1u);
    EXPECT_EQ(blockWhileLoading[0], trimmedTo[0]);
    EXPECT_LE(heapRoomWhileLoading[0], 1000u);
    EXPECT_EQ(ProgramBlockParagraphs(), before);
    EXPECT_EQ(rtl::HeapEnd(), heapEnd);
    EXPECT_EQ(rtl::HeapPtr(), heapTop);
    EXPECT_EQ(rtl::MemAvail(), memAvail);
  });
}

TEST_F(PictureElementTest, WithLessThan1000BytesAboveTheHeapTopTheHeapKeepsItsEnd) {
  PutPicture("pic.pcx", PatternImage(40, 30));
  RunShow([&] {
    while (rtl::MaxAvail() > 500 + rtl::kLargestHeapBlock) rtl::GetMem(rtl::kLargestHeapBlock);
    rtl::GetMem(rtl::MaxAvail() - 500);
    const pc::FarPtr heapEnd = rtl::HeapEnd();
    const uint16_t before = ProgramBlockParagraphs();
    std::vector<pc::FarPtr> heapEndWhileLoading;
    const pc::FarPtr dos = pc::M().GetIntVec(0x21);
    pc::M().SetIntVec(0x21, pc::M().RegisterHandler([&](pc::Regs& r) {
      if (r.ah == 0x48 && r.bx != 0xFFFF) heapEndWhileLoading.push_back(rtl::HeapEnd());
      pc::M().Call(dos, r);
    }));
    player::ShowPicture(Picture("PIC.PCX", 100, 50));  // in EMS: DOS has no memory to give
    EXPECT_EQ(Page(0).At(100, 50), PatternColour(0, 0));
    ASSERT_FALSE(heapEndWhileLoading.empty());
    for (pc::FarPtr end : heapEndWhileLoading) EXPECT_EQ(end, heapEnd);
    EXPECT_EQ(ProgramBlockParagraphs(), before);
    EXPECT_EQ(rtl::HeapEnd(), heapEnd);
  });
}

TEST_F(PictureElementTest, AFramesPictureIsHeldOnTheHeapWhileItIsShown) {
  PutPicture("pic.pcx", PatternImage(40, 30));
  PutHostFile("frame.frm", std::string(30, '\0'));
  RunShow([&] {
    ASSERT_TRUE(player::OpenFrameStream("FRAME.FRM"));
    const uint32_t memAvail = rtl::MemAvail();
    WatchDos({0x4A});
    player::ShowPicture(Picture("C:\\PIC.PCX", 100, 50));
    player::ShowFramePicture(Picture("PIC.PCX", 100, 50), false);
    EXPECT_EQ(rtl::MemAvail(), memAvail);
    player::FrameStream.Close();
    ASSERT_EQ(dosCalls.size(), 4u);  // trimmed and restored, alone and as the frame's
    EXPECT_EQ(dosCalls[2].in.bx, dosCalls[0].in.bx + 6);  // the record's 95 bytes take 96 of the heap
    EXPECT_EQ(dosCalls[3].in.bx, dosCalls[1].in.bx);
  });
}

// ---- pictures that cannot be shown, and what every path gives back

struct Leftovers {
  uint16_t block, largestDosBlock, emsPages;
  uint32_t memAvail;
  pc::FarPtr heapEnd;
  bool operator==(const Leftovers&) const = default;
};
Leftovers Now() {
  return {ProgramBlockParagraphs(), LargestFreeDosBlock(), FreeEmsPages(), rtl::MemAvail(), rtl::HeapEnd()};
}

std::vector<uint8_t> PcxBytes(const pcx::Image& image, pcx::Format format) {
  pcx::Image coloured = image;
  coloured.palette = pcx::StandardPalette();
  if (format == pcx::Format::kMono) coloured.palette.resize(2);
  return pcx::EncodePcx(coloured, format);
}

void PutBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST_F(PictureElementTest, APictureThatCannotBeShownDrawsNothingAndLeavesNothingBehind) {
  const std::vector<uint8_t> good = PcxBytes(PatternImage(40, 30), pcx::Format::kPlanes4);
  std::vector<uint8_t> cutShort(good.begin(), good.begin() + 128 + 200);
  std::vector<uint8_t> notPcx(good);
  notPcx[0] = 'P';
  std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 60);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // empty: no file
    bool trims;                  // the block is trimmed (and given back) on the way
  };
  const std::vector<Case> cases = {
      {"a missing file", {}, false},
      {"a file that is no PCX picture", notPcx, false},
      {"half a header", headerOnly, false},
      {"data that ends early", cutShort, true},
      {"16 colours on 640 x 200", PcxBytes(PatternImage(640, 200), pcx::Format::kPlanes4), false},
      {"2 colours on 640 x 350", PcxBytes(pcx::Image{640, 350, std::vector<uint8_t>(640 * 350, 1), {}, 0, 0},
                                           pcx::Format::kMono), false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("pic.pcx");
    if (!c.bytes.empty()) PutBytes("pic.pcx", c.bytes);
    for (double scale : {1.0, 2.0}) {
      RunShow([&] {
        const Leftovers before = Now();
        WatchDos({0x4A});
        player::ShowPicture(Picture("PIC.PCX", 100, 50, scale, 2, 1));
        EXPECT_TRUE(Page(0) == Screen::Plain(kVisibleBackground)) << c.what;
        EXPECT_TRUE(Page(1) == Screen::Plain(kHiddenBackground)) << c.what;
        EXPECT_TRUE(Now() == before) << c.what;
        EXPECT_EQ(dosCalls.size(), c.trims ? 2u : 0u) << c.what;
        EXPECT_NE(picture::KitDiskSwapActive(), picture::kKitOk);
      });
    }
  }
}

TEST_F(PictureElementTest, PicturesForLargerAndOtherScreensAndPlacedAnywhereAreShown) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  pcx::Image byteImage = PatternImage(40, 30);
  byteImage.palette = pcx::StandardPalette();  // the 16 colours as the first of 256
  pcx::Image placed = PatternImage(40, 30);
  placed.xmin = 40000;  // its window 40000..40039 across in the header
  placed.ymin = 33000;
  const Case cases[] = {
      {"16 colours on 640 x 480", PcxBytes(PatternImage(640, 480), pcx::Format::kPlanes4)},
      {"256 colours", pcx::EncodePcx(byteImage, pcx::Format::kByte)},
      {"a window far from 0 in the header", PcxBytes(placed, pcx::Format::kPlanes4)},
  };
  for (const Case& c : cases) {
    PutBytes("pic.pcx", c.bytes);
    RunShow([&] {
      player::ShowPicture(Picture("PIC.PCX", 100, 50));
      EXPECT_EQ(Page(0).At(100, 50), PatternColour(0, 0)) << c.what;
      EXPECT_EQ(Page(0).At(139, 79), PatternColour(39, 29)) << c.what;
    });
  }
}

TEST_F(PictureElementTest, APictureWithoutRoomAnywhereDrawsNothingAndGivesEverythingBack) {
  // 4000 x 350 pixels need 700 000 bytes: more than conventional memory and the disk's room;
  // there is no EMS.
  PutPicture("wide.pcx", PatternImage(4000, 350));
  Setting("TAVOLIN_EMS_KB", "0");
  Setting("TAVOLIN_DISK_FREE", "C=100000");
  RunShow([&] {
    const Leftovers before = Now();
    WatchDos({0x4A});
    player::ShowPicture(Picture("WIDE.PCX", 0, 0));
    EXPECT_TRUE(Page(0) == Screen::Plain(kVisibleBackground));
    EXPECT_TRUE(Now() == before);
    EXPECT_EQ(dosCalls.size(), 2u);  // trimmed and given back
  });
  for (const auto& entry : std::filesystem::directory_iterator(Folder()))
    EXPECT_EQ(entry.path().extension(), ".pcx") << entry.path();
}

// ---- where the buffers go

TEST_F(PictureElementTest, BuffersGoToConventionalMemoryThenEmsThenDisk) {
  struct Case {
    const char* what;
    int width;
    const char* ems;
    std::vector<std::string> places;  // of the picture's buffer, in the order tried
  };
  const Case cases[] = {
      {"a small picture", 400, "1024", {"memory"}},
      {"a picture too large for conventional memory", 2000, "1024", {"memory refused", "EMS"}},
      {"the same without EMS", 2000, "0", {"memory refused", "disk"}},
  };
  for (const Case& c : cases) {
    PutPicture("pic.pcx", PatternImage(c.width, 600));
    Setting("TAVOLIN_EMS_KB", c.ems);
    RunShow([&] {
      std::vector<std::string> places;
      const pc::FarPtr dos = pc::M().GetIntVec(0x21), emm = pc::M().GetIntVec(0x67);
      pc::M().SetIntVec(0x21, pc::M().RegisterHandler([&](pc::Regs& r) {
        const pc::Regs in = r;
        pc::M().Call(dos, r);
        if (in.ah == 0x48 && in.bx != 0xFFFF && places.empty()) places.push_back(r.Carry() ? "memory refused" : "memory");
        if (in.ah == 0x5B && places.size() == 1) places.push_back("disk");
      }));
      pc::M().SetIntVec(0x67, pc::M().RegisterHandler([&](pc::Regs& r) {
        if (r.ah == 0x43 && places.size() == 1) places.push_back("EMS");
        pc::M().Call(emm, r);
      }));
      player::ShowPicture(Picture("PIC.PCX", 0, 0));
      EXPECT_EQ(places, c.places) << c.what;
      EXPECT_EQ(Page(0).At(1, 1), PatternColour(1, 1)) << c.what;
      EXPECT_EQ(Page(0).At(300, 300), PatternColour(300, 300)) << c.what;
      EXPECT_NE(picture::KitDiskSwapActive(), picture::kKitOk) << c.what;  // ended by the picture
    });
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
      EXPECT_EQ(entry.path().extension(), ".pcx") << c.what << ": " << entry.path();
  }
}

// ---- frame pictures and the map

TEST_F(PictureElementTest, AFramePictureIsTakenFromTheFramesDirectoryWhateverItsLength) {
  const std::string folder(120, 'd');
  std::filesystem::create_directory(folder);
  PutPicture(folder + "/pic.pcx", PatternImage(40, 30));
  PutHostFile(folder + "/frame.frm", std::string(30, '\0'));
  RunShow([&] {
    ASSERT_TRUE(player::OpenFrameStream("C:\\" + folder + "\\FRAME.FRM"));
    WatchDos({0x3D});
    player::ShowFramePicture(Picture("PIC.PCX", 100, 50), false);
    EXPECT_TRUE(Page(0) == VisibleWith(100, 50, 40, 30));
    ASSERT_FALSE(dosCalls.empty());
    for (const DosCall& c : dosCalls) {
      EXPECT_EQ(c.in.al & 7, 0) << "opened for writing";
      EXPECT_FALSE(c.out.Carry());
    }
    player::FrameStream.Close();
  });
}

TEST_F(PictureElementTest, InTheMapAPictureIsACrossedBoxOfItsScaledSize) {
  PutPicture("pic.pcx", PatternImage(31, 16));
  PutHostFile("frame.frm", std::string(30, '\0'));
  RunShow(
      [&] {
        ASSERT_TRUE(player::OpenFrameStream("FRAME.FRM"));
        int16_t width = 0, height = 0;
        ASSERT_EQ(player::PictureSize(Picture("C:\\PIC.PCX", 0, 0, 1.0), width, height), picture::kKitOk);
        EXPECT_EQ(width, 60);
        EXPECT_EQ(height, 30);
        graph::SetColor(3);
        player::ShowFramePicture(Picture("PIC.PCX", 20, 10, 1.0), true);
        player::ShowFramePicture(Picture("MISSING.PCX", 100, 100, 1.0), true);
        player::FrameStream.Close();
        EXPECT_EQ(graph::GetColor(), 3);
        // In the frame viewport, whose origin is a world unit further on, (20, 10) is the
        // screen's (39, 19).
        const Screen visible = Page(0);
        for (auto [x, y] : {std::pair{39, 19}, {99, 19}, {39, 49}, {99, 49}, {69, 34}, {69, 19}, {39, 34}, {59, 29}, {59, 39}})
          EXPECT_EQ(visible.At(x, y), 12) << x << "," << y;
        EXPECT_EQ(visible.At(69, 24), kVisibleBackground);
        for (int y = 0; y < 350; ++y)
          for (int x = 0; x < 640; ++x)
            if (visible.At(x, y) == 12) {
              EXPECT_TRUE(x >= 39 && x <= 99 && y >= 19 && y <= 49) << x << "," << y;
            }
      },
      2.0);
}

TEST_F(PictureElementTest, APictureAtScaleZeroHasNoSizeAndIsNotShown) {
  PutPicture("pic.pcx", PatternImage(40, 30));
  RunShow([&] {
    int16_t width = 7, height = 7;
    EXPECT_LT(player::PictureSize(Picture("PIC.PCX", 0, 0, 0.0), width, height), 0);
    player::ShowPicture(Picture("PIC.PCX", 100, 50, 0.0));
    EXPECT_TRUE(Page(0) == Screen::Plain(kVisibleBackground));
  });
}

}  // namespace
}  // namespace picture_element_test
