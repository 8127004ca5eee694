// The built-in font: sizes, directions, justification, the current position, and the places
// where the system's dialogs, buttons and status bar put their texts.

#include "platform/bios/glyphs.h"
#include "tests/platform/graph/graph_fixture.h"

namespace graph_test {
namespace {

// Character 0xDB lights all 64 pixels of its 8 x 8 cell, so the lit pixels show the text's full
// extent and their count checks it: 3 * 64 = 192.
const std::string kBlocks(3, char(0xDB));  // three full blocks: the text's box exactly

struct JustifyCase {
  uint16_t direction, size, horiz, vert;
  // Pixel count, left, top, right, bottom, with both edges included: 100 to 123 is 24 pixels.
  GraphTest::Box expected;  // of the text drawn at (100, 100)
};

TEST_F(GraphTest, JustificationPlacesTheTextsBoxAroundThePoint) {
  using graph::kBottomText, graph::kCentreText, graph::kLeftText, graph::kRightText, graph::kTopText;
  // Left and top text starts at the point itself, while right and bottom text ends one pixel
  // before it: 24 pixels give 100..123 or 76..99. Centred text starts half its length earlier, 100
  // - 12 = 88. Size scales both ways, so three blocks at size 3 are 72 x 24, start at 100 - 36 =
  // 64 and have 1728 pixels. Vertical text turns the box to 8 x 24, and the justification works on
  // the turned box.
  const JustifyCase cases[] = {
      {graph::kHorizontal, 1, kLeftText, kTopText, {192, 100, 100, 123, 107}},
      {graph::kHorizontal, 1, kCentreText, kTopText, {192, 88, 100, 111, 107}},
      {graph::kHorizontal, 1, kRightText, kTopText, {192, 76, 100, 99, 107}},
      {graph::kHorizontal, 1, kLeftText, kCentreText, {192, 100, 96, 123, 103}},
      {graph::kHorizontal, 1, kLeftText, kBottomText, {192, 100, 92, 123, 99}},
      {graph::kHorizontal, 1, kCentreText, kCentreText, {192, 88, 96, 111, 103}},
      {graph::kHorizontal, 1, kRightText, kBottomText, {192, 76, 92, 99, 99}},
      {graph::kHorizontal, 2, kLeftText, kTopText, {768, 100, 100, 147, 115}},
      {graph::kHorizontal, 3, kCentreText, kBottomText, {1728, 64, 76, 135, 99}},
      {graph::kVertical, 1, kLeftText, kTopText, {192, 100, 100, 107, 123}},
      {graph::kVertical, 1, kCentreText, kCentreText, {192, 96, 88, 103, 111}},
      {graph::kVertical, 1, kRightText, kBottomText, {192, 92, 76, 99, 99}},
  };
  for (const JustifyCase& c : cases) {
    // Without the clearing, Find would also count the pixels of the cases before. No colour is
    // set, so the test counts on 15 being the drawing colour.
    graph::ClearDevice();
    graph::SetTextStyle(graph::kDefaultFont, c.direction, c.size);
    graph::SetTextJustify(c.horiz, c.vert);
    graph::OutTextXY(100, 100, kBlocks);
    EXPECT_EQ(Find(15), c.expected) << "direction " << c.direction << " size " << c.size << " justify " << c.horiz
                                    << "/" << c.vert;
  }
}

TEST_F(GraphTest, TextMeasuresEightPixelsACharacterTimesTheSize) {
  EXPECT_EQ(graph::TextWidth("  Ok  "), 48);
  EXPECT_EQ(graph::TextHeight("W"), 8);
  EXPECT_EQ(graph::TextWidth(""), 0);
  struct SizeCase {
    uint16_t direction, size;
    int width, height;
  };
  // Direction doesn't swap the measures: vertical text of size 2 is still 2 * 8 * 2 = 32 wide and
  // 16 high. Sizes outside 1..10 are clamped, so 0 measures like 1, and 11 like 10, giving 2 * 8 *
  // 10 = 160.
  for (const SizeCase c : {SizeCase{graph::kHorizontal, 3, 48, 24}, SizeCase{graph::kVertical, 2, 32, 16},
                           SizeCase{graph::kHorizontal, 0, 16, 8}, SizeCase{graph::kHorizontal, 11, 160, 80}}) {
    graph::SetTextStyle(graph::kDefaultFont, c.direction, c.size);
    EXPECT_EQ(graph::TextWidth("Ok"), c.width) << c.size;
    EXPECT_EQ(graph::TextHeight("Ok"), c.height) << c.size;
    EXPECT_EQ(graph::GetTextSettings().charSize, std::clamp<uint16_t>(c.size, 1, 10));
  }
}

// The glyph's pixels enlarged n times; turned, the text reads upwards with the glyph's top to
// the left.
TEST_F(GraphTest, GlyphsAreReplicatedAndTurned) {
  // 0x46 is an F, which has no symmetry, so a mirrored or wrongly turned glyph can't pass.
  const uint8_t c = 0x46;
  const uint8_t* glyph = bios::Glyph8x8(c);
  for (const uint16_t direction : {graph::kHorizontal, graph::kVertical}) {
    graph::ClearDevice();
    graph::SetTextStyle(graph::kDefaultFont, direction, 2);
    graph::OutTextXY(200, 100, std::string(1, char(c)));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Each glyph pixel covers 2 x 2 on the screen, hence the halving. Turned, x walks down the
        // glyph's rows and y walks its columns backwards: (0, 0) shows row 0, column 7, the
        // glyph's top right corner.
        const int row = direction == graph::kHorizontal ? y / 2 : x / 2;
        const int col = direction == graph::kHorizontal ? x / 2 : 7 - y / 2;
        // Bit 7 of a glyph row is its leftmost column.
        ASSERT_EQ(Pixel(200 + x, 100 + y), (glyph[row] >> (7 - col)) & 1 ? 15 : 0) << direction << ": " << x << "," << y;
      }
  }
}

TEST_F(GraphTest, TextIsDrawnInTheColourOverWhatIsThere) {
  graph::SetFillStyle(graph::kSolidFill, 5);
  graph::Bar(0, 0, 100, 20);
  graph::SetColor(12);
  // If the text obeyed the XOR mode, colour 12 over 5 would give 9 and the search for 12 would
  // find nothing.
  graph::SetWriteMode(graph::kXorMode);  // lines only
  graph::OutTextXY(10, 5, std::string(1, char(0xDB)) + " " + char(0xDB));
  EXPECT_EQ(Find(12), (Box{128, 10, 5, 33, 12}));
  // The blocks fill x 10..17 and 26..33; the space between them draws nothing, so the bar keeps
  // 2121 - 128 = 1993 pixels.
  EXPECT_EQ(Find(5).count, 101 * 21 - 128);
}

TEST_F(GraphTest, OutTextMovesThePositionOnlyForLeftJustifiedHorizontalText) {
  struct PositionCase {
    uint16_t direction, horiz;
    int x;
  };
  // Two characters of 8 pixels move x from 10 to 26. In the other two cases the position stays
  // where MoveTo put it.
  for (const PositionCase c : {PositionCase{graph::kHorizontal, graph::kLeftText, 26},
                               PositionCase{graph::kHorizontal, graph::kCentreText, 10},
                               PositionCase{graph::kVertical, graph::kLeftText, 10}}) {
    graph::SetTextStyle(graph::kDefaultFont, c.direction, 1);
    graph::SetTextJustify(c.horiz, graph::kTopText);
    graph::MoveTo(10, 20);
    graph::OutText("ab");
    EXPECT_EQ(graph::GetX(), c.x);
    EXPECT_EQ(graph::GetY(), 20);
  }
  // Two calls in a row must join up: the second block starts at 18, where the first left the
  // position, and 128 pixels mean no overlap.
  graph::ClearDevice();
  graph::SetTextStyle(graph::kDefaultFont, graph::kHorizontal, 1);
  graph::SetTextJustify(graph::kLeftText, graph::kTopText);
  graph::MoveTo(10, 20);
  graph::OutText(std::string(1, char(0xDB)));
  graph::OutText(std::string(1, char(0xDB)));
  EXPECT_EQ(Find(15), (Box{128, 10, 20, 25, 27}));
}

TEST_F(GraphTest, BadTextSettingsAreRefused) {
  // These differ from what the refused calls below ask for, so a call that still changed something
  // would show.
  graph::SetTextStyle(graph::kDefaultFont, graph::kVertical, 4);
  graph::SetTextJustify(graph::kRightText, graph::kBottomText);
  graph::SetTextStyle(graph::kSmallFont, graph::kHorizontal, 1);
  EXPECT_EQ(graph::GraphResult(), graph::kInvalidFont);
  // A refused call must not apply its valid arguments either: the size stays 4 though this one
  // asks for 1.
  graph::SetTextStyle(graph::kDefaultFont, 2, 1);
  graph::SetTextJustify(3, 0);
  graph::SetTextJustify(0, 3);
  EXPECT_EQ(graph::GraphResult(), graph::kBadArgument);
  const graph::TextSettings t = graph::GetTextSettings();
  EXPECT_EQ(std::tie(t.font, t.direction, t.charSize, t.horiz, t.vert),
            std::make_tuple(graph::kDefaultFont, graph::kVertical, 4, graph::kRightText, graph::kBottomText));
}

// Where the system's screens put texts into bars, the text must lie inside its bar.
struct PlacedText {
  const char* what;
  uint16_t horiz, vert;
  int x, y, chars;
  GraphTest::Box bar;       // the bar it is written on
  GraphTest::Box expected;  // the text's own box
};

TEST_F(GraphTest, TheSystemsTextsLieInsideTheirBars) {
  using graph::kBottomText, graph::kCentreText, graph::kLeftText, graph::kTopText;
  // A dialog W = 200, H = 60 at (100, 100) with a title and a footer of 6 characters
  // (tw = 48); a caption button "  Ok  " (54 x 14) at (300, 200), padding 6.
  const PlacedText cases[] = {
      {"status bar back button", kLeftText, kBottomText, 550, 347, 2, {0, 544, 337, 569, 346}, {128, 550, 339, 565, 346}},
      {"status bar frame name", kLeftText, kBottomText, 10, 347, 8, {0, 0, 339, 250, 347}, {512, 10, 339, 73, 346}},
      {"pause mark", kLeftText, kBottomText, 100, 347, 5, {0, 100, 339, 140, 347}, {320, 100, 339, 139, 346}},
      {"dialog title", kCentreText, kTopText, 200, 101, 6, {0, 176, 100, 224, 108}, {384, 176, 101, 223, 108}},
      {"dialog footer", kCentreText, kBottomText, 200, 161, 6, {0, 176, 152, 224, 160}, {384, 176, 153, 223, 160}},
      {"button caption", kCentreText, kCentreText, 327, 208, 6, {0, 303, 203, 351, 211}, {384, 303, 204, 350, 211}},
      {"plotter header", kLeftText, kTopText, 10, 2, 7, {0, 10, 2, 65, 9}, {448, 10, 2, 65, 9}},
      {"plotter header editor", kLeftText, kBottomText, 58, 10, 6, {0, 58, 2, 106, 10}, {384, 58, 2, 105, 9}},
  };
  for (const PlacedText& c : cases) {
    graph::ClearDevice();
    graph::SetTextJustify(c.horiz, c.vert);
    graph::OutTextXY(c.x, c.y, std::string(size_t(c.chars), char(0xDB)));
    const Box text = Find(15);
    EXPECT_EQ(text, c.expected) << c.what;
    // Edges may coincide, as for the plotter header, whose bar and text share one box. Bottom text
    // ends on the row above its point, so y = 347 gives a last row of 346.
    EXPECT_TRUE(text.x1 >= c.bar.x1 && text.x2 <= c.bar.x2 && text.y1 >= c.bar.y1 && text.y2 <= c.bar.y2) << c.what;
  }
}

}  // namespace
}  // namespace graph_test
