// One picture that uses every drawing operation, compared pixel by pixel with the reviewed
// reference PNG (tests/support/reference_picture.h).

#include <cmath>

#include "platform/host/shot.h"
#include "tests/platform/graph/graph_fixture.h"
#include "tests/support/reference_picture.h"
#include "tests/support/process.h"

namespace graph_test {
namespace {

void DrawPicture() {
  using namespace graph;
  ClearDevice();
  SetPalette(14, 54);

  // Line styles, thin and thick, and a user pattern.
  for (uint16_t style = kSolidLine; style <= kUserLine; ++style) {
    SetColor(uint16_t(9 + style));
    SetLineStyle(style, 0xF0CC, 1);
    Line(10, 10 + 8 * style, 150, 10 + 8 * style);
    SetLineStyle(style, 0xF0CC, 3);
    Line(170 + 12 * style, 10, 200 + 12 * style, 60);
  }
  SetLineStyle(kSolidLine, 0, 1);

  // The current position: a zigzag.
  SetColor(14);
  MoveTo(10, 60);
  for (int i = 0; i < 7; ++i) LineRel(20, i % 2 ? -12 : 12);
  MoveRel(5, 0);
  LineTo(160, 60);

  // The fill styles 0..12 as bars with rectangles round them.
  SetFillStyle(kSolidFill, 6);
  Bar(8, 78, 340, 112);
  const uint8_t user[8] = {0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18};
  for (uint16_t pattern = 0; pattern <= 12; ++pattern) {
    const int x = 10 + 25 * pattern;
    if (pattern == kUserFill)
      SetFillPattern(user, 13);
    else
      SetFillStyle(pattern, uint16_t(1 + pattern));
    Bar(x, 80, x + 20, 110);
    SetColor(15);
    Rectangle(x, 80, x + 20, 110);
  }

  // Polygons: a concave arrow and a pentagram, filled with patterns and outlined.
  SetColor(12);
  SetFillStyle(8, 10);
  const Point arrow[] = {{360, 20}, {420, 20}, {420, 5}, {460, 40}, {420, 75}, {420, 60}, {360, 60}, {380, 40}};
  FillPoly(8, arrow);
  Point star[5];
  for (int i = 0; i < 5; ++i) {
    const double a = (-90 + 144 * i) * M_PI / 180;
    star[i] = Point{int16_t(std::lround(540 + 32 * std::cos(a))), int16_t(std::lround(40 + 32 * std::sin(a)))};
  }
  SetColor(15);
  SetLineStyle(kSolidLine, 0, 3);
  SetFillStyle(kSolidFill, 4);
  FillPoly(5, star);
  SetLineStyle(kSolidLine, 0, 1);

  // A flood-filled ring with diagonal sides and a patterned hole.
  SetColor(8);
  const int outer[4][2] = {{420, 140}, {470, 190}, {420, 240}, {370, 190}};
  const int inner[4][2] = {{420, 170}, {440, 190}, {420, 210}, {400, 190}};
  for (int i = 0; i < 4; ++i) {
    Line(outer[i][0], outer[i][1], outer[(i + 1) % 4][0], outer[(i + 1) % 4][1]);
    Line(inner[i][0], inner[i][1], inner[(i + 1) % 4][0], inner[(i + 1) % 4][1]);
  }
  SetFillStyle(kSolidFill, 2);
  FloodFill(420, 150, 8);
  SetFillStyle(10, 11);
  FloodFill(420, 190, 8);

  // Pixels: a dotted square, copied pixel by pixel through GetPixel.
  for (int y = 0; y < 20; y += 2)
    for (int x = 0; x < 20; x += 2) PutPixel(500 + x, 130 + y, uint16_t((x + y) / 2 % 16));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) PutPixel(530 + x, 130 + y, GetPixel(519 - x, 130 + y));

  // Images: the star captured and put in every mode over a striped ground.
  SetFillStyle(2, 3);
  Bar(5, 120, 360, 190);
  std::vector<uint8_t> image(ImageSize(508, 8, 572, 72));
  GetImage(508, 8, 572, 72, image.data());
  for (uint16_t mode = kCopyPut; mode <= kNotPut; ++mode) PutImage(10 + 70 * mode, 123, image.data(), mode);

  // A viewport that clips: a large XOR rectangle and a bar beyond its edges, and an image at its
  // corner.
  SetViewPort(500, 160, 630, 240, true);
  SetFillStyle(5, 14);
  Bar(-20, -20, 200, 200);
  SetColor(9);
  SetWriteMode(kXorMode);
  SetLineStyle(kSolidLine, 0, 3);
  Rectangle(10, 10, 300, 60);
  Line(-50, 70, 200, 0);
  SetWriteMode(kCopyMode);
  SetLineStyle(kSolidLine, 0, 1);
  PutImage(90, 40, image.data(), kCopyPut);
  SetViewPort(0, 0, kMaxX, kMaxY, true);

  // The other page: drawn there, brought over as an image.
  SetActivePage(1);
  SetFillStyle(kSolidFill, 1);
  Bar(0, 0, 99, 39);
  SetColor(15);
  OutTextXY(50, 20, "Page 1");
  std::vector<uint8_t> other(ImageSize(0, 0, 99, 39));
  GetImage(0, 0, 99, 39, other.data());
  ClearDevice();
  SetActivePage(0);
  PutImage(480, 290, other.data(), kCopyPut);

  // Text: justification round a cross, sizes, vertical.
  SetColor(7);
  Line(200, 260, 300, 260);
  Line(250, 200, 250, 320);
  SetColor(15);
  for (uint16_t h = 0; h <= 2; ++h)
    for (uint16_t v = 0; v <= 2; ++v) {
      SetTextJustify(h, v);
      PutPixel(150 + 60 * h, 230 + 25 * v, 12);
      OutTextXY(150 + 60 * h, 230 + 25 * v, "Ab");
    }
  SetTextJustify(kCentreText, kCentreText);
  SetTextStyle(kDefaultFont, kHorizontal, 3);
  SetColor(11);
  OutTextXY(250, 300, "Tavolin");
  SetTextStyle(kDefaultFont, kVertical, 1);
  SetTextJustify(kLeftText, kBottomText);
  SetColor(10);
  OutTextXY(620, 345, "\x8F\xE0\xA8\xA2\xA5\xE2 866");
  SetTextStyle(kDefaultFont, kHorizontal, 1);
  SetTextJustify(kLeftText, kTopText);
  SetColor(13);
  MoveTo(60, 200);
  OutText("OutText ");
  OutText("moves on");
  SetColor(15);
  OutTextXY(60, 330, std::string("\x01\x02\x03\x04\x05\x06\x10\x11\x18\x19 \xB0\xB1\xB2\xDB"));
}

TEST_F(GraphTest, APictureOfEveryOperationIsTheReviewedOne) {
  DrawPicture();
  // Reviewed: each line style thin and thick and the user pattern, the zigzag in the colour 54
  // given to palette entry 14, the thirteen fill patterns in their rectangles, the concave arrow,
  // the pentagram's even-odd centre, the ring's two flood fills, the mirrored dot square, the
  // five put modes over stripes, the clipped viewport, the image from page 1, the texts round the
  // cross, the large and the vertical text, the CP866 glyphs. The operations' own tests fix each
  // of these; the picture guards them together.
  testsupport::ExpectReferencePicture(host::RenderRgb(m->Shared(), {}),
                                      testsupport::SourceDir() + "/tests/platform/graph/every_operation.png", "graph_picture.png");
}

}  // namespace
}  // namespace graph_test
