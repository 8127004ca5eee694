// Drawing and measuring: exact strokes of tiny.chr, widths, justification, rotation, the built-in
// font, no font, Cyrillic in trip.chr.

#include <filesystem>

#include "platform/pc/cp866.h"
#include "tests/toolkit/ui/fonts/stroke_font_fixture.h"

namespace {

using namespace toolkit;
using strokefont_test::Picture;
using strokefont_test::Point;
using strokefont_test::StrokeFontTest;

using Glyphs = StrokeFontTest;

TEST_F(Glyphs, TheTriangleAAtEachScaleEndsWhereTheScaledStepsPoint) {
  Run([] {
    LoadStrokeFont("tiny");
    // A corner lies at 100 + Round(x * scale) and 100 - Round(y * scale), as font units count
    // upwards and screen rows downwards. At a quarter, the top (4, 10) becomes (1, 2.5), rounded
    // to (1, 3), which is pixel (101, 97).
    const struct {
      double xScale, yScale;
      std::vector<Point> corners;  // m 0 0 d 4 10 d 8 0 d 0 0 from (100, 100)
    } cases[] = {
        {1, 1, {{100, 100}, {104, 90}, {108, 100}, {100, 100}}},
        {2, 2, {{100, 100}, {108, 80}, {116, 100}, {100, 100}}},
        {2, 1, {{100, 100}, {108, 90}, {116, 100}, {100, 100}}},
        {0.5, 0.5, {{100, 100}, {102, 95}, {104, 100}, {100, 100}}},
        {0.25, 0.25, {{100, 100}, {101, 97}, {102, 100}, {100, 100}}},  // 2.5 rounds away from 0
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.xScale << " x " << c.yScale);
      SetTextScale(R(c.xScale), R(c.yScale));
      EXPECT_EQ(Drawn([] { DrawGlyph(100, 100, 'A'); }), Drawn([&] { Polyline(c.corners); }));
      // The order in which the two pictures above are drawn is unspecified, and Pixel reads the
      // live screen. The glyph is drawn again so that the corners are surely looked up in its own
      // picture.
      Drawn([] { DrawGlyph(100, 100, 'A'); });
      for (const Point& p : c.corners) EXPECT_NE(Pixel(p.x, p.y), 0) << p.x << "," << p.y;
    }
  });
}

