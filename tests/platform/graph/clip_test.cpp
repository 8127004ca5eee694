// Viewport-relative coordinates and clipping at every edge of the viewport and of the screen.

#include <functional>

#include "tests/platform/graph/graph_fixture.h"

namespace graph_test {
namespace {

// The cells are 8 x 8, so two characters cover 16 x 8 pixels. Starting at (-4, -4) they leave 12 x
// 4 inside the viewport, and at (95, 97) they leave 6 x 4, since its last column and row are 100.
constexpr uint8_t kBlock = 0xDB;  // the full block of the font

struct ClipCase {
  const char* name;
  // Runs after the test has set the viewport, colour and solid fill, so coordinates here count
  // from the viewport's corner.
  std::function<void()> draw;  // in colour 12 into the viewport (100, 50)-(200, 150)
  // In absolute screen coordinates, unlike those in draw. An empty Box equals what Find returns
  // when it meets no such pixel.
  GraphTest::Box expected;     // the pixels of colour 12 afterwards
};

// Builds a w x h image wholly of colour 12 on the hidden page, so that page 0 holds nothing but
// the later put. Page 1 must be cleared again because the test expects no colour 12 there. The
// viewport is left at full screen: callers have to set theirs again before putting the image.
std::vector<uint8_t> SolidImage(int w, int h) {
  graph::SetFillStyle(graph::kSolidFill, 12);
  graph::SetViewPort(0, 0, 639, 349, true);
  graph::SetActivePage(1);
  graph::Bar(0, 0, w - 1, h - 1);
  std::vector<uint8_t> image(graph::ImageSize(0, 0, w - 1, h - 1));
  graph::GetImage(0, 0, w - 1, h - 1, image.data());
  graph::ClearDevice();
  graph::SetActivePage(0);
  return image;
}

const std::vector<ClipCase>& ClipCases() {
  static const std::vector<ClipCase> cases = {
      {"flat line across", [] { graph::Line(-50, 50, 300, 50); }, {101, 100, 100, 200, 100}},
      {"steep line across", [] { graph::Line(30, -80, 30, 400); }, {101, 130, 50, 130, 150}},
      {"thick line on the top edge", [] {
         // Three pixels thick around y = 0 means rows -1, 0 and 1; the first is cut, leaving two
         // rows of 101.
         graph::SetLineStyle(graph::kSolidLine, 0, 3);
         graph::Line(-10, 0, 300, 0);
       }, {2 * 101, 100, 50, 200, 51}},
      {"thick line on the right edge", [] {
         // Columns 99 to 101 are asked for, and 101 lies one past the viewport, so two remain.
         graph::SetLineStyle(graph::kSolidLine, 0, 3);
         graph::Line(100, -10, 100, 300);
       }, {2 * 101, 199, 50, 200, 150}},
      {"diagonal through the corners", [] { graph::Line(-20, -20, 120, 120); }, {101, 100, 50, 200, 150}},
      {"rectangle on the edges", [] { graph::Rectangle(0, 0, 100, 100); }, {400, 100, 50, 200, 150}},
      {"rectangle just outside", [] { graph::Rectangle(-1, -1, 101, 101); }, {}},
      {"bar beyond every edge", [] { graph::Bar(-10, -10, 500, 500); }, {101 * 101, 100, 50, 200, 150}},
      {"polygon beyond every edge", [] {
         // The triangle is wide enough to contain the whole viewport, so its slanted sides are
         // never visible.
         const graph::Point p[] = {{-300, -10}, {400, -10}, {50, 500}};
         graph::FillPoly(3, p);
       }, {101 * 101, 100, 50, 200, 150}},
      {"flood fill stops at the viewport", [] {
         graph::SetFillStyle(graph::kSolidFill, 12);
         // No pixel has the border colour 15, which leaves the viewport as the sole limit.
         graph::FloodFill(50, 50, 15);
       }, {101 * 101, 100, 50, 200, 150}},
      {"pixels", [] {
         // Four points lie one pixel beyond each side and two on opposite corners, so two pixels
         // survive and their box spans the viewport.
         for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {101, 0}, {0, 101}, {0, 0}, {100, 100}})
           graph::PutPixel(x, y, 12);
       }, {2, 100, 50, 200, 150}},
      {"text at the top left corner", [] { graph::OutTextXY(-4, -4, std::string(2, char(kBlock))); },
       {12 * 4, 100, 50, 111, 53}},
      {"text at the bottom right corner", [] { graph::OutTextXY(95, 97, std::string(2, char(kBlock))); },
       {6 * 4, 195, 147, 200, 150}},
      {"image at the top left corner", [] {
         const auto image = SolidImage(16, 16);
         graph::SetViewPort(100, 50, 200, 150, true);
         graph::PutImage(-4, -6, image.data(), graph::kCopyPut);
       }, {12 * 10, 100, 50, 111, 59}},
      {"image at the bottom right corner", [] {
         const auto image = SolidImage(16, 16);
         graph::SetViewPort(100, 50, 200, 150, true);
         // Columns 93 to 100 and rows 99 to 100 remain, 8 x 2. XOR onto colour 0 gives the image's
         // own colour.
         graph::PutImage(93, 99, image.data(), graph::kXorPut);
       }, {8 * 2, 193, 149, 200, 150}},
  };
  return cases;
}

