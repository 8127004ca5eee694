// The line editor: keys and their results, what the box shows with its caret, and warnings that
// stay inside the box.

#include "toolkit/ui/dialogs/line_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "tests/support/ui_fixture.h"

namespace {

using namespace toolkit;
using namespace ui_test::keys;
using input_test::Pixel;
using input_test::VisiblePlanes;
using ui_test::InputPlan;
using ui_test::Planes;
using ui_test::TextAt;

// The box's bottom-left corner and the text colour; the box spans y 192..200.
constexpr int kX0 = 100, kY0 = 200, kInk = 14;
// Differs from both kInk and the caret's colour 7, so text, box and caret can be told apart by
// pixel colour alone.
constexpr uint8_t kFill = 1;

// The arguments of one EditString call. The text is only a view, so the string behind it must
// outlive the run; the tables below keep theirs in locals or literals.
struct Edit {
  std::string_view text;
  // Cases fill these by position, so the order matters: {"abcd", 0, 4} sets minLen to 0 and maxLen
  // to 4 and keeps the other defaults.
  uint8_t minLen = 0, maxLen = 255, visible = 50;
  bool keepText = true;
};

struct LineEditor : ui_test::UiTest {
  // EditString at (kX0, kY0) in colour kInk on a black screen, with the input the plan queues;
  // the text it leaves.
  std::string RunEdit(const Edit& e, const std::function<void(InputPlan&)>& plan) {
    // Stays as the answer if the lambda never reaches its end, so the comparison then fails with a
    // readable text rather than matching an expected "".
    std::string result = "(not run)";
    EXPECT_EQ(RunUi([&] {
                graph::SetColor(kInk);
                graph::MoveTo(kX0, kY0);
                InputPlan in;
                // The input is queued before EditString is called, because the call returns only
                // once the edit has ended; a plan must therefore finish with a key that ends it.
                plan(in);
                rtl::String255 s(e.text);
                EditString(s, e.minLen, e.maxLen, e.visible, kFill, graph::kSolidFill, e.keepText);
                result = s.str();
              }),
              0);
    return result;
  }
};

// The caret's columns lit in colour 7 on a black screen: the columns (1..) whose first pixel on
// row kY0 + 2 and kY0 + 3 is lit.
std::string CaretColumns(const Planes& p) {
  std::string columns;
  for (int column = 1; column <= 12; ++column) {
    // Cells are 8 pixels wide: column 4 is looked at in x = 100 + 24 + 1 = 125. Rows 202 and 203
    // lie below the box, so the text cannot be mistaken for the caret.
    const int x = kX0 + 8 * (column - 1) + 1;
    if (Pixel(p, x, kY0 + 2) == 7 && Pixel(p, x, kY0 + 3) == 7) columns += std::to_string(column) + " ";
  }
  // Every lit column is listed, so a caret left behind at an old place gives two numbers, and no
  // caret gives "".
  return columns;
}

TEST_F(LineEditor, KeysGiveTheTextsTheyShould) {
  const std::string sixty(60, 'a');
  struct Case {
    const char* name;
    Edit edit;
    std::function<void(InputPlan&)> plan;
    std::string expected;
  };
  // A kept text is replaced only if the first key is a character: Backspace turns "abc" into "ab"
  // and "d" then makes "abd". The maximum comes before that replacement, so "e" on a full "abcd"
  // changes nothing. A key's low byte is its character: 0x1E01 enters "\x01", while 0x3B00 has a
  // zero there and enters nothing.
  const std::vector<Case> cases = {
      {"the first character replaces a kept text", {"abc"}, [](InputPlan& in) { in.Type("x").Key(kEnter); }, "x"},
      {"also a long one", {sixty}, [](InputPlan& in) { in.Type("x").Key(kEnter); }, "x"},
      {"without keepText the edit starts empty", {"abc", 0, 255, 50, false},
       [](InputPlan& in) { in.Key(kEnter); }, ""},
      {"Backspace first keeps the text", {"abc"}, [](InputPlan& in) { in.Key(kBackspace).Type("d").Key(kEnter); },
       "abd"},
      {"Enter below the minimum warns and goes on", {"", 1, 255, 50, false},
       [](InputPlan& in) { in.Key(kEnter).Pause(500).Type("a").Key(kEnter); }, "a"},
      {"Esc on an empty text ends it", {"", 1, 255, 50, false}, [](InputPlan& in) { in.Key(kEsc); }, ""},
      {"Esc on a text empties it and goes on", {"abc"}, [](InputPlan& in) { in.Key(kEsc).Type("z").Key(kEnter); },
       "z"},
      {"at the maximum nothing is typed, also overwriting", {"abcd", 0, 4},
       [](InputPlan& in) { in.Type("e").Pause(500).Key(kIns).Key(kHome).Type("x").Pause(500).Key(kEnter); },
       "abcd"},
      {"Del at the caret", {"abcdef"}, [](InputPlan& in) { in.Key(kHome).Key(kDel).Key(kEnter); }, "bcdef"},
      {"overwrite after Home", {"abc"}, [](InputPlan& in) { in.Key(kHome).Key(kIns).Type("xy").Key(kEnter); },
       "xyc"},
      {"Right at the end stays there", {"ab"}, [](InputPlan& in) { in.Key(kRight).Type("c").Key(kEnter); }, "abc"},
      {"Left then insert", {"ab"}, [](InputPlan& in) { in.Key(kLeft).Type("x").Key(kEnter); }, "axb"},
      {"End after Home", {"ab"}, [](InputPlan& in) { in.Key(kHome).Key(kEnd).Type("c").Key(kEnter); }, "abc"},
      {"control characters are characters, other extended keys nothing", {"", 0, 255, 50, false},
       [](InputPlan& in) { in.Key(0x1E01).Key(0x3B00).Key(kEnter); }, "\x01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunEdit(c.edit, c.plan), c.expected);
  }
}

TEST_F(LineEditor, TheBoxShowsTheLastPartOfAKeptTextWithTheCaretAfterIt) {
  std::string sixty;
  // Cycling letters make a wrongly scrolled view visible; characters 51..60 are "YZABCDEFGH".
  for (int i = 0; i < 60; ++i) sixty += char('A' + i % 26);
  const struct {
    std::string text;
    std::string shown;
    std::string caret;
  } cases[] = {
      {"abc", "abc", "4 "},
      {sixty, sixty.substr(50), "11 "},  // characters 51..60
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Planes before, after;
    RunEdit({c.text}, [&](InputPlan& in) {
      in.Then([&] { before = VisiblePlanes(); }).Type("x").Then([&] { after = VisiblePlanes(); }).Key(kEnter);
    });
    EXPECT_EQ(TextAt(before, kX0, kY0 - 8, int(c.shown.size()), kInk), c.shown);
    EXPECT_EQ(CaretColumns(before), c.caret);
    // The blank second cell proves that the old text was erased from the box and not just
    // overwritten by the "x".
    EXPECT_EQ(TextAt(after, kX0, kY0 - 8, 2, kInk), "x ");
    EXPECT_EQ(CaretColumns(after), "2 ");
  }
}

TEST_F(LineEditor, RightNeverTakesTheCaretOutOfTheBox) {
  Planes seen;
  const std::string text = RunEdit({"", 0, 255, 5, false}, [&](InputPlan& in) {
    // After "abcd" the caret is in column 5, and Left takes it to 4. "X" gives "abcXd" with the
    // caret in 5 again, so Right would need column 6 of a box of 5 and has to scroll by one.
    in.Type("abcd").Key(kLeft).Type("X").Key(kRight).Then([&] { seen = VisiblePlanes(); }).Key(kEnter);
  });
  EXPECT_EQ(text, "abcXd");
  EXPECT_EQ(CaretColumns(seen), "5 ");  // the view moved on instead
  EXPECT_EQ(TextAt(seen, kX0, kY0 - 8, 4, kInk), "bcXd");
}

TEST_F(LineEditor, WarningsAreDrawnAndClearedInsideTheBoxOnly) {
  const struct {
    Edit edit;
    uint16_t key;
    const char* warning;
  } cases[] = {
      {{"", 1, 255, 3, false}, kEnter, "КОРОТКО !"},
      {{"ab", 0, 2, 3, true}, 0x3963, "ДЛИННО !"},  // 'c'
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    Planes before, during, after;
    EXPECT_EQ(RunUi([&] {
                // On noise a stray pixel outside the box shows up, whatever colour it is drawn in.
                input_test::FillPlanesWithNoise(9);
                graph::SetColor(kInk);
                graph::MoveTo(kX0, kY0);
                InputPlan in;
                in.Then([&] { before = VisiblePlanes(); }).Key(c.key).Then([&] { during = VisiblePlanes(); });
                // Of the two Esc, the first empties "ab" and the second ends the edit; an empty
                // text is ended by the first already.
                in.Pause(500).Then([&] { after = VisiblePlanes(); }).Key(kEsc).Key(kEsc);
                rtl::String255 s(c.edit.text);
                EditString(s, c.edit.minLen, c.edit.maxLen, c.edit.visible, kFill, graph::kSolidFill, c.edit.keepText);
              }),
              0);
    // Outside the box (x 100..124, y 192..200) and its caret rows nothing changes.
    for (int y = 150; y < 250; ++y)
      for (int x = 50; x < 250; ++x) {
        if (x >= kX0 && x <= kX0 + 24 && y >= kY0 - 8 && y <= kY0 + 3) continue;
        ASSERT_EQ(Pixel(during, x, y), Pixel(before, x, y)) << x << "," << y;
        ASSERT_EQ(Pixel(after, x, y), Pixel(before, x, y)) << x << "," << y;
      }
    const std::string warning = pc::Utf8ToCp866(c.warning);
    // In CP866 each letter is one byte, so substr cuts after three whole letters, as many as the
    // box has cells.
    EXPECT_TRUE(ui_test::ShowsText(during, kX0, kY0 - 8, warning.substr(0, 3), kInk));
    // Expects "ab " for the kept text and three blanks for the empty one, so no letter of the
    // warning may remain.
    EXPECT_EQ(TextAt(after, kX0, kY0 - 8, 3, kInk), (std::string(c.edit.text) + "   ").substr(0, 2) + " ");
  }
}

TEST_F(LineEditor, TheCallersSettingsComeBackAndTheBoxStays) {
  EXPECT_EQ(RunUi([] {
              graph::SetColor(kInk);
              graph::SetTextJustify(graph::kCentreText, graph::kTopText);
              // Colour 5 differs from kFill, and centred text would shift the editor's output, so
              // the checks below notice a setting that was not put back.
              graph::SetFillStyle(graph::kSolidFill, 5);
              graph::MoveTo(kX0, kY0);
              InputPlan().Type("hi").Key(kEnter);
              rtl::String255 s;
              EditString(s, 0, 10, 10, kFill, graph::kSolidFill, false);
              EXPECT_EQ(s, "hi");
              EXPECT_EQ(graph::GetColor(), kInk);
              EXPECT_EQ(graph::GetTextSettings().horiz, graph::kCentreText);
              EXPECT_EQ(graph::GetFillSettings().colour, 5);
              const Planes p = VisiblePlanes();
              EXPECT_EQ(TextAt(p, kX0, kY0 - 8, 3, kInk), "hi ");
              // The box's bottom-right corner, 10 cells of 8 pixels from kX0, still has its fill
              // after the edit, while the caret is gone.
              EXPECT_EQ(Pixel(p, kX0 + 80, kY0), kFill);
              EXPECT_EQ(CaretColumns(p), "");
            }),
            0);
}

}  // namespace