TEST_F(Glyphs, ScanStepsExtremeStepsAndCharactersOutsideTheFont) {
  Run([] {
    LoadStrokeFont("tiny");
    // For '/' the extreme steps land at y = 100 + 64 = 164 and y = 100 - 63 = 37. The font covers
    // 20h to 49h, so 10h lies below it and FFh above it; the latter also catches a character code
    // taken as negative.
    const struct {
      char ch;
      std::function<void()> expected;
    } cases[] = {
        {'I', [] { Polyline({{102, 100}, {102, 90}}); }},    // the scan step moves nothing
        {'/', [] { Polyline({{100, 164}, {163, 37}}); }},    // steps -64 and 63
        {',', [] { Polyline({{101, 100}, {100, 103}}); }},   // below the baseline
        {'#', [] { Polyline({{100, 100}, {105, 95}}); }},    // width 0, but it has strokes
        {' ', [] {}},
        {'\x10', [] {}},
        {'\xFF', [] {}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(int(uint8_t(c.ch)));
      EXPECT_EQ(Drawn([&] { DrawGlyph(100, 100, c.ch); }), Drawn(c.expected));
    }
  });
}

using Widths = StrokeFontTest;

// 'A' is 10 wide and 'B' 12. Right-justified at 200 the pair starts at 200 - 22 = 178, and 'B'
// follows at 188. The row is 96 because the bottom setting moves the baseline up by the descender
// of 4.
TEST_F(Widths, TheThreeComputationsRoundDifferently) {
  Run([] {
    LoadStrokeFont("tiny");
    SetStrokeJustify(2, 0);
    EXPECT_EQ(StrokeTextWidth("AB"), 22);
    EXPECT_EQ(Drawn([] { StrokeOutTextXY(200, 100, "AB"); }),
              Drawn([] { DrawGlyph(178, 96, 'A'), DrawGlyph(188, 96, 'B'); }));
    // At a quarter, each A is 2.5 -> 3 wide by itself, the pair 5.
    SetTextScale(R(0.25), R(1));
    // Measuring adds the rounded widths, 3 + 3 = 6. The start is found from the unrounded sum, 20
    // * 0.25 = 5, giving 195. The advance is again the rounded 3, giving 198. Merging these
    // computations would shift text by a pixel.
    EXPECT_EQ(StrokeTextWidth("AA"), 6);
    EXPECT_EQ(Drawn([] { StrokeOutTextXY(200, 100, "AA"); }),
              Drawn([] { DrawGlyph(195, 96, 'A'), DrawGlyph(198, 96, 'A'); }));
  });
}

TEST_F(Widths, CharactersOutsideTheFontAndOfWidthZeroAreSkippedWithoutAdvance) {
  Run([] {
    LoadStrokeFont("tiny");
    // All three justifications are tried because a skipped character could also do harm through
    // the width used to find the start, which left-justified text would not reveal.
    for (uint8_t horiz : {0, 1, 2}) {
      SetStrokeJustify(horiz, 2);
      const Picture ab = Drawn([] { StrokeOutTextXY(200, 100, "AB"); });
      // The literal is split after \x10 because a hex escape takes in every hex digit that
      // follows, and 'B' is one. '#' has strokes that DrawGlyph draws, yet inside a text its width
      // of 0 makes it skipped.
      for (const char* s : {"A\x10" "B\xFF", "A#B", "#AB#"}) {
        EXPECT_EQ(StrokeTextWidth(s), 22) << s;
        EXPECT_EQ(Drawn([&] { StrokeOutTextXY(200, 100, s); }), ab) << s << " justified " << int(horiz);
      }
    }
    for (const char* s : {"", "#", "\x10\xFF##"}) {
      EXPECT_EQ(Drawn([&] { StrokeOutTextXY(200, 100, s); }).Lit(), 0) << s;
      EXPECT_EQ(StrokeTextWidth(s), 0) << s;
    }
    EXPECT_EQ(StrokeTextWidth(" "), 6);  // a space advances without strokes
  });
}

// The height is (10 + 4) * 2.5 = 35 and does not depend on the text, so an empty string has one
// too.
TEST_F(Widths, HeightIsTopToDescenderAtTheYScale) {
  Run([] {
    LoadStrokeFont("tiny");
    EXPECT_EQ(StrokeTextHeight(""), 14);
    SetTextScale(R(1), R(2.5));
    EXPECT_EQ(StrokeTextHeight("AB"), 35);
    EXPECT_EQ(CapitalHeight(), std::optional<int16_t>(35));
  });
}

using Justification = StrokeFontTest;

TEST_F(Justification, TheGlyphOriginsOfAB) {
  Run([] {
    LoadStrokeFont("tiny");
    // At scale 2 the width is 44 and half of it 22, so 'A' starts at 178; the vertical centre is 3
    // * 2 = 6 below the point. At 1.5 the half of 33 is cut to 16, while the vertical 4.5 is
    // rounded up to 5.
    const struct {
      uint8_t horiz, vert;
      double scale;
      int16_t x, y, advance;  // origin of A, and of B that far right of it
    } cases[] = {
        {0, 0, 1, 200, 96, 10},   // bottom: the descender, -4
        {0, 1, 1, 200, 103, 10},  // centre: (-4 + 10) div 2
        {0, 2, 1, 200, 110, 10},  // top: 10
        {1, 2, 1, 189, 110, 10},  // centre: x - 22 div 2
        {2, 2, 1, 178, 110, 10},
        {1, 1, 2, 178, 106, 20},
        {1, 1, 1.5, 184, 105, 15},  // width 33, half of it 16; centre 4.5 -> 5
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << int(c.horiz) << "/" << int(c.vert) << " at " << c.scale);
      SetStrokeJustify(c.horiz, c.vert);
      SetTextScale(R(c.scale), R(c.scale));
      // The expected picture uses DrawGlyph with the same scale, so a difference here points to
      // the placing of the letters and not to their strokes.
      EXPECT_EQ(Drawn([] { StrokeOutTextXY(200, 100, "AB"); }),
                Drawn([&] { DrawGlyph(c.x, c.y, 'A'), DrawGlyph(int16_t(c.x + c.advance), c.y, 'B'); }));
    }
  });
}

