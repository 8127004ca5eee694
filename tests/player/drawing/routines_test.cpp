// The frame drawing routines called directly: rectangles, images drawn row by row with whole-byte
// clipping on the left, the image buffer and its clipped capture, sprayed areas, the text scale,
// the arrow at a projected point and the font name of a font record.

#include <gtest/gtest.h>

#include <vector>

#include "platform/graph/graph.h"
#include "platform/rtl/heap.h"
#include "player/drawing/frame_geometry.h"
#include "player/drawing/frame_images.h"
#include "player/drawing/frame_text.h"
#include "player/drawing/spray_fill.h"
#include "player/show/show_state.h"
#include "player/view/cursor_3d.h"
#include "tests/player/drawing_fixture.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/services/mouse/soft_cursor.h"

namespace {

using drawing_test::Screen;
using namespace player;

TEST(FrameGeometry, PointInRectOrdersTheCornersAndIncludesTheEdges) {
  EXPECT_TRUE(PointInRect(10, 10, 20, 20, 10, 20));
  EXPECT_TRUE(PointInRect(20, 20, 10, 10, 15, 15));
  EXPECT_TRUE(PointInRect(20, 10, 10, 20, 20, 10));
  EXPECT_FALSE(PointInRect(10, 10, 20, 20, 21, 15));
  EXPECT_FALSE(PointInRect(10, 10, 20, 20, 15, 9));
  EXPECT_TRUE(OnScreen(0, 0));
  EXPECT_TRUE(OnScreen(639, 349));
  EXPECT_FALSE(OnScreen(640, 0));
  EXPECT_FALSE(OnScreen(0, -1));
}

TEST(FrameGeometry, NormaliseRectWorksIn16Bits) {
  struct Case {
    int16_t x1, y1, x2, y2, ox1, oy1, ox2, oy2;
  };
  const Case cases[] = {
      {20, 30, 10, 5, 10, 5, 20, 30},
      {10, 5, 20, 30, 10, 5, 20, 30},
      {-32768, 0, 32767, 0, -32768, 0, -32767, 0},                     // the difference wraps to 1
      {30000, -30000, -30000, 30000, -30000, -30000, -24464, -24464},  // 60000 wraps to -5536
  };
  for (const Case& c : cases) {
    int16_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    NormaliseRect(x1, y1, x2, y2);
    EXPECT_EQ(x1, c.ox1);
    EXPECT_EQ(y1, c.oy1);
    EXPECT_EQ(x2, c.ox2);
    EXPECT_EQ(y2, c.oy2);
  }
}

TEST(FrameText, TheBuiltInFontsNameStaysBare) {
  EXPECT_EQ(FrameFontName("C:\\F\\", "trip.chr"), "C:\\F\\trip.chr");
  EXPECT_EQ(FrameFontName("C:\\F\\", "DEFAULT.CHR"), "DEFAULT.CHR");
  EXPECT_EQ(FrameFontName("C:\\F\\", "default"), "default");
  EXPECT_EQ(FrameFontName("C:\\F\\", "SUB\\DEFAULT.CHR"), "C:\\F\\SUB\\DEFAULT.CHR");
  EXPECT_EQ(FrameFontName("C:\\F\\", "DEFAULT.FON"), "C:\\F\\DEFAULT.FON");
}

class Routines : public drawing_test::DrawingTest {
 protected:
  // The body with the viewport (100, 100)-(199, 149): 99 wide and 49 high as the routines
  // measure it.
  void InViewport(const std::function<void()>& body) {
    EXPECT_EQ(RunDrawing([&] {
                graph::SetViewPort(100, 100, 199, 149, true);
                body();
              }),
              0);
  }
  // A 24 x 3 image whose column c has colour c mod 15 + 1.
  static std::vector<uint8_t> Stripes() {
    graph::SetViewPort(0, 0, 639, 349, true);
    for (int x = 0; x < 24; ++x)
      for (int y = 0; y < 3; ++y) graph::PutPixel(x, y, uint16_t(x % 15 + 1));
    std::vector<uint8_t> image(graph::ImageSize(0, 0, 23, 2));
    graph::GetImage(0, 0, 23, 2, image.data());
    graph::ClearDevice();
    graph::SetViewPort(100, 100, 199, 149, true);
    return image;
  }
  static int Stripe(int column) { return column % 15 + 1; }
};

TEST_F(Routines, PlanarImagesAreClippedInWholeBytesOnTheLeft) {
  InViewport([] {
    const std::vector<uint8_t> image = Stripes();
    struct Case {
      int16_t x, y;
      int firstColumn;  // the first image column drawn
      int firstRow;
    };
    for (const Case c : {Case{-1, 0, 8, 0}, Case{-7, 0, 8, 0}, Case{-8, 0, 16, 0}, Case{-9, 0, 16, 0},
                         Case{5, -2, 0, 2}, Case{0, 0, 0, 0}}) {
      graph::ClearDevice();
      DrawPlanarImage(c.x, c.y, image.data(), graph::kCopyPut);
      const Screen s = Page(ega::kPage0);
      const int left = 100 + c.x + c.firstColumn, top = 100 + c.y + c.firstRow;
      EXPECT_EQ(s.Lit(), (24 - c.firstColumn) * (3 - c.firstRow)) << c.x << "," << c.y;
      EXPECT_EQ(s.At(left, top), Stripe(c.firstColumn)) << c.x << "," << c.y;
      EXPECT_EQ(s.At(left - 1, top), 0) << c.x << "," << c.y;
    }
    // Past the right and bottom edges: up to the viewport's last column and row.
    graph::ClearDevice();
    DrawPlanarImage(90, 48, image.data(), graph::kCopyPut);
    EXPECT_EQ(Page(ega::kPage0).Lit(), 10 * 2);
    EXPECT_EQ(Pixel(199, 149), Stripe(9));
    // Wholly outside.
    for (const auto& [x, y] : {std::pair{-24, 0}, {0, -3}, {100, 0}, {0, 50}}) {
      graph::ClearDevice();
      DrawPlanarImage(int16_t(x), int16_t(y), image.data(), graph::kCopyPut);
      EXPECT_EQ(Page(ega::kPage0).Lit(), 0) << x << "," << y;
    }
    // XOR twice restores the screen.
    graph::ClearDevice();
    DrawPlanarImage(-1, 3, image.data(), graph::kXorPut);
    DrawPlanarImage(-1, 3, image.data(), graph::kXorPut);
    EXPECT_EQ(Page(ega::kPage0).Lit(), 0);
  });
}

TEST_F(Routines, TheClippedCaptureOrdersClampsOrGivesUpWithTheImageAt00) {
  InViewport([] {
    graph::PutPixel(0, 0, 7);
    graph::PutPixel(0, 10, 9);
    ASSERT_TRUE(AllocImageBuffer(-5, 10, 20, 30));
    const auto header = [] {
      const uint8_t* image = ImageBufferBytes();
      return std::pair{image[0] | image[1] << 8, image[2] | image[3] << 8};
    };
    struct Case {
      int16_t x1, y1, x2, y2;
      graph::Point at;
      int width, height;
    };
    const Case cases[] = {
        {-5, 10, 20, 30, {0, 10}, 21, 21},  // x1 clamped to 0
        {20, 30, -5, 10, {0, 10}, 21, 21},  // the corners ordered first
        {-30, 10, 20, 30, {0, 0}, 1, 1},    // x1 + x2 < 0
        {0, -25, 20, 20, {0, 0}, 1, 1},     // y1 + y2 < 0
        {100, 10, 100, 12, {0, 0}, 1, 1},   // right of the viewport
        {10, 10, 100, 12, {0, 0}, 1, 1},    // x2 past its width
        {10, 40, 12, 50, {0, 0}, 1, 1},     // y2 past its height
        {0, 0, 99, 0, {0, 0}, 100, 1},      // not the rectangle the buffer was made for, but fits
        {0, 0, 99, 49, {0, 0}, 1, 1},       // larger than the buffer
    };
    for (const Case& c : cases) {
      const graph::Point at = GetImageClipped(c.x1, c.y1, c.x2, c.y2);
      EXPECT_EQ(at.x, c.at.x) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
      EXPECT_EQ(at.y, c.at.y) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
      EXPECT_EQ(header(), (std::pair{c.width - 1, c.height - 1})) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
      EXPECT_EQ(ImagePixel(ImageBufferBytes(), 0, 0), c.at.y == 10 ? 9 : 7);
    }
    FreeImageBuffer();
    EXPECT_EQ(ImageBufferBytes(), nullptr);
  });
}

TEST_F(Routines, TheImageBufferIsRefusedFrom64KilobytesOnAndGivesItsHeapBack) {
  InViewport([] {
    const uint32_t free = rtl::MaxAvail();
    FrameCommand = kStayOnFrame;
    CloseErrorBoxWithEnter();
    EXPECT_FALSE(AllocImageBuffer(0, 0, 639, 349));
    EXPECT_EQ(ImageBufferBytes(), nullptr);
    EXPECT_EQ(FrameCommand, kActivate);
    EXPECT_EQ(GetImageClipped(0, 0, 10, 10).x, 0);  // without a buffer nothing is written
    EXPECT_EQ(rtl::MaxAvail(), free);
    EXPECT_TRUE(AllocImageBuffer(0, 0, 10, 10));
    EXPECT_NE(ImageBufferBytes(), nullptr);
    EXPECT_LT(rtl::MaxAvail(), free);
    EXPECT_TRUE(AllocImageBuffer(0, 0, 20, 20));  // the one buffer is made again
    FreeImageBuffer();
    EXPECT_EQ(rtl::MaxAvail(), free);
  });
}

TEST_F(Routines, SprayFillPutsDensityPerCentOfThePixels) {
  InViewport([] {
    graph::SetViewPort(0, 0, 639, 349, true);
    graph::SetColor(12);
    SprayFill(100, 100, 10, 10, 50, 1);  // 50 pixels, some of them on the same place
    Screen s = Page(ega::kPage0);
    EXPECT_GT(s.Lit(), 35);
    EXPECT_LE(s.Lit(), 50);
    EXPECT_EQ(s.Lit(100, 100, 109, 109), s.Lit());
    graph::ClearDevice();
    SprayFill(100, 100, 3, 3, 50, 1);  // Trunc(4.5)
    EXPECT_LE(Page(ega::kPage0).Lit(), 4);
    graph::ClearDevice();
    SprayFill(100, 100, 30, 30, 0, 0);
    EXPECT_EQ(Page(ega::kPage0).Lit(), 0);
    EXPECT_EQ(graph::GetColor(), 12);  // the settings come back
  });
}

TEST_F(Routines, ResetTextScaleMakesACapitalTextScaleWorldUnitsHigh) {
  EXPECT_EQ(
      RunDrawing([] {
        FontName = "tiny.chr";  // "A" is 14 high at scale 1.0
        for (const auto [height, scale, expected] : {std::tuple{28.0, 0.5, 1.0}, {21.0, 1.0, 1.5}, {7.0, 3.0, 1.5}}) {
          TextScale = R(height);
          toolkit::ViewState.Scale = R(scale);
          EXPECT_TRUE(ResetTextScale());
          EXPECT_EQ(D(toolkit::TextXScale), expected) << height << " " << scale;
          EXPECT_EQ(D(toolkit::TextYScale), expected) << height << " " << scale;
        }
      }),
      0);
}

TEST_F(Routines, ResetTextScaleLeavesTheScalesWithoutAFontOrWithAFlatOne) {
  std::string flat = HostFile("tiny.chr");
  flat[136] = flat[138] = 0;
  PutHostFile("flat.chr", flat);
  for (const char* font : {"none.chr", "flat.chr"}) {
    EXPECT_EQ(RunDrawing([&] {
                toolkit::SetTextScale(R(3.0), R(2.5));
                FontName = font;
                TextScale = R(20);
                EXPECT_FALSE(ResetTextScale()) << font;
                EXPECT_EQ(D(toolkit::TextXScale), 3.0) << font;
                EXPECT_EQ(D(toolkit::TextYScale), 2.5) << font;
              }),
              0);
  }
}

TEST_F(Routines, TheArrowAtAProjectedPoint) {
  // At the start-up oblique settings (30 degrees, 0.3) a depth of 100 moves a point 26 pixels
  // right and 15 up.
  EXPECT_EQ(RunDrawing([] {
              toolkit::PrepareSoftCursor();
              uint16_t buttons = 0;
              toolkit::MouseInit(buttons);
              graph::SetFillStyle(graph::kSolidFill, 9);
              graph::Bar(0, 0, 639, 349);
              DrawSoftCursor3D(100, 100, 100);
              EXPECT_EQ(Pixel(126, 85), 0);   // the black tip
              EXPECT_EQ(Pixel(127, 87), 15);  // white inside
              EXPECT_EQ(Pixel(125, 85), 9);
              EraseSoftCursor3D(100, 100, 100);
              EXPECT_EQ(Page(ega::kPage0).Lit(), 640 * 350);
              EXPECT_EQ(Pixel(126, 85), 9);
            }),
            0);
}

}  // namespace
