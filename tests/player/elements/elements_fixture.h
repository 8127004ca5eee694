#pragma once
// Frames with figures, animations, morphs and moving screen images, drawn as the first showing
// draws them (animate set, unpaced) or as a redraw, with both EGA pages read afterwards. In the
// show's window at scale 1 and origin 0 world coordinates are screen pixels.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ega/ega.h"
#include "player/frame/frame_file.h"
#include "player/frame/frame_interpreter.h"
#include "tests/player/drawing_fixture.h"

namespace elements_test {

using drawing_test::Screen;

// Both pages and the page shown, as a run leaves them.
struct Pages {
  Screen page0, page1;
  uint16_t visible;
};

class ElementsTest : public drawing_test::DrawingTest {
 protected:
  // The frame run with animate (and paced) as given; `after` sees the machine it left.
  void RunAnimated(const std::string& text, bool animate, const std::function<void()>& after, bool paced = false) {
    PutFrame("F.FRM", text);
    EXPECT_EQ(RunDrawing([&] {
                ASSERT_TRUE(player::OpenFrameStream("F.FRM"));
                player::ReadFrameHeader();
                player::InterpretFrame(animate, paced);
                EXPECT_GE(player::FrameStream.Pos(), player::FrameStream.Size()) << text;
                after();
              }),
              0)
        << text;
  }
  Pages Shown(const std::string& text, bool animate = true) {
    Pages p{};
    RunAnimated(text, animate, [&] {
      p = {Page(ega::kPage0), Page(ega::kPage1), ega::VisiblePageOffset(pc::M().Shared().ega)};
    });
    return p;
  }
};

// The pixels of colour c on row y from x1 to x2, and nowhere else on the page.
inline ::testing::AssertionResult OnlyRow(const Screen& s, int y, int x1, int x2, int c) {
  for (int x = x1; x <= x2; ++x)
    if (s.At(x, y) != c) return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << s.At(x, y);
  if (s.Lit() != x2 - x1 + 1) return ::testing::AssertionFailure() << s.Lit() << " pixels lit";
  return ::testing::AssertionSuccess();
}
// The same for a column.
inline ::testing::AssertionResult OnlyColumn(const Screen& s, int x, int y1, int y2, int c) {
  for (int y = y1; y <= y2; ++y)
    if (s.At(x, y) != c) return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << s.At(x, y);
  if (s.Lit() != y2 - y1 + 1) return ::testing::AssertionFailure() << s.Lit() << " pixels lit";
  return ::testing::AssertionSuccess();
}

}  // namespace elements_test
