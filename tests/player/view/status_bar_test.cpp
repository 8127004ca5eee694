// The status bar pixel by pixel where its layout gives them, its read-outs and its pause mark.

#include "player/view/status_bar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "player/frame/frame_file.h"
#include "player/show/show_state.h"
#include "player/view/show_cursor.h"
#include "tests/player/controls_fixture.h"
#include "tests/support/input_fixture.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"

namespace {

using controls_test::TextNow;
using ui_test::PixelNow;

// Differs from the 0 of the cleared areas and the 15 of the lines and bars, so a pixel of this
// colour left after drawing the bar is one the test planted.
constexpr int kMarker = 14;

class StatusBar : public controls_test::ControlsTest {
 protected:
  // A cleared screen with the frame stream open on the file.
  static void Prepare(const std::string& frameName = "INTRO.FRM") {
    // The frame gets no text, since these tests take just its name, the cursor and the scale from
    // the show. A failed ASSERT on the next line leaves Prepare alone: the calling lambda goes on,
    // with the screen not cleared.
    PutFrame(frameName, "");
    ASSERT_TRUE(player::OpenFrameStream(frameName));
    graph::ClearDevice();
  }
};

// Looks for the text in row 339, where the bar's read-outs stand too. The screen holds CP866
// glyphs, one byte to a character, so the UTF-8 literal is converted before the comparison; the
// failure message keeps the readable UTF-8 form.
void ExpectText(int x, std::string_view utf8, int colour) {
  const std::string text = pc::Utf8ToCp866(utf8);
  EXPECT_TRUE(ui_test::ShowsText(input_test::VisiblePlanes(), x, 339, text, colour)) << utf8 << " at " << x;
}

TEST_F(StatusBar, Layout) {
  EXPECT_EQ(RunShow(
                [] {
                  Prepare();
                  // With the scale at 1.000 and no origin shift these coordinates give the
                  // read-outs checked at the end: X = 100, and Y = 350 - 130 = 220.
                  player::CursorPos = {100, 100, 0};
                  // Places the bar leaves as they were, and places its cleared bars cover.
                  const std::pair<int, int> untouched[] = {{300, 332}, {639, 340}, {5, 349}, {100, 335}, {0, 329}};
                  // Opposite corners of four bars, in pairs. Each of the last three starts right
                  // after its caption: "X=" at 350 is two characters of 8 pixels and ends at 365,
                  // so its bar begins at 366. The first bar reaches 250 and so runs under the
                  // caption at 200, which therefore has to be drawn after the clearing.
                  const std::pair<int, int> cleared[] = {{0, 339}, {250, 347}, {264, 339}, {349, 347},
                                                         {366, 339}, {449, 347}, {466, 339}, {540, 347}};
                  for (auto [x, y] : untouched) graph::PutPixel(x, y, kMarker);
                  // Planted before the drawing, because ClearDevice has already made the screen 0:
                  // without a marker, a bar that was not cleared would pass too.
                  for (auto [x, y] : cleared) graph::PutPixel(x, y, kMarker);
                  player::DrawStatusBar();

                  // ASSERT stops at the first gap in the line, where EXPECT could report 640 of
                  // them.
                  for (int x = 0; x < 640; ++x) ASSERT_EQ(PixelNow(x, 330), 15) << x;
                  for (auto [x, y] : untouched) EXPECT_EQ(PixelNow(x, y), kMarker) << x << "," << y;
                  for (auto [x, y] : cleared) EXPECT_EQ(PixelNow(x, y), 0) << x << "," << y;

                  struct Button {
                    player::ScreenRect r;
                    int captionX;
                    const char* caption;
                  };
                  // The captions are written as raw bytes of the screen's code page, so they go to
                  // ShowsText without the conversion ExpectText makes.
                  const Button buttons[] = {{player::kBackButton, 550, "\x11\x11"},
                                            {player::kPrintButton, 584, "^P"},
                                            {player::kForwardButton, 617, "\x10\x10"}};
                  for (const Button& b : buttons) {
                    SCOPED_TRACE(b.captionX);
                    // The first pair names its type, and the braced ones after it take theirs from
                    // it.
                    for (auto [x, y] : {std::pair{b.r.x1, b.r.y1}, {b.r.x2, b.r.y1}, {b.r.x1, b.r.y2}, {b.r.x2, b.r.y2}})
                      EXPECT_EQ(PixelNow(x, y), 15);  // the frame
                    // Near the top left corner the outer pixel of the gap is tested, near the
                    // bottom right one the inner pixel; the filled bar starts 3 pixels in from the
                    // frame on both sides.
                    EXPECT_EQ(PixelNow(b.r.x1 + 1, b.r.y1 + 1), 0);  // between frame and bar
                    EXPECT_EQ(PixelNow(b.r.x2 - 2, b.r.y2 - 2), 0);
                    EXPECT_EQ(PixelNow(b.r.x1 + 3, b.r.y1 + 3), 15);  // the bar
                    EXPECT_EQ(PixelNow(b.r.x2 - 3, b.r.y2 - 3), 15);
                    EXPECT_TRUE(ui_test::ShowsText(input_test::VisiblePlanes(), b.captionX, 339, b.caption, 0));
                  }
                  // Six characters for a name of five: the blank at the end shows that neither the
                  // dot nor the extension follows.
                  EXPECT_EQ(TextNow(10, 339, 6, 15), "INTRO ");
                  ExpectText(200, "Масштаб=", 15);
                  ExpectText(350, "X=", 15);
                  ExpectText(450, "Y=", 15);
                  EXPECT_EQ(TextNow(265, 339, 8, 15), "   1.000");
                  EXPECT_EQ(TextNow(367, 339, 8, 15), "     100");
                  EXPECT_EQ(TextNow(467, 339, 8, 15), "     220");  // Trunc(350 - 1.3 * 100)
                }),
            0);
}

TEST_F(StatusBar, TheFrameNameHasNeitherDirectoryNorExtension) {
  // The directory has a dot of its own. For FILMS.D\PLAIN that is the only dot in the path, so a
  // search for the extension that ran into the directory part would spoil the name.
  std::filesystem::create_directories(Folder() / "FILMS.D");
  struct Case {
    const char* name;  // as the film names it
    const char* host;  // the file on the host
    const char* shown;
  };
  const Case cases[] = {{"INTRO.FRM", "INTRO.FRM", "INTRO"},
                        {"FILMS.D\\INTRO.FRM", "FILMS.D/INTRO.FRM", "INTRO"},
                        {"FILMS.D\\PLAIN", "FILMS.D/PLAIN", "PLAIN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutHostFile(c.host, "");
    EXPECT_EQ(RunShow([&] {
                ASSERT_TRUE(player::OpenFrameStream(c.name));
                // Clears the previous case's name, so that what is read below was drawn in this
                // round.
                graph::ClearDevice();
                player::DrawFrameName();
                EXPECT_EQ(TextNow(10, 339, 6, 15), std::string(c.shown) + " ");
              }),
              0);
  }
}

TEST_F(StatusBar, CursorReadouts) {
  // readY is wider than readX because the Y read-out can leave 16 bits: 350 - 1.3 * 32767 is cut
  // to -42247.
  struct Case {
    int16_t fixedScale, originX, originY, x, y;
    int16_t readX;
    int32_t readY;
  };
  // The scale counts in 1/256, and the origin is added after the division. In the second case 100
  // * 256 / 512 = 50, plus the origin 10, gives X = 60. In the fourth the quotient saturates at
  // 32767 first, and adding 5 then wraps to -32764. In the last, 100 * 256 / 65280 is below 1, so
  // X is 0 and Y stays 350.
  const Case cases[] = {
      {256, 0, 0, 100, 100, 100, 220},
      {512, 10, 20, 100, 100, 60, 311},       // 350 - 1.3 * (50 - 20)
      {0, 0, 0, 100, 100, 32767, -42247},     // no fixed scale: the quotient saturates
      {1, 5, 0, 639, 349, 32767 + 5 - 65536, -42247},  // a quotient beyond 16 bits saturates too
      {1, 0, 0, 200, 0, int16_t(51200 - 65536), 350},   // one within 16 bits keeps them
      {-256, 0, 0, 100, 100, 0, 350},          // taken unsigned: 65280
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fixedScale) + " " + std::to_string(c.x));
    toolkit::ViewState.FixedScale = c.fixedScale;
    toolkit::ViewState.OriginX = c.originX;
    toolkit::ViewState.OriginY = c.originY;
    player::CursorPos = {c.x, c.y, 0};
    EXPECT_EQ(player::CursorReadoutX(), c.readX);
    EXPECT_EQ(player::CursorReadoutY(), c.readY);
  }
  // The view is global state, so it is put back for the tests that run after this one.
  toolkit::ViewState = {};
}

