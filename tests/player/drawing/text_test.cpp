// Text files fitted into a rectangle, in the tiny font whose strokes are known: the line height
// from the rectangle's height, the shrinking to its width, the lines' places, the file found next
// to the frame, and the cases that draw nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "player/drawing/drawing_state.h"
#include "tests/player/drawing_fixture.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace {

using drawing_test::Screen;
using namespace player;

class TextFiles : public drawing_test::DrawingTest {
 protected:
  // The lines drawn by the renderer itself in the frame window: tiny.chr at the scale, left and
  // bottom justified, the first baseline at y and then every step pixels (viewport coordinates).
  Screen Expected(double scale, int16_t x, int16_t y, int16_t step, const std::vector<std::string>& lines) {
    Screen s;
    EXPECT_EQ(RunDrawing([&] {
                graph::SetViewPort(1, 1, 639, 329, true);
                graph::SetColor(15);
                toolkit::LoadStrokeFont("tiny.chr");
                toolkit::SetTextScale(R(scale), R(scale));
                toolkit::SetStrokeJustify(graph::kLeftText, graph::kBottomText);
                for (const std::string& line : lines) {
                  toolkit::StrokeOutTextXY(x, y, line);
                  y = int16_t(y + step);
                }
                s = Page(ega::kPage0);
              }),
              0);
    return s;
  }
};

// The rectangle (10, 10)-(300, 80) is (9, 9)-(299, 79) in the viewport: 71 pixels high, so three
// lines are 71 / 3.8 = 18.68 high; "A" is 14 high at scale 1.0, so the scale is 1.3346, the
// final height Round(18.68) = 19 and the step Trunc(19 * 1.4) = 26.
TEST_F(TextFiles, ThreeLinesFillTheRectanglesHeight) {
  PutHostFile("T.TXT", "AB\r\nB\r\nA\r\n");
  const double scale = 71 / 3.8 / 14;
  Screen drawn;
  RunFrame("font \"tiny.chr\"\ntext-file 10 10 300 80 \"T.TXT\"\n", [&] {
    drawn = Page(ega::kPage0);
    EXPECT_NEAR(D(toolkit::TextXScale), scale, 1e-9);
    EXPECT_NEAR(D(toolkit::TextYScale), scale, 1e-9);
    EXPECT_EQ(toolkit::TextVertJust, graph::kBottomText);  // left as the text set it
  });
  EXPECT_GT(drawn.Lit(), 50);
  EXPECT_EQ(drawn, Expected(scale, 9, 9 + 19 + 1, 26, {"AB", "B", "A"}));
  // Line ends of any kind, and none after the last line.
  PutHostFile("T.TXT", "AB\nB\rA");
  EXPECT_EQ(Drawn("font \"tiny.chr\"\ntext-file 10 10 300 80 \"T.TXT\"\n"), drawn);
}

// 20 pixels across: "AB" is 13 + 16 = 29 wide at 1.3346, so the scale becomes 1.3346 * 20 / 29,
// where it is 9 + 11 = 20 wide; "A" is then 13 high and the step 18.
TEST_F(TextFiles, TheWidestLineIsShrunkToTheRectanglesWidth) {
  PutHostFile("T.TXT", "B\r\nAB\r\nA\r\n");
  const double scale = 71 / 3.8 / 14 * 20 / 29;
  Screen drawn;
  RunFrame("font \"tiny.chr\"\ntext-file 10 10 30 80 \"T.TXT\"\n", [&] {
    drawn = Page(ega::kPage0);
    EXPECT_NEAR(D(toolkit::TextXScale), scale, 1e-9);
    EXPECT_EQ(toolkit::StrokeTextWidth("AB"), 20);
  });
  EXPECT_EQ(drawn, Expected(scale, 9, 9 + 13 + 1, 18, {"B", "AB", "A"}));
}

TEST_F(TextFiles, TheFileIsTakenFromTheFramesFolder) {
  std::filesystem::create_directory(Folder() / "SUB");
  std::filesystem::copy_file(Folder() / "tiny.chr", Folder() / "SUB" / "tiny.chr");
  PutHostFile("SUB/T.TXT", "AB\r\n");
  PutHostFile("T.TXT", "B\r\nB\r\nB\r\nB\r\n");
  Screen drawn;
  RunFrame(
      "font \"tiny.chr\"\ntext-file 10 10 300 80 \"T.TXT\"\n", [&] { drawn = Page(ega::kPage0); }, [] {}, "SUB\\F.FRM");
  // One line: 71 pixels high, so the scale is 71 / 14; "AB" is 51 + 61 = 112 wide.
  EXPECT_EQ(drawn, Expected(71.0 / 14, 9, 9 + 71 + 1, 99, {"AB"}));
}

TEST_F(TextFiles, NoFileNoFontOrAFlatFontDrawNothing) {
  std::string flat = HostFile("tiny.chr");
  flat[136] = flat[138] = 0;
  PutHostFile("flat.chr", flat);
  PutHostFile("T.TXT", "AB\r\nB\r\n");
  PutHostFile("EMPTY.TXT", "");
  struct Case {
    const char* font;
    const char* file;
  };
  for (const Case c : {Case{"tiny.chr", "GONE.TXT"}, Case{"none.chr", "T.TXT"}, Case{"flat.chr", "T.TXT"},
                       Case{"tiny.chr", "EMPTY.TXT"}}) {
    RunFrame(std::string("font \"") + c.font + "\"\ntext-file 10 10 300 80 \"" + c.file + "\"\n", [&] {
      EXPECT_EQ(Page(ega::kPage0).Lit(), 0) << c.font << " " << c.file;
      if (c.font == std::string("flat.chr")) {
        EXPECT_EQ(D(toolkit::TextXScale), 1.0) << "the scales the font's load left";
      }
    });
  }
}

TEST_F(TextFiles, TheBuiltInFontIsNotShrunkForeverToALineWiderThanTheRectangle) {
  PutHostFile("T.TXT", std::string(60, 'W') + "\r\n");
  RunFrame("font \"DEFAULT.CHR\"\ntext-file 10 10 30 80 \"T.TXT\"\n", [] { EXPECT_GT(Page(ega::kPage0).Lit(), 100); });
}

}  // namespace
