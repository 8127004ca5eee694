// ImageSize, GetImage and PutImage: the layout, every put mode, clipping, and the masked puts of
// the soft cursor.

#include <random>

#include "tests/platform/graph/graph_fixture.h"

namespace graph_test {
namespace {

using Rows = std::vector<std::string>;

// Two opposite corners, both inside the image and in either order, and the size expected for them.
struct SizeCase {
  int x1, y1, x2, y2;
  uint16_t size;
};

TEST_F(GraphTest, ImageSizeCountsRowsOfFourPlanesAndIsZeroFrom64K) {
  // The size is 4 header bytes plus, for each row, four planes of the width rounded up to whole
  // bytes. Width 9 takes 2 bytes a plane, so one row gives 4 + 8. 8191 rows of 8 bytes make 65532,
  // which still fits; 129 rows of 508 make 65536, the first size that no longer fits 16 bits, and
  // yield 0.
  const SizeCase cases[] = {
      {0, 0, 0, 0, 4 + 4},           {0, 0, 7, 7, 4 + 8 * 4},          {0, 0, 8, 0, 4 + 4 * 2},
      {15, 15, 0, 0, 4 + 16 * 4 * 2}, {0, 0, 639, 203, 4 + 204 * 320},  {0, 0, 639, 204, 0},
      {0, 0, 15, 8190, 65532},        {0, 0, 1015, 128, 0},             {0, 0, 639, 349, 0},
  };
  for (const SizeCase& c : cases)
    EXPECT_EQ(graph::ImageSize(c.x1, c.y1, c.x2, c.y2), c.size) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
}

TEST_F(GraphTest, GetImageWritesRowsOfFourPlanesLeftmostPixelHighest) {
  // The offset viewport puts the image on screen columns 3 to 12, which straddle a byte boundary,
  // so GetImage has to shift the bits to bring column 0 to the top of a byte.
  graph::SetViewPort(1, 1, 639, 349, true);
  graph::PutPixel(2, 0, 1);
  graph::PutPixel(3, 0, 2);
  // Image column 9, so bit 0x40 of the second byte, in each of the four planes because the colour
  // is 15.
  graph::PutPixel(11, 0, 15);
  graph::PutPixel(12, 0, 15);  // beyond the image's width: the padding bits stay clear
  graph::PutPixel(2, 1, 8);
  graph::PutPixel(10, 1, 4);
  std::vector<uint8_t> image(graph::ImageSize(2, 0, 11, 1));
  ASSERT_EQ(image.size(), 4u + 2 * 4 * 2);
  graph::GetImage(2, 0, 11, 1, image.data());
  const std::vector<uint8_t> expected = {9,    0,    1,    0,                                        // width - 1, height - 1
                                         0x80, 0x40, 0x40, 0x40, 0x00, 0x40, 0x00, 0x40,           // row 0: planes 0..3
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x80, 0x00};          // row 1
  EXPECT_EQ(image, expected);
}

// The pixels of an image, decoded from its layout.
Rows Decode(const std::vector<uint8_t>& image) {
  // The header stores width - 1 and height - 1, low byte first, and a plane's row is padded to
  // whole bytes.
  const int w = (image[0] | image[1] << 8) + 1, h = (image[2] | image[3] << 8) + 1, bytes = (w + 7) / 8;
  Rows rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      int c = 0;
      // With 2 bytes a plane row, plane 2 of pixel (9, 1) is in byte 4 + (1 * 4 + 2) * 2 + 1 = 17,
      // bit 6.
      for (int p = 0; p < 4; ++p) c |= ((image[size_t(4 + (y * 4 + p) * bytes + x / 8)] >> (7 - x % 8)) & 1) << p;
      row += c ? "0123456789ABCDEF"[c] : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// Undoes the characters written by Decode and Picture: '.' is 0 and 'F' is 15.
int Digit(char c) { return c == '.' ? 0 : c <= '9' ? c - '0' : c - 'A' + 10; }

// The reference the put modes are checked against, one pixel at a time on colours 0 to 15. NOT
// inverts the image and ignores the screen; the mask keeps the result to four bits, so 5 becomes
// 10. Copy takes the default branch.
int Combined(int screen, int image, uint16_t mode) {
  switch (mode) {
    case graph::kXorPut: return screen ^ image;
    case graph::kOrPut: return screen | image;
    case graph::kAndPut: return screen & image;
    case graph::kNotPut: return ~image & 15;
    default: return image;
  }
}

struct ImageTest : GraphTest {
  // The fixed seed repeats the same colours on each run. The tests compare with what they read
  // back, so they do not depend on which colours come out.
  std::mt19937 rng{11};

  void Scatter(int x1, int y1, int x2, int y2) {
    std::uniform_int_distribution<int> colour(0, 15);
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) graph::PutPixel(x, y, uint16_t(colour(rng)));
  }
  // The area must stay below 64K, because ImageSize gives 0 from there on and the buffer would
  // have no room for GetImage.
  std::vector<uint8_t> Take(int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> image(graph::ImageSize(x1, y1, x2, y2));
    graph::GetImage(x1, y1, x2, y2, image.data());
    return image;
  }
};

TEST_F(ImageTest, EveryPutModeCombinesEachPixelAtAnyColumn) {
  // 13 columns leave three padding bits in each plane row, which must not reach the screen when
  // the image is put.
  Scatter(0, 0, 12, 4);
  const auto image = Take(0, 0, 12, 4);
  const Rows pixels = Decode(image);
  EXPECT_EQ(pixels, Picture(0, 0, 12, 4));
  for (const uint16_t mode : {graph::kCopyPut, graph::kXorPut, graph::kOrPut, graph::kAndPut, graph::kNotPut}) {
    // Column 64 starts a byte, while 203 = 25 * 8 + 3 needs each image byte split over two screen
    // bytes.
    for (const int x : {64, 203}) {
      // The scattered area exceeds the image by two columns on either side or more and by one row
      // above and below, so writes outside it are noticed too.
      Scatter(x - 2, 100, x + 15, 106);
      const Rows under = Picture(x - 2, 100, x + 15, 106);
      graph::PutImage(x, 101, image.data(), mode);
      const Rows after = Picture(x - 2, 100, x + 15, 106);
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 18; ++col) {
          // Back from the compared area to image coordinates: its column 2 and row 1 hold the
          // image's pixel (0, 0).
          const int ix = col - 2, iy = row - 1;
          const bool covered = ix >= 0 && ix <= 12 && iy >= 0 && iy <= 4;
          const int want = covered ? Combined(Digit(under[size_t(row)][size_t(col)]), Digit(pixels[size_t(iy)][size_t(ix)]), mode)
                                   : Digit(under[size_t(row)][size_t(col)]);
          ASSERT_EQ(Digit(after[size_t(row)][size_t(col)]), want) << "mode " << mode << " at " << x + col - 2;
        }
    }
  }
}

TEST_F(ImageTest, PutImageClipsAtEveryEdgeInEveryModeAndXorTwiceRestores) {
  Scatter(0, 0, 19, 9);
  const auto image = Take(0, 0, 19, 9);
  const Rows pixels = Decode(image);
  struct Edge {
    int x, y;
  };
  // One place over each side and two over corners. At x = 630, for example, 10 of the 20 columns
  // stay on the screen.
  for (const Edge e : {Edge{-7, 30}, Edge{630, 30}, Edge{100, -4}, Edge{100, 345}, Edge{-3, -3}, Edge{628, 342}})
    for (const bool viewport : {false, true})
      for (const uint16_t mode : {graph::kCopyPut, graph::kXorPut, graph::kOrPut, graph::kAndPut, graph::kNotPut}) {
        // The previous round may have left a smaller viewport, which would keep the bar from
        // covering the whole screen.
        graph::SetViewPort(0, 0, 639, 349, true);
        // A patterned ground offers both colour 0 and colour 9 to combine with.
        graph::SetFillStyle(10, 9);
        graph::Bar(0, 0, 639, 349);
        const std::vector<uint8_t> ground = Colours();
        // In a viewport the same screen place lies at other coordinates, and the viewport's edge
        // cuts instead of the screen's.
        const int vx = viewport ? 1 : 0, vy = viewport ? 2 : 0;
        if (viewport) graph::SetViewPort(vx, vy, 639 - vx, 349 - vy, true);
        graph::PutImage(e.x - vx, e.y - vy, image.data(), mode);
        std::vector<uint8_t> expected = ground;
        for (int iy = 0; iy < 10; ++iy)
          for (int ix = 0; ix < 20; ++ix) {
            const int x = e.x + ix, y = e.y + iy;
            // Clipped pixels keep the ground's colour. For the image at x = -7 the first visible
            // column is 0 without the viewport and 1 with it.
            if (x < vx || x > 639 - vx || y < vy || y > 349 - vy) continue;
            uint8_t& want = expected[size_t(y * 640 + x)];
            want = uint8_t(Combined(want, Digit(pixels[size_t(iy)][size_t(ix)]), mode));
          }
        ASSERT_EQ(Colours(), expected) << "mode " << mode << " at " << e.x << "," << e.y << " viewport " << viewport;
        // XOR is the one mode here that undoes itself when repeated, provided both puts are
        // clipped alike.
        if (mode != graph::kXorPut) continue;
        graph::PutImage(e.x - vx, e.y - vy, image.data(), mode);
        ASSERT_EQ(Colours(), ground) << "XOR twice at " << e.x << "," << e.y;
      }
}

TEST_F(ImageTest, GetImageOffTheScreenReadsBlack) {
  graph::SetFillStyle(graph::kSolidFill, 6);
  graph::Bar(0, 0, 639, 349);
  const auto image = Take(630, 340, 649, 359);
  const Rows pixels = Decode(image);
  EXPECT_EQ(pixels[0], "6666666666..........");
  EXPECT_EQ(pixels[9], "6666666666..........");
  EXPECT_EQ(pixels[10], "....................");
  // Of the columns -3 to 2 and rows -1 to 0, just the last three pixels of the second row lie on
  // the screen.
  const auto left = Take(-3, -1, 2, 0);
  EXPECT_EQ(Decode(left), (Rows{"......", "...666"}));
}

TEST_F(ImageTest, AnImageOfNoPixelsPutsNothing) {
  const auto before = Planes();
  // As signed 16-bit numbers these are -1 and -32768, and adding 1 gives a size of 0 or -32767.
  // The bad value goes first into the width and then into the height, and the 0xFF data would
  // leave visible pixels if something were drawn.
  for (const uint16_t header : {0xFFFF, 0x8000}) {
    const uint8_t image[8] = {uint8_t(header), uint8_t(header >> 8), 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    graph::PutImage(10, 10, image, graph::kCopyPut);
    const uint8_t tall[8] = {0, 0, uint8_t(header), uint8_t(header >> 8), 0xFF, 0xFF, 0xFF, 0xFF};
    graph::PutImage(10, 10, tall, graph::kCopyPut);
  }
  EXPECT_EQ(Planes(), before);
}

// The arrow of the software cursor, made as the toolkit makes it: drawn on the hidden page,
// captured as an AND mask (0 on the arrow, 15 around it) and an XOR image (15 on its white).
TEST_F(ImageTest, TheCursorsMaskedPutsShowTheArrowOverAnyBackground) {
  const Rows arrow = {"BB.........", "BWB........", "BWWB.......", "BWWWB......", "BWWWWB.....", "BWWWWWB....",
                      "BWWWWWWB...", "BWWWWWWWB..", "BWWWWWWWWB.", "BWWWWWWWWWB", "BWWWWWB....", "BWW.BWWB...",
                      "BW..BWWB...", ".....BWWB..", ".....BWWB..", "......BWWB."};
  graph::SetFillStyle(graph::kSolidFill, 5);
  graph::Bar(0, 0, 639, 349);
  // Planes copies both pages, so the comparison after ClearDevice also shows the hidden page back
  // as it was.
  const auto page0 = Planes();
  graph::SetActivePage(1);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 11; ++x) {
      const char c = arrow[size_t(y)][size_t(x)];
      // White pixels are 0 in the mask as well as black ones: the AND must blank the whole arrow
      // before the XOR adds the white.
      graph::PutPixel(x, y, c == '.' ? 15 : 0);
      graph::PutPixel(20 + x, y, c == 'W' ? 15 : 0);
    }
  const auto mask = Take(0, 0, 10, 15);
  const auto shape = Take(20, 0, 30, 15);
  graph::ClearDevice();
  graph::SetActivePage(0);
  EXPECT_EQ(Find(0, 1).count, 640 * 350);
  EXPECT_EQ(Planes(), page0);

  // The arrow's 11 x 16 pixels end exactly at the screen's last column and row. They are saved
  // before the puts, since AND destroys what lies beneath.
  const auto under = Take(629, 334, 639, 349);
  // The order matters. On colour 5 a white pixel goes 5 & 0 = 0, then 0 ^ 15 = 15, while around
  // the arrow 5 & 15 and then ^ 0 leave 5. With XOR first, white would end as (5 ^ 15) & 0 = 0 and
  // the arrow would be all black.
  graph::PutImage(629, 334, mask.data(), graph::kAndPut);
  graph::PutImage(629, 334, shape.data(), graph::kXorPut);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 11; ++x) {
      const char c = arrow[size_t(y)][size_t(x)];
      ASSERT_EQ(Pixel(629 + x, 334 + y), c == 'B' ? 0 : c == 'W' ? 15 : 5) << x << "," << y;
    }
  graph::PutImage(629, 334, under.data(), graph::kCopyPut);
  EXPECT_EQ(Planes(), page0);
}

}  // namespace
}  // namespace graph_test