TEST_F(Justification, HorizontalOffsetFollowsTheAngleInXOnly) {
  Run([] {
    LoadStrokeFont("tiny");
    SetStrokeJustify(1, 0);
    // The start moves by half of 22 times the cosine, in x alone: at 180 degrees that is -11, so
    // 'A' begins at 211 and 'B' 10 further left at 201. At -90 the cosine is 0 and the advance
    // runs down the screen, from 96 to 106.
    const struct {
      int16_t angle;
      int16_t x, y;             // origin of A
      int16_t bx, by;           // origin of B
    } cases[] = {
        {90, 200, 96, 200, 86},    // Round(22 cos 90) is 0; the advance goes up
        {180, 211, 96, 201, 96},   // cos 180 = -1: the text starts right of the point
        {-90, 200, 96, 200, 106},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.angle);
      SetTextAngle(c.angle);
      EXPECT_EQ(Drawn([] { StrokeOutTextXY(200, 100, "AB"); }),
                Drawn([&] { DrawGlyph(c.x, c.y, 'A'), DrawGlyph(c.bx, c.by, 'B'); }));
    }
  });
}

using Rotation = StrokeFontTest;

// Vectors are given with y upwards and turn counter-clockwise: (0, 40) at 90 degrees becomes (-40,
// 0). At 30 degrees (10, 0) gives 8.66 and 5, rounded to 9 and 5. The zero vector, which has no
// direction, must stay zero, and 450 degrees must act as 90. No font is needed, only TextAngle.
TEST_F(Rotation, VectorsTurnFromTheirExactPolarAngle) {
  Run([] {
    const struct {
      int16_t angle, dx, dy, x, y;
    } cases[] = {
        {0, 7, 0, 7, 0},     {0, 0, -7, 0, -7},     {0, 0, 0, 0, 0},     {90, 0, 0, 0, 0},
        {90, 0, 40, -40, 0}, {90, 36, 0, 0, 36},    {90, 36, 40, -40, 36}, {90, -5, 0, 0, -5},
        {-90, 10, 0, 0, -10}, {30, 10, 0, 9, 5},    {180, 3, 4, -3, -4}, {450, 0, 40, -40, 0},
    };
    for (const auto& c : cases) {
      SetTextAngle(c.angle);
      EXPECT_EQ(RotateX(c.dx, c.dy), c.x) << c.angle << ": " << c.dx << "," << c.dy;
      EXPECT_EQ(RotateY(c.dx, c.dy), c.y) << c.angle << ": " << c.dx << "," << c.dy;
    }
  });
}

TEST_F(Rotation, ABoxTurnedBy90DegreesKeepsItsRightAngles) {
  Run([] {
    LoadStrokeFont("tiny");
    SetTextScale(R(4), R(4));  // B: a box 36 wide and 40 high
    SetTextAngle(90);
    // The upper left corner (0, 40) turns to (-40, 0), pixel (260, 200). The upper right (36, 40)
    // turns to (-40, 36), pixel (260, 164). Corners rounded from an inexact angle would make the
    // sides slant.
    EXPECT_EQ(Drawn([] { DrawGlyph(300, 200, 'B'); }),
              Drawn([] { Polyline({{300, 200}, {260, 200}, {260, 164}, {300, 164}, {300, 200}}); }));
    SetTextAngle(-90);
    EXPECT_EQ(Drawn([] { DrawGlyph(300, 200, 'B'); }),
              Drawn([] { Polyline({{300, 200}, {340, 200}, {340, 236}, {300, 236}, {300, 200}}); }));
  });
}

TEST_F(Rotation, TheAdvanceTurnsWithTheText) {
  Run([] {
    LoadStrokeFont("tiny");
    SetStrokeJustify(0, 0);
    // 'B' lies 10 units along the turned baseline: at 45 degrees that is 7.07 each way, rounded to
    // 7, hence (307, 189). 270 degrees gives the same downward advance as -90.
    const struct {
      int16_t angle, bx, by;  // A at (300, 196): the vertical offset goes down the screen at any angle
    } cases[] = {{90, 300, 186}, {180, 290, 196}, {45, 307, 189}, {270, 300, 206}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.angle);
      SetTextAngle(c.angle);
      EXPECT_EQ(Drawn([] { StrokeOutTextXY(300, 200, "AB"); }),
                Drawn([&] { DrawGlyph(300, 196, 'A'), DrawGlyph(c.bx, c.by, 'B'); }));
    }
  });
}

