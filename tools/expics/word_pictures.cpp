#include "tools/expics/word_pictures.h"

#include <vector>

namespace expics {
namespace {

constexpr int kWidth = 120, kHeight = 70;

// A little man seen from the front, his hat and coat in the given colours.
void DrawFigure(Canvas& c, uint8_t hat, uint8_t coat) {
  const std::vector<Point> body{{42, 66}, {78, 66}, {70, 34}, {50, 34}};
  FillPolygon(c, body, coat);
  FillRect(c, {44, 50, 32, 3}, kBrown);
  FillEllipse(c, {50, 67}, 7, 3, kDarkGrey);
  FillEllipse(c, {70, 67}, 7, 3, kDarkGrey);
  FillDisc(c, {60, 26}, 9, kLightRed);
  const std::vector<Point> beard{{51, 28}, {69, 28}, {60, 48}};
  FillPolygon(c, beard, kWhite);
  c.Set(56, 23, kDarkGrey);
  c.Set(64, 23, kDarkGrey);
  const std::vector<Point> cap{{47, 20}, {73, 20}, {60, 1}};
  FillPolygon(c, cap, hat);
}

}  // namespace

Canvas GnomePicture() {
  Canvas c(kWidth, kHeight, kBackground);
  DrawFigure(c, kRed, kGreen);
  FillDisc(c, {60, 1}, 2, kWhite);
  // A lantern in his hand.
  DrawLine(c, {78, 44}, {90, 44}, kBrown, 2);
  FillRect(c, {88, 46, 7, 10}, kYellow);
  FrameRect(c, {88, 46, 7, 10}, kDarkGrey);
  return c;
}

Canvas WizardPicture() {
  Canvas c(kWidth, kHeight, kBackground);
  DrawFigure(c, kBlue, kMagenta);
  FillPolygon(c, StarCorners({58, 12}, 3, 1), kYellow);
  FillPolygon(c, StarCorners({64, 6}, 2, 1), kYellow);
  // A wand with a star.
  DrawLine(c, {76, 42}, {96, 24}, kBrown, 2);
  FillPolygon(c, StarCorners({98, 22}, 7, 3), kYellow);
  return c;
}

}  // namespace expics