TEST_F(StatusBar, TheCursorReadoutStaysWhileTheMapIsShown) {
  EXPECT_EQ(RunShow([] {
              Prepare();
              player::DrawCursorReadout();
              EXPECT_EQ(TextNow(367, 339, 8, 15), "     150");
              // The cursor moves before the map is switched on, so a read-out drawn in spite of
              // the map would show 300 and fail.
              player::CursorPos.X = 300;
              player::MapMode = true;
              player::DrawCursorReadout();
              EXPECT_EQ(TextNow(367, 339, 8, 15), "     150");
              player::MapMode = false;
              // The same call with the map off does show 300, so it was the flag that held the
              // read-out back.
              player::DrawCursorReadout();
              EXPECT_EQ(TextNow(367, 339, 8, 15), "     300");
            }),
            0);
}

TEST_F(StatusBar, PauseMark) {
  EXPECT_EQ(RunShow([] {
              Prepare();
              // The two markers touch the erased area from outside, one column right of 140 and
              // one row above 339, so an erasure one pixel too large in either direction is
              // caught.
              graph::PutPixel(141, 347, kMarker);
              graph::PutPixel(140, 338, kMarker);
              player::ShowPauseMark();
              ExpectText(100, "Пауза", 14);
              player::ErasePauseMark();
              // The area is a little larger than the text: five characters of 8 pixels end at
              // column 139, while column 140 must be 0 as well.
              for (int x = 100; x <= 140; ++x)
                for (int y = 339; y <= 347; ++y) ASSERT_EQ(PixelNow(x, y), 0) << x << "," << y;
              EXPECT_EQ(PixelNow(141, 347), kMarker);
              EXPECT_EQ(PixelNow(140, 338), kMarker);
            }),
            0);
}

TEST_F(StatusBar, TheCallersSettingsAreKept) {
  EXPECT_EQ(RunShow([] {
              Prepare();
              // Each setting from here on is one that would spoil the bar if it were used as it
              // stands, such as XOR writing or centred text. The drawing code has to change them
              // for itself and then put them back.
              graph::SetColor(7);
              graph::SetWriteMode(graph::kXorMode);
              graph::SetTextJustify(graph::kCentreText, graph::kCentreText);
              graph::SetFillStyle(graph::kSolidFill, 5);
              player::DrawStatusBar();
              player::ShowPauseMark();
              player::ErasePauseMark();
              EXPECT_EQ(graph::GetColor(), 7);
              EXPECT_TRUE(toolkit::WriteModeIsXor());
              EXPECT_EQ(graph::GetTextSettings().horiz, graph::kCentreText);
              EXPECT_EQ(graph::GetFillSettings().colour, 5);
            }),
            0);
}

}  // namespace
