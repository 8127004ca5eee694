// The pictures of the pieces exercise: the pieces cut at the start corners are there and tell
// apart, and every corner the check accepts can be reached on an empty gap.

#include <gtest/gtest.h>

#include "tests/tools/expics/pieces_setups.h"

namespace {

using namespace expics_test;

Rect PieceAt(const SetupCase& s, Point corner) { return {corner.x, corner.y, s.w, s.h}; }

TEST(PiecesPictures, EveryPieceIsInsideItsPictureAndDiffersFromTheOthers) {
  for (const SetupCase& s : SetupCases()) {
    SCOPED_TRACE(PictureOf(s));
    const Picture p = Load(PictureOf(s));
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 350);
    for (size_t i = 0; i < s.starts.size(); ++i) {
      const Rect a = PieceAt(s, s.starts[i]);
      ASSERT_TRUE(p.Inside(a)) << "piece " << i + 1;
      EXPECT_FALSE(p.AllOf(a, kBackground)) << "piece " << i + 1 << " shows nothing";
      for (size_t j = 0; j < i; ++j)
        EXPECT_NE(p.Part(a), p.Part(PieceAt(s, s.starts[j]))) << "pieces " << j + 1 << " and " << i + 1 << " look alike";
    }
  }
}

// Where two start rectangles overlap, a piece cut from one would carry pixels of the other: the
// shared pixels are background.
TEST(PiecesPictures, OverlappingStartsShareOnlyBackground) {
  for (const SetupCase& s : SetupCases()) {
    SCOPED_TRACE(PictureOf(s));
    const Picture p = Load(PictureOf(s));
    for (size_t i = 0; i < s.starts.size(); ++i)
      for (size_t j = 0; j < i; ++j) {
        const Rect a = PieceAt(s, s.starts[i]), b = PieceAt(s, s.starts[j]);
        if (!Overlap(a, b)) continue;
        const int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
        const Rect shared{x1, y1, std::min(a.Right(), b.Right()) - x1 + 1, std::min(a.Bottom(), b.Bottom()) - y1 + 1};
        EXPECT_TRUE(p.AllOf(shared, kBackground)) << "pieces " << j + 1 << " and " << i + 1;
      }
  }
}

// For every corner range the check accepts, some corner in it that a drag can reach (x at most
// 625 - W1) has an empty piece-sized gap, apart from where the pieces start.
TEST(PiecesPictures, EveryAcceptedPlaceHasAReachableEmptyGap) {
  for (const SetupCase& s : SetupCases()) {
    SCOPED_TRACE(PictureOf(s));
    const Picture p = Load(PictureOf(s));
    for (const CornerRange& t : s.targets) {
      bool found = false;
      for (int y = t.y1; y <= t.y2 && !found; ++y)
        for (int x = t.x1; x <= std::min(t.x2, 625 - (s.w - 1)) && !found; ++x) {
          const Rect gap{x, y, s.w, s.h};
          bool overStart = false;
          for (Point start : s.starts) overStart = overStart || Overlap(gap, PieceAt(s, start));
          found = !overStart && p.Inside(gap) && p.AllOf(gap, kBackground);
        }
      EXPECT_TRUE(found) << "no gap for corners " << t.x1 << ".." << t.x2 << ", " << t.y1 << ".." << t.y2;
    }
  }
}

}  // namespace