using BuiltInFont = StrokeFontTest;

TEST_F(BuiltInFont, EveryOperationIsTheLibrarys) {
  Run([] {
    const std::string text = pc::Utf8ToCp866("Текст Ok");
    SelectFont(0, 0, 2);
    SetTextAngle(30);  // no effect on the built-in font
    for (uint8_t j : {0, 1, 2}) {
      // SetStrokeJustify passes the setting on to the library, so the direct OutTextXY call is
      // justified in the same way as the stroke call.
      SetStrokeJustify(j, j);
      EXPECT_EQ(Drawn([&] { StrokeOutTextXY(320, 175, text); }), Drawn([&] { graph::OutTextXY(320, 175, text); }));
    }
    EXPECT_EQ(StrokeTextWidth(text), graph::TextWidth(text));
    // In CP866 the text has 8 characters of one byte each; at size 2 each is 16 pixels wide, 128
    // in all.
    EXPECT_EQ(StrokeTextWidth(text), 128);
    EXPECT_EQ(StrokeTextHeight(text), 16);
    EXPECT_EQ(CapitalHeight(), std::optional<int16_t>(16));
    // The built-in font has no stroke tables, so drawing a single glyph puts nothing on the
    // screen.
    EXPECT_EQ(Drawn([] { DrawGlyph(100, 100, 'A'); }).Lit(), 0);
  });
}

using NoFont = StrokeFontTest;

TEST_F(NoFont, NothingIsDrawnAndNothingMeasures) {
  // Removed before Run so that the second pass goes through a failed load. The first pass, with
  // the empty name, checks the state straight after the reset.
  std::filesystem::remove(Path("trip.chr"));
  Run([] {
    for (const char* name : {"", "trip.chr"}) {
      if (*name) LoadStrokeFont(name);
      EXPECT_EQ(CurrentFontName, "");
      EXPECT_EQ(Drawn([] { StrokeOutTextXY(100, 100, "AB"), DrawGlyph(100, 100, 'A'); }).Lit(), 0);
      EXPECT_EQ(StrokeTextWidth("AB"), 0);
      EXPECT_EQ(StrokeTextHeight("AB"), 0);
      EXPECT_EQ(CapitalHeight(), std::nullopt);
    }
  });
}

TEST_F(NoFont, AFontWithoutHeightHasNoCapitalHeight) {
  std::string flat = FileBytes("tiny.chr");
  // Bytes 136 and 138 of the header hold the top and the descender; made equal, they leave a font
  // of height 0.
  flat[136] = flat[138] = 3;  // top = descender
  PutFile("flat.chr", flat);
  Run([] {
    LoadStrokeFont("tiny");
    EXPECT_EQ(CapitalHeight(), std::optional<int16_t>(14));
    SetTextScale(R(1), R(0));
    EXPECT_EQ(CapitalHeight(), std::nullopt);
    // Changing from one stroked font to another resets the scales to 1, so the missing height now
    // comes from the font itself and not from the zero scale set before.
    LoadStrokeFont("flat");
    EXPECT_EQ(CapitalHeight(), std::nullopt);
  });
}

using Cyrillic = StrokeFontTest;

TEST_F(Cyrillic, EveryLetterOfTripIsDrawnAndAdvances) {
  Run([] {
    LoadStrokeFont("trip");
    SetStrokeJustify(0, 0);
    const std::string text = pc::Utf8ToCp866("Привет, мир! Ёлка");
    EXPECT_GT(Drawn([&] { StrokeOutTextXY(20, 100, text); }).Lit(), 300);
    std::string letters;
    // In CP866 the Russian letters fall in two runs, 80h to AFh and E0h to F1h, the second ending
    // with both forms of Ё. The codes between them are box-drawing characters and are left out.
    for (int c = 0x80; c <= 0xAF; ++c) letters += char(c);
    for (int c = 0xE0; c <= 0xF1; ++c) letters += char(c);
    for (char ch : letters) {
      const std::string one(1, ch);
      EXPECT_GT(StrokeTextWidth(one), 0) << int(uint8_t(ch));
      EXPECT_GT(Drawn([&] { StrokeOutTextXY(100, 100, one); }).Lit(), 0) << int(uint8_t(ch));
    }
  });
}

}  // namespace
