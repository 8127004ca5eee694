/*
 * Holds the fixed data of the exercise and copies it into the script variables: the dots of one of
 * three contours, and the starting places of the segment ends in two columns. The tables count
 * from 0 and the script arrays from 1, so each copy shifts the index by one. The closing of each
 * contour is checked at compile time.
 */
#include "exercises/dots/contours.h"

#include <array>

#include "exercises/frame/script_position.h"

namespace exercise::dots {
namespace {

struct Dot {
  int16_t x = 0, y = 0;
};

struct Contour {
  ScriptPos assignment;
  int16_t KT = 0;
  std::array<Dot, kMostDots> dots{};
};

constexpr Contour kFirst{{11, 6}, 15, {{{258, 285}, {218, 264}, {164, 242}, {220, 218}, {333, 169},
                                        {317, 207}, {424, 235}, {478, 189}, {475, 237}, {522, 275},
                                        {431, 254}, {360, 260}, {257, 266}, {281, 279}, {258, 285}}}};
constexpr Contour kSecond{{12, 3}, 12, {{{250, 281}, {260, 207}, {197, 199}, {238, 151}, {313, 139}, {412, 163},
                                         {455, 208}, {370, 213}, {391, 289}, {352, 307}, {288, 305}, {250, 281}}}};
constexpr Contour kOther{{12, 1}, 20, {{{347, 200}, {386, 154}, {504, 139}, {496, 223}, {386, 227},
                                        {453, 237}, {489, 300}, {414, 306}, {351, 255}, {341, 295},
                                        {331, 255}, {281, 306}, {202, 299}, {239, 235}, {296, 227},
                                        {187, 220}, {148, 137}, {283, 154}, {332, 201}, {347, 200}}}};

// Each table closes its contour: the last dot is the first.
constexpr bool Closed(const Contour& c) {
  // A KT outside the table also stops the build here, as a constant expression may not index past
  // the array.
  const Dot first = c.dots[0], last = c.dots[size_t(c.KT) - 1];
  return c.KT >= 3 && c.KT <= kMostDots && first.x == last.x && first.y == last.y;
}
static_assert(Closed(kFirst) && Closed(kSecond) && Closed(kOther));

constexpr int kColumnEnds = 30;

}  // namespace

void AssignContour(DotsVariables& v) {
  const Contour& c = v.ZVAR == "1" ? kFirst : v.ZVAR == "2" ? kSecond : kOther;
  Mark(c.assignment);
  v.KT = c.KT;
  // Elements beyond KT keep their earlier values, so readers must stop at KT.
  for (int k = 1; k <= c.KT; ++k) {
    v.XT[k] = c.dots[size_t(k) - 1].x;
    v.YT[k] = c.dots[size_t(k) - 1].y;
  }
}

void AssignEndCorners(DotsVariables& v) {
  for (int k = 1; k <= kEndCount; ++k) {
    const bool firstColumn = k <= kColumnEnds;
    // Ends 2s - 1 and 2s belong to segment s: ends 31 and 32 give segment 16, at y = 15 * (16 -
    // 15) = 15 and x = 70 and 100.
    const int segment = (k + 1) / 2;
    v.XV[k] = int16_t((firstColumn ? 20 : 70) + (k % 2 == 0 ? 30 : 0));
    v.YV[k] = int16_t(15 * (firstColumn ? segment : segment - 15));
  }
}

}  // namespace exercise::dots
