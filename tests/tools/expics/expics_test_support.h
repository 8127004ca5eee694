#pragma once
// The exercise pictures as the tests read them: decoded by the picture kit's decoder from the
// files the build made, and the 4-connected areas a flood fill bounded by a colour reaches.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/picture_test_support.h"
#include "tools/expics/canvas.h"

namespace expics_test {

// EGA colours.
inline constexpr uint8_t kRed = 4, kLightGrey = 7, kDarkGrey = 8;
// The background of the word, dots and pieces pictures: colour 0, black in the file, which those
// exercises show light grey.
inline constexpr uint8_t kBackground = 0;

using expics::Point;
using expics::Rect;

inline bool Overlap(const Rect& a, const Rect& b) {
  return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint8_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  bool Inside(Rect r) const { return r.x >= 0 && r.y >= 0 && r.Right() < width && r.Bottom() < height; }
  // The pixels of a rectangle inside the picture, row by row.
  std::vector<uint8_t> Part(Rect r) const {
    std::vector<uint8_t> part;
    for (int y = r.y; y <= r.Bottom(); ++y)
      for (int x = r.x; x <= r.Right(); ++x) part.push_back(At(x, y));
    return part;
  }
  bool AllOf(Rect r, uint8_t colour) const {
    for (int y = r.y; y <= r.Bottom(); ++y)
      for (int x = r.x; x <= r.Right(); ++x)
        if (At(x, y) != colour) return false;
    return true;
  }
};

inline std::string PicturePath(const std::string& name) { return std::string(PICTURES_DIR) + "/" + name; }

// The picture, or a failed assertion when it is missing or does not decode.
inline Picture Load(const std::string& name) {
  const picture_test::Decoded d = picture_test::Decode(picture_test::ReadFile(PicturePath(name)));
  EXPECT_EQ(d.result, 0) << name;
  return {int(d.width), int(d.height), d.pixels};
}

// The area a 4-connected fill from seed reaches without crossing the border colour: a mask of
// the picture's size (empty when the seed is of the border colour).
struct Area {
  std::vector<bool> in;
  int count = 0;
  bool touchesEdge = false;
};

inline Area FloodFrom(const Picture& p, Point seed, uint8_t border) {
  Area a;
  a.in.assign(p.pixels.size(), false);
  std::vector<Point> todo;
  const auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    const size_t i = size_t(y) * size_t(p.width) + size_t(x);
    if (a.in[i] || p.pixels[i] == border) return;
    a.in[i] = true;
    ++a.count;
    if (x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1) a.touchesEdge = true;
    todo.push_back({x, y});
  };
  visit(seed.x, seed.y);
  while (!todo.empty()) {
    const Point q = todo.back();
    todo.pop_back();
    visit(q.x - 1, q.y);
    visit(q.x + 1, q.y);
    visit(q.x, q.y - 1);
    visit(q.x, q.y + 1);
  }
  return a;
}

}  // namespace expics_test
