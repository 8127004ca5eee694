/*
 * Draws a numbered dot puzzle from a fixed list of points. The list's order gives the numbers, and
 * the mean of its points decides to which side of its dot each number is pushed.
 */
#include "tools/expics/dots.h"

#include <cmath>
#include <string>
#include <vector>

namespace expics {
namespace {

// The dots of each contour in joining order, the first not repeated at the end.
const std::vector<Point>& Dots(int contour) {
  static const std::vector<Point> kFirst{{258, 285}, {218, 264}, {164, 242}, {220, 218}, {333, 169},
                                         {317, 207}, {424, 235}, {478, 189}, {475, 237}, {522, 275},
                                         {431, 254}, {360, 260}, {257, 266}, {281, 279}};
  static const std::vector<Point> kSecond{{250, 281}, {260, 207}, {197, 199}, {238, 151}, {313, 139}, {412, 163},
                                          {455, 208}, {370, 213}, {391, 289}, {352, 307}, {288, 305}};
  static const std::vector<Point> kThird{{347, 200}, {386, 154}, {504, 139}, {496, 223}, {386, 227},
                                         {453, 237}, {489, 300}, {414, 306}, {351, 255}, {341, 295},
                                         {331, 255}, {281, 306}, {202, 299}, {239, 235}, {296, 227},
                                         {187, 220}, {148, 137}, {283, 154}, {332, 201}};
  // Any value but 1 and 2 selects the third contour. The lists are static, so the returned
  // reference stays valid.
  return contour == 1 ? kFirst : contour == 2 ? kSecond : kThird;
}

}  // namespace

Canvas DotsPicture(int contour) {
  Canvas c(640, 350, kBackground);
  DrawText(c, {140, 6}, "Соедини точки по порядку номеров", kBlue);
  const std::vector<Point>& dots = Dots(contour);
  double cx = 0, cy = 0;
  for (Point d : dots) {
    cx += d.x;
    cy += d.y;
  }
  // The mean of the dots, not the centre of the enclosed area.
  cx /= double(dots.size());
  cy /= double(dots.size());
  for (size_t i = 0; i < dots.size(); ++i) {
    const Point d = dots[i];
    FillDisc(c, d, 3, kDotColour);
    // The number stands outside the contour, away from its middle.
    const double dx = d.x - cx, dy = d.y - cy, length = std::max(1.0, std::hypot(dx, dy));
    const std::string number = std::to_string(i + 1);
    const int w = TextWidth(number);
    // The number's middle lies about 11 pixels from the dot; half the width and half the glyph
    // height lead to its top left corner. Dot 3 of contour 1, (164, 242), with the mean near (338,
    // 241), gets the offset (-11, 0) and its number at (149, 238).
    DrawText(c, {d.x + int(std::lround(11 * dx / length)) - w / 2, d.y + int(std::lround(11 * dy / length)) - 4}, number,
             kDarkGrey);
  }
  return c;
}

}  // namespace expics
