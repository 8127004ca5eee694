// Push buttons: their exact picture raised and pressed, the animation's steps, the keys they put
// into the keyboard buffer, and the hit test.

#include "toolkit/ui/dialogs/push_button.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/bios/glyphs.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "tests/support/ui_fixture.h"

namespace {

using namespace toolkit;
using input_test::Pixel;
using input_test::TakeKeys;
using input_test::VisiblePlanes;

constexpr int kBackground = 2;
constexpr ColourSet kCaption{1, 14, 1, 0}, kBody{4, 15, 1, 8};
constexpr std::string_view kOk = "  Ok  ";

struct Buttons : ui_test::UiTest {
  // The body on a screen of the background colour, with a caption button "  Ok  " of depth 3 at
  // (100, 100) made.
  void RunWithButton(const std::function<void(PushButton&)>& body) {
    EXPECT_EQ(RunUi([&] {
                graph::SetFillStyle(graph::kSolidFill, kBackground);
                graph::Bar(0, 0, 639, 349);
                PushButton button;
                ButtonInit(100, 100, kOk, kCaption, kBody, 0x1C0D, 0x3920, nullptr, 3, button);
                body(button);
                ButtonDone(button);
              }),
              0);
  }
};

// The colour the button drawn with its body at (bx, by) and that many shadow lines gives (x, y).
int ButtonPixel(int x, int y, int bx, int by, int shadows) {
  constexpr int w = 54, h = 14;
  if (x >= bx && x <= bx + w && y >= by && y <= by + h) {
    const bool frameColumn = (x == bx + 1 || x == bx + w - 1) && y >= by + 1 && y <= by + h - 1;
    const bool frameRow = (y == by + 1 || y == by + h - 1) && x >= bx + 1 && x <= bx + w - 1;
    if (frameColumn || frameRow) return kBody.Colour;
    if (x < bx + 3 || x > bx + 51 || y < by + 3 || y > by + 11) return kBody.Fill;
    // The caption's 48 x 8 pixels are centred on (bx + 27, by + 8).
    const int cx = x - (bx + 3), cy = y - (by + 4);
    const bool ink = cx < 48 && cy >= 0 && (bios::Glyph8x8(uint8_t(kOk[size_t(cx / 8)]))[cy] & (0x80 >> cx % 8));
    return ink ? kCaption.Colour : kCaption.Fill;
  }
  for (int i = 1; i <= shadows; ++i) {
    if (y == by + h + i && x >= bx + i && x <= bx + w + i) return kBody.Shadow;
    if (x == bx + w + i && y >= by + i && y <= by + h + i) return kBody.Shadow;
  }
  return kBackground;
}

// Every pixel around the button as ButtonPixel says.
void ExpectButton(int bx, int by, int shadows) {
  const ui_test::Planes planes = VisiblePlanes();
  for (int y = 95; y < 125; ++y)
    for (int x = 95; x < 165; ++x) ASSERT_EQ(Pixel(planes, x, y), ButtonPixel(x, y, bx, by, shadows)) << x << "," << y;
}

TEST_F(Buttons, ACaptionButtonOf6CharactersIs54By14AndAnImageButtonTakesTheImagesSize) {
  RunWithButton([](PushButton& button) {
    EXPECT_EQ(button.Width, 54);
    EXPECT_EQ(button.Height, 14);
    const std::array<uint8_t, 4 + 4 * 4> image{19, 0, 3, 0};  // 20 x 4
    PushButton picture;
    ButtonInit(0, 0, "", kCaption, kBody, 0, 0, image.data(), 2, picture);
    EXPECT_EQ(picture.Width, 19);
    EXPECT_EQ(picture.Height, 3);
  });
}

TEST_F(Buttons, RaisedAndPressedPicturesArePixelExact) {
  RunWithButton([](PushButton& button) {
    ButtonShow(button);
    EXPECT_EQ(button.UnderColour, kBackground);
    ExpectButton(100, 100, 3);
    ButtonPress(button);
    ExpectButton(103, 103, 0);
    ButtonRelease(button);
    ExpectButton(100, 100, 3);
  });
}

TEST_F(Buttons, PressTakesThreeStepsReleaseFourAndEachPutsItsKey) {
  RunWithButton([](PushButton& button) {
    button.StepTime = 100;  // 50 ms of tone and 50 of silence a step
    ButtonShow(button);
    // Whole steps, and the little time the mouse reads around them let pass.
    const auto steps = [start = pc::M().Now()] { return (pc::ToMs(pc::M().Now() - start) + 50) / 100; };
    ButtonPress(button);
    EXPECT_EQ(steps(), 3u);
    EXPECT_EQ(button.Pressed, 1);
    ButtonPress(button);  // down already: nothing
    EXPECT_EQ(steps(), 3u);
    ButtonRelease(button);
    EXPECT_EQ(steps(), 7u);
    EXPECT_EQ(button.Pressed, 0);
    EXPECT_EQ(TakeKeys(), (std::vector<uint16_t>{0x1C0D, 0x3920}));
  });
}

TEST_F(Buttons, AFullKeyboardBufferDropsTheButtonsKey) {
  for (const int waiting : {14, 15}) {
    SCOPED_TRACE(waiting);
    RunWithButton([&](PushButton& button) {
      ButtonShow(button);
      std::vector<uint16_t> expected;
      for (int i = 0; i < waiting; ++i) {
        const uint16_t key = uint16_t(0x1E61 + i);
        ASSERT_TRUE(bios::StoreKey(pc::M().Shared(), key));
        expected.push_back(key);
      }
      if (waiting < 15) expected.push_back(0x1C0D);
      ButtonPress(button);
      EXPECT_EQ(button.Pressed, 1);
      EXPECT_EQ(TakeKeys(), expected);
    });
  }
}

TEST_F(Buttons, AButtonShownWithoutRoomForItsUnderCopyNeitherMovesNorPutsKeys) {
  RunWithButton([](PushButton& button) {
    ui_test::ExhaustHeap(100);
    ButtonShow(button);
    EXPECT_EQ(button.Under, 0u);
    EXPECT_EQ(button.BackgroundSaved, 1);  // in a planar file
    EXPECT_FALSE(button.Background.FileName.empty());
    const ui_test::Planes before = VisiblePlanes();
    ButtonPress(button);
    EXPECT_EQ(button.Pressed, 0);
    EXPECT_EQ(VisiblePlanes(), before);
    EXPECT_TRUE(TakeKeys().empty());
  });
}

TEST_F(Buttons, AHitLiesStrictlyInsideTheBodyAndShadow) {
  RunWithButton([](PushButton& button) {
    const struct {
      int16_t x, y;
      bool hit;
    } cases[] = {
        {100, 105, false}, {105, 100, false}, {101, 101, true},  {156, 116, true},
        {157, 110, false}, {120, 117, false}, {130, 108, true},  {99, 108, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ButtonHit(c.x, c.y, button), c.hit) << c.x << "," << c.y;
  });
}

}  // namespace