class Clipping : public GraphTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(Clipping, KeepsDrawingInsideTheViewportUpToItsEdges) {
  const ClipCase& c = ClipCases()[GetParam()];
  graph::SetViewPort(100, 50, 200, 150, true);
  graph::SetColor(12);
  graph::SetFillStyle(graph::kSolidFill, 12);
  c.draw();
  EXPECT_EQ(Find(12), c.expected) << c.name;
  EXPECT_EQ(Find(12, 1).count, 0) << c.name << ": nothing on the other page";
}

INSTANTIATE_TEST_SUITE_P(Graph, Clipping, ::testing::Range<size_t>(0, ClipCases().size()));

TEST_F(GraphTest, CoordinatesAreRelativeToTheViewportAlsoWithoutClipping) {
  graph::SetViewPort(100, 50, 200, 150, false);
  graph::SetColor(12);
  // Screen columns 40 to 50 on row 50, left of the viewport but still drawn with clipping off.
  graph::Line(-60, 0, -50, 0);
  EXPECT_EQ(Find(12), (Box{11, 40, 50, 50, 50}));
  EXPECT_EQ(graph::GetPixel(-60, 0), 12);
  graph::PutPixel(0, 0, 9);
  EXPECT_EQ(Pixel(100, 50), 9);
  const graph::ViewSettings v = graph::GetViewSettings();
  EXPECT_EQ(std::tie(v.x1, v.y1, v.x2, v.y2, v.clip), std::make_tuple(100, 50, 200, 150, 0));
}

TEST_F(GraphTest, WithoutClippingDrawingStopsAtTheScreenAndThePage) {
  graph::SetViewPort(0, 0, 639, 349, false);
  graph::SetFillStyle(graph::kSolidFill, 15);
  graph::Bar(-1000, -1000, 2000, 2000);
  const graph::Point p[] = {{-30000, -30000}, {30000, 349}, {0, 30000}};
  graph::FillPoly(3, p);
  graph::SetLineStyle(graph::kSolidLine, 0, 3);
  // The lowest of the three rows is 350, which exists in page memory but not on the screen. It
  // would start at byte 350 * 80 = 28000, where the check below begins.
  graph::Line(-32768, 349, 32767, 349);
  graph::OutTextXY(636, 346, "ABC");
  graph::FloodFill(5, 5, 3);
  EXPECT_EQ(Find(15).count, 640 * 350);
  // The rest of page 0's 32 KB (rows 350 on) and page 1 are untouched.
  for (int plane = 0; plane < 4; ++plane)
    for (size_t at = 28000; at < 65536; ++at) ASSERT_EQ(Ega().planes[plane][at], 0) << plane << ":" << at;
}

TEST_F(GraphTest, ABadViewportIsRefusedAndTheOldOneKept) {
  graph::SetViewPort(10, 20, 30, 40, true);
  EXPECT_EQ(graph::GraphResult(), graph::kOk);
  for (const auto& [x1, y1, x2, y2] : {std::array{-1, 0, 10, 10}, std::array{0, 0, 640, 10}, std::array{0, 0, 10, 350},
                                       std::array{20, 0, 10, 10}, std::array{0, 20, 10, 10}}) {
    graph::SetViewPort(x1, y1, x2, y2, true);
    EXPECT_EQ(graph::GraphResult(), graph::kBadArgument);
    // None of the refused viewports has x1 = 10, so this value can only come from the first one.
    EXPECT_EQ(graph::GetViewSettings().x1, 10);
  }
}

TEST_F(GraphTest, SettingAViewportOrClearingItMovesThePositionToItsCorner) {
  graph::SetFillStyle(graph::kSolidFill, 4);
  graph::Bar(0, 0, 639, 349);
  graph::MoveTo(7, 8);
  graph::SetViewPort(10, 20, 30, 40, true);
  EXPECT_EQ(std::pair(graph::GetX(), graph::GetY()), std::pair(0, 0));
  graph::MoveTo(7, 8);
  graph::ClearViewPort();
  EXPECT_EQ(std::pair(graph::GetX(), graph::GetY()), std::pair(0, 0));
  // The bar made the screen colour 4, so the pixels of colour 0 are exactly those that
  // ClearViewPort wrote.
  EXPECT_EQ(Find(0), (Box{21 * 21, 10, 20, 30, 40}));
}

}  // namespace
}  // namespace graph_test
