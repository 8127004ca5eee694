// Dialog windows: the layout pixel by pixel, field editing, the mouse, the focus, handlers, the
// handler exchange with the mouse layer, and the screen given back byte for byte.

#include "toolkit/ui/dialogs/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "tests/support/ui_fixture.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/services/mouse/mouse_state.h"
#include "toolkit/services/mouse/soft_cursor.h"

namespace {

using namespace toolkit;
using namespace ui_test::keys;
using input_test::Pixel;
using input_test::VisiblePlanes;
using ui_test::InputPlan;
using ui_test::TextAt;

// The first number colours text and frames, the second fills the background and the last is the
// shadow. The label's fill equals the body's, so a label merges with the window, while box and
// button fills differ from it and their edges can be found by pixel.
constexpr ColourSet kBody{15, 3, 1, 8}, kLabel{14, 3, 1, 0}, kBox{0, 7, 1, 0}, kButton{0, 15, 1, 8};

// One editable field as the cases describe it. The defaults give a box of 10 cells for up to 20
// characters, so a case names just what it changes: {"", 5, 20} is an empty field that must scroll
// after a few characters.
struct TestField {
  std::string text;
  uint8_t visible = 10, maxLen = 20;
  CharSet allowed = CharSet::All();
  bool readOnly = false;
};

// What a finished run leaves behind, compared as a whole so that a case cannot pass with the right
// text but the wrong button or focus. The default key 0 matches no expected outcome, so a program
// that stops early fails its case.
struct Outcome {
  char key = 0;
  std::vector<std::string> texts;
  // Counts the buttons alone, from 1, and stays 0 when the run ended without one, as with Enter in
  // a field.
  uint16_t pressed = 0;
  // Counts the fields first and then the buttons: with one field, Ok is 2 and Cancel is 3. A click
  // on a button presses it without moving the focus, so pressed 2 with focus 1 is a valid outcome.
  uint16_t focus = 0;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  // The key is printed as a number because 13 and 27 are control characters. gtest uses this
  // operator to show both outcomes when a comparison fails.
  os << "key " << int(o.key) << ", pressed " << o.pressed << ", focus " << o.focus << ", texts";
  for (const std::string& t : o.texts) os << " \"" << t << "\"";
  return os;
}

// The left edge of field n's box (n from 1) once the dialog is drawn.
int BoxLeft(const Dialog& d, uint16_t n) {
  // Entry 1 of the dialog's list is the header, so field n is entry n + 1. The 10 is the window's
  // left margin and 8 the width of a character. For the window in the layout test: 239 + 10 + 10 +
  // 8 * 5 + 10 = 309, the first column of its box.
  const DialogHeader h = DialogHeaderOf(d);
  const DialogField f = DialogFieldAt(uint16_t(n + 1), d);
  return h.X + f.X + 10 + 8 * int(f.Label.size()) + f.Gap;
}
// The 11 is the window's upper margin, half of the 22 rows it adds to the inner height: 131 + 6 +
// 11 = 148 in the layout test.
int BoxTop(const Dialog& d, uint16_t n) { return DialogHeaderOf(d).Y + DialogFieldAt(uint16_t(n + 1), d).Y + 11; }

using Plan = std::function<void(InputPlan&, const Dialog&)>;
using Setup = std::function<void(Dialog&)>;

// A dialog of these fields, labelled "F1:", "F2:" ..., with the buttons "  Ok  " (Enter) and
// "Cancel" (Esc), drawn and run with the input the plan queues; inside a program.
Outcome RunFields(const std::vector<TestField>& fields, const Plan& plan, const Setup& setup = {}) {
  // The order of the steps matters: setup comes before the drawing so that added fields and flags
  // take part in the layout, the plan comes after it so that it can ask for positions on the
  // screen, and the results are read before DialogDone.
  Dialog d;
  DialogInit(0, 0, 1, kBody, "Test", kLabel, "", kBody, d);
  for (size_t i = 0; i < fields.size(); ++i) {
    const TestField& f = fields[i];
    std::string label = "F";
    label.append(std::to_string(i + 1)).append(":");
    DialogAddField(10, int16_t(6 + 15 * i), label, kLabel, 10, f.text, kBox, f.readOnly, f.allowed, f.visible,
                   f.maxLen, d);
  }
  PushButton ok, cancel;
  // Both buttons are given column 0 and the same row; the dialog spreads them side by side when it
  // is laid out. The row lies below the last field, which stands at 6 + 15 * (n - 1): for two
  // fields that is 21 against 50.
  ButtonInit(0, 20 + 15 * int16_t(fields.size()), "  Ok  ", kButton, kButton, kEnterKeyCode, 0, nullptr, 3, ok);
  ButtonInit(0, 20 + 15 * int16_t(fields.size()), "Cancel", kButton, kButton, kEscKeyCode, 0, nullptr, 3, cancel);
  // The dialog works on the button through this pointer and moves it while drawing, so the button
  // must outlive the dialog's use of it.
  DialogAddButton(&ok, d);
  DialogAddButton(&cancel, d);
  if (setup) setup(d);
  DialogDraw(d);
  InputPlan input;
  plan(input, d);
  Outcome o;
  DialogRun(o.key, d);
  // Reads just the fields passed in; one added by setup comes after them in the list and is left
  // out of the outcome.
  for (uint16_t i = 1; i <= fields.size(); ++i) o.texts.push_back(DialogGetText(i, d));
  o.pressed = d.PressedButton;
  o.focus = d.Focus;
  ButtonDone(ok);
  ButtonDone(cancel);
  DialogDone(d);
  return o;
}

// Declared ahead because the fixture mentions it before its definition. A reference to a vector of
// an incomplete type is enough for the declaration of RunCases, whose body follows the full type.
struct Case;

struct Dialogs : ui_test::UiTest {
  // Each case in a program of its own.
  void RunCases(const std::vector<Case>& cases);
};

TEST_F(Dialogs, TheLayoutIsPixelExact) {
  EXPECT_EQ(RunUi([] {
              // A black screen first, so the pixels just outside the window and its shadow have a
              // known colour to be compared with.
              graph::SetFillStyle(graph::kSolidFill, 0);
              graph::Bar(0, 0, 639, 349);
              Dialog d;
              DialogInit(0, 0, 1, kBody, "Title", {14, 1, 1, 0}, "Foot", {0, 7, 1, 0}, d);
              DialogAddField(10, 6, "Name:", kLabel, 10, "abc", kBox, false, CharSet::All(), 10, 20, d);
              PushButton ok, cancel;
              ButtonInit(0, 30, "  Ok  ", kButton, kButton, kEnterKeyCode, 0, nullptr, 3, ok);
              ButtonInit(0, 30, "Cancel", kButton, kButton, kEscKeyCode, 0, nullptr, 3, cancel);
              DialogAddButton(&ok, d);
              DialogAddButton(&cancel, d);
              DialogDraw(d);

              // Inner size 140 x 44 (the field 10 + 40 + 80 + 10 wide, the buttons down to
              // 44), margins 20 and 22; centred at ((639 - 160) div 2, (349 - 66) div 2 - 10).
              EXPECT_EQ(d.Width, 160);
              EXPECT_EQ(d.Height, 66);
              const DialogHeader h = DialogHeaderOf(d);
              // The pixel checks below use fixed coordinates that hold for this origin alone.
              // ASSERT leaves the body here, so a shifted window gives one clear failure instead
              // of a flood of wrong pixels.
              ASSERT_EQ(h.X, 239);
              ASSERT_EQ(h.Y, 131);
              // Spread: gap (160 - 108 - 20) div 3 = 10; x 239 + 10 + 10 - 3, then + 54 + 10.
              EXPECT_EQ(ok.X, 256);
              // The row follows the same way as the column: 131 + 30 + 11 - 3 = 169, where 3 is
              // the depth given to ButtonInit.
              EXPECT_EQ(ok.Y, 169);
              EXPECT_EQ(cancel.X, 320);
              EXPECT_EQ(cancel.Y, 169);

              const ui_test::Planes p = VisiblePlanes();
              const int x = 239, y = 131, w = 160, hh = 66;
              for (int i = 1; i <= 7; ++i) {  // the shadow, 7 pixels right and below
                // Layer i is the window's edge moved by i to the right and down, so the shadow's
                // two free ends are stepped: column x + w + i starts at y + i and row y + hh + i
                // at x + i.
                for (int k = x + i; k <= x + w + i; ++k) ASSERT_EQ(Pixel(p, k, y + hh + i), 8) << i << " " << k;
                for (int k = y + i; k <= y + hh + i; ++k) ASSERT_EQ(Pixel(p, x + w + i, k), 8) << i << " " << k;
              }
              EXPECT_EQ(Pixel(p, x + w + 8, y + 20), 0);
              // The first shadow column starts one row lower and, in the next check, the first
              // shadow row one column further right, so these two corners keep the background.
              EXPECT_EQ(Pixel(p, x + w + 1, y), 0);
              EXPECT_EQ(Pixel(p, x, y + hh + 1), 0);
              EXPECT_EQ(Pixel(p, x, y), kBody.Fill);
              // The far corner belongs to the window: a width of 160 covers the 161 columns 239 to
              // 399.
              EXPECT_EQ(Pixel(p, x + w, y + hh), kBody.Fill);
              EXPECT_EQ(Pixel(p, x - 1, y), 0);
              // Frame style 1: rectangles inset 3 and 5, none at 2, 4 and 6. The title and
              // footer bars cover their middles.
              for (int inset = 2; inset <= 6; ++inset) {
                const int expected = inset == 3 || inset == 5 ? 15 : kBody.Fill;
                for (int k = x + inset; k <= x + w - inset; ++k) {
                  // The title takes 5 * 8 = 40 columns around the middle 239 + 80 = 319, which
                  // leaves out 299 to 339. The footer's 4 * 8 = 32 columns leave out 303 to 335 in
                  // the check below.
                  if (k < 299 || k > 339) {
                    ASSERT_EQ(Pixel(p, k, y + inset), expected) << inset << " " << k;
                  }
                  if (k < 303 || k > 335) {
                    ASSERT_EQ(Pixel(p, k, y + hh - inset), expected) << inset << " " << k;
                  }
                }
                // Starts one row below the inset and stops one above the other, because the
                // horizontal loop has already checked the corners.
                for (int k = y + inset + 1; k < y + hh - inset; ++k) {
                  ASSERT_EQ(Pixel(p, x + inset, k), expected) << inset << " " << k;
                  ASSERT_EQ(Pixel(p, x + w - inset, k), expected) << inset << " " << k;
                }
              }
              // The title bar 299..339 x 131..139, its text from (299, 132); the footer bar
              // 303..335 x 189..197, its text ending on row 197.
              EXPECT_EQ(Pixel(p, 299, 131), 1);
              EXPECT_EQ(Pixel(p, 339, 139), 1);
              EXPECT_EQ(Pixel(p, 298, 131), kBody.Fill);
              EXPECT_EQ(Pixel(p, 340, 139), kBody.Fill);
              EXPECT_EQ(TextAt(p, 299, 132, 5, 14), "Title");
              EXPECT_EQ(Pixel(p, 303, 189), 7);
              EXPECT_EQ(Pixel(p, 335, 197), 7);
              EXPECT_EQ(Pixel(p, 302, 197), kBody.Fill);
              EXPECT_EQ(TextAt(p, 303, 190, 4, 0), "Foot");
              // The field at (239 + 10 + 10, 131 + 6 + 11): label, gap of 10, box of 10 cells.
              EXPECT_EQ(TextAt(p, 259, 149, 5, kLabel.Colour), "Name:");
              // The label ends at 259 + 40 - 1 = 298 and the gap of 10 at 308. The box then takes
              // 10 * 8 columns and one more, 309 to 389, and the rows 148 to 156.
              EXPECT_EQ(Pixel(p, 308, 148), kBody.Fill);
              EXPECT_EQ(Pixel(p, 309, 148), kBox.Fill);
              EXPECT_EQ(Pixel(p, 389, 156), kBox.Fill);
              EXPECT_EQ(Pixel(p, 390, 156), kBody.Fill);
              EXPECT_EQ(Pixel(p, 389, 157), kBody.Fill);
              // The three characters are followed by blanks up to the box's 10 cells, so the full
              // width is compared.
              EXPECT_EQ(TextAt(p, 309, 149, 10, kBox.Colour), "abc       ");
              // The buttons raised, with their shadows.
              for (const PushButton* b : {&ok, &cancel}) {
                // The outermost pixel has the fill and the line in the button's colour starts one
                // pixel further in. The shadow reaches 3 pixels past the 54 by 14 face, so column
                // 4 shows the window again.
                EXPECT_EQ(Pixel(p, b->X, b->Y), kButton.Fill);
                EXPECT_EQ(Pixel(p, b->X + 1, b->Y + 1), kButton.Colour);
                EXPECT_EQ(Pixel(p, b->X + 54 + 3, b->Y + 14 + 3), kButton.Shadow);
                EXPECT_EQ(Pixel(p, b->X + 54 + 4, b->Y + 14 + 3), kBody.Fill);
              }
              EXPECT_EQ(TextAt(p, 259, 173, 6, kButton.Colour), "  Ok  ");
              EXPECT_EQ(TextAt(p, 323, 173, 6, kButton.Colour), "Cancel");
              // Reviewed: the window and its shadow, the double frame broken by the blue title
              // bar and the grey footer bar, the label and its field, the raised buttons.
              ui_test::ExpectPicture(ui_test::ScreenRgb(), "dialog_layout");
              ButtonDone(ok);
              ButtonDone(cancel);
              DialogDone(d);
            }),
            0);
}

Outcome Expect(char key, std::vector<std::string> texts, uint16_t pressed, uint16_t focus) {
  return {key, std::move(texts), pressed, focus};
}

struct Case {
  const char* name;
  std::vector<TestField> fields;
  Plan plan;
  Outcome expected;
};

void Dialogs::RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh outcome for each case, so one whose program stops early cannot pass on the results
    // of the case before.
    Outcome got;
    EXPECT_EQ(RunUi([&] { got = RunFields(c.fields, c.plan); }), 0);
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(Dialogs, EditingAFieldInsertsDeletesMovesTheCaretAndScrolls) {
  const TestField abc{"abc"};
  // Builds a plan from key codes, typed text and closing keys, in that order. The plan runs long
  // after this call has returned, hence the capture by value. Cases whose first keys already end
  // the run pass an empty last list, so that no extra Enter is queued.
  const auto keys = [](std::vector<uint16_t> ks, std::string typed = "", std::vector<uint16_t> after = {kEnter}) {
    return [=](InputPlan& in, const Dialog&) {
      for (const uint16_t k : ks) in.Key(k);
      in.Type(typed);
      for (const uint16_t k : after) in.Key(k);
    };
  };
  // Twenty characters fit the text but only five the box. At the maximum a further key replaces
  // the last character: after a to t, the u replaces the t and the v replaces the u, which leaves
  // a to s and v.
  TestField narrow{"", 5, 20};
  TestField digits{"12"};
  digits.allowed = NumberChars;
  TestField fixed{"abc"};
  fixed.readOnly = true;
  // A field starts in a state where the first typed key replaces its text, and a caret move or
  // Backspace ends that state. This is why a plain x gives "x" but Right and x give "axbc".
  // Expected keys are 13 for Enter and 27 for Esc; Esc leaves the old texts in place.
  const std::vector<Case> cases = {
      {"the first key typed replaces the text", {abc}, keys({}, "x"), Expect(13, {"x"}, 0, 1)},
      {"after a caret move typing inserts", {abc}, keys({kRight}, "x"), Expect(13, {"axbc"}, 0, 1)},
      {"End goes after the text", {abc}, keys({kEnd}, "d"), Expect(13, {"abcd"}, 0, 1)},
      {"Del as the first key empties", {abc}, keys({kDel}), Expect(13, {""}, 0, 1)},
      {"Del takes the character at the caret", {abc}, keys({kRight, kDel}), Expect(13, {"ac"}, 0, 1)},
      {"Backspace takes the one before", {abc}, keys({kEnd, kBackspace}), Expect(13, {"ab"}, 0, 1)},
      {"Backspace at the start only ends the replacing", {abc}, keys({kBackspace}, "x"), Expect(13, {"xabc"}, 0, 1)},
      {"Ins overwrites", {abc}, keys({kHome, kIns}, "xy"), Expect(13, {"xyc"}, 0, 1)},
      {"20 characters through a box of 5", {narrow}, keys({}, "abcdefghijklmnopqrst"),
       Expect(13, {"abcdefghijklmnopqrst"}, 0, 1)},
      {"at the maximum the last character is replaced", {narrow}, keys({}, "abcdefghijklmnopqrstuv"),
       Expect(13, {"abcdefghijklmnopqrsv"}, 0, 1)},
      {"scrolled right and back", {TestField{"abcdef", 3, 20}},
       keys({kHome, kRight, kRight, kRight, kLeft, kLeft, kLeft}, "x"), Expect(13, {"xabcdef"}, 0, 1)},
      {"End in a narrow box", {TestField{"abcdef", 3, 20}}, keys({kEnd}, "x"), Expect(13, {"abcdefx"}, 0, 1)},
      {"keys outside the allowed set are ignored", {digits}, keys({}, "a5"), Expect(13, {"5"}, 0, 1)},
      {"a read-only field keeps its text", {fixed}, keys({kDel, kBackspace}, "xy"), Expect(13, {"abc"}, 0, 1)},
      {"Esc writes nothing back", {abc}, keys({}, "zz", {kEsc}), Expect(27, {"abc"}, 0, 1)},
      {"Tab moves on and Enter writes both back trimmed", {TestField{"ab  "}, TestField{"cd"}}, keys({kTab}, "x"),
       Expect(13, {"ab", "x"}, 0, 2)},
      {"Down and Up move like Tab and Shift-Tab", {TestField{"a"}, TestField{"b"}},
       [](InputPlan& in, const Dialog&) { in.Key(kDown).Type("x").Key(kUp).Type("y").Key(kEnter); },
       Expect(13, {"y", "x"}, 0, 1)},
      {"Shift-Tab wraps to Cancel, whose Enter puts Esc", {abc}, keys({kShiftTab, kEnter}, "", {}),
       Expect(27, {"abc"}, 2, 3)},
      {"Enter on Ok ends the run", {abc}, keys({}, "x", {kTab, kEnter}), Expect(13, {"x"}, 1, 2)},
      {"^Y keeps the line and ^N puts it into another field", {TestField{"abc"}, TestField{"def"}},
       keys({kCtrlY, kTab, kCtrlN}), Expect(13, {"", "abc"}, 0, 2)},
      {"^Y on a button clears field 1", {abc}, keys({kTab, kCtrlY, kEnter}, "", {}), Expect(13, {""}, 1, 2)},
  };
  RunCases(cases);
}

TEST_F(Dialogs, TheBoxShowsTheScrolledPartOfItsText) {
  EXPECT_EQ(RunUi([] {
              std::vector<std::string> shown;
              const auto look = [&](const Dialog& d) {
                // The position is worked out now and kept as two numbers, so the returned function
                // needs no reference to the dialog. The text starts one row below the top of the
                // box.
                return [&shown, left = BoxLeft(d, 1), top = BoxTop(d, 1)] {
                  shown.push_back(TextAt(VisiblePlanes(), left, top + 1, 5, kBox.Colour));
                };
              };
              const Outcome o = RunFields({TestField{"", 5, 20}}, [&](InputPlan& in, const Dialog& d) {
                in.Type("0123456789").Then(look(d)).Key(kHome).Then(look(d)).Key(kEnd).Then(look(d));
                in.Key(kLeft).Key(kLeft).Key(kLeft).Key(kLeft).Key(kLeft).Then(look(d)).Key(kEnter);
              });
              EXPECT_EQ(o.texts, std::vector<std::string>{"0123456789"});
              // After ten characters the caret stands behind the 9 and needs a cell of its own, so
              // four characters and a blank are shown. Five steps left put it on the 5; the box
              // scrolls just far enough to show that cell and so starts at 5 instead of returning
              // to the beginning.
              EXPECT_EQ(shown, (std::vector<std::string>{"6789 ", "01234", "6789 ", "56789"}));
            }),
            0);
}

TEST_F(Dialogs, ClicksEndTheRunOrMoveTheFocusAsTheirPlaceSays) {
  const std::vector<TestField> two = {TestField{"abc"}, TestField{"def"}};
  // Entries count from 1 in the order of adding. The plans below capture these helpers by
  // reference, which holds because the cases run before the test returns.
  const auto okButton = [](const Dialog& d) { return static_cast<PushButton*>(d.Buttons.At(1)); };
  const auto cancelButton = [](const Dialog& d) { return static_cast<PushButton*>(d.Buttons.At(2)); };
  const std::vector<Case> cases = {
      {"a right click anywhere is Esc", two,
       [](InputPlan& in, const Dialog& d) { in.Click(BoxLeft(d, 1) + 3, BoxTop(d, 1) + 3, 2); },
       Expect(27, {"abc", "def"}, 0, 1)},
      {"a left click outside is Esc", two, [](InputPlan& in, const Dialog&) { in.Click(5, 5); },
       Expect(27, {"abc", "def"}, 0, 1)},
      {"a click on Cancel", two,
       [&](InputPlan& in, const Dialog& d) { in.Click(cancelButton(d)->X + 10, cancelButton(d)->Y + 5); },
       Expect(27, {"abc", "def"}, 2, 1)},
      {"a click on Ok", two,
       [&](InputPlan& in, const Dialog& d) { in.Type("x").Click(okButton(d)->X + 10, okButton(d)->Y + 5); },
       Expect(13, {"x", "def"}, 1, 1)},
      {"a click into a box puts the caret into the cell clicked", two,
       [](InputPlan& in, const Dialog& d) {
         // 2 * 8 + 5 pixels into the box is its third cell, so the caret lands before the f of
         // "def". Backspace then takes the e and leaves "df"; a caret anywhere else would give
         // another text.
         in.Click(BoxLeft(d, 2) + 2 * 8 + 5, BoxTop(d, 2) + 4).Key(kBackspace).Key(kEnter);
       },
       Expect(13, {"abc", "df"}, 0, 2)},
  };
  RunCases(cases);
  Outcome got;
  EXPECT_EQ(RunUi([&] {
              // The same click outside that ended the run with Esc above is now ignored, so the
              // run goes on until Enter and ends with 13.
              got = RunFields(two, [](InputPlan& in, const Dialog&) { in.Click(5, 5).Key(kEnter); },
                              [](Dialog& d) { d.AcceptOutsideClicks = 1; });
            }),
            0);
  EXPECT_EQ(got, Expect(13, {"abc", "def"}, 0, 1));
}

TEST_F(Dialogs, StaticLinesWithOneButtonKeepTheFocusOnItAndEnterPressesIt) {
  EXPECT_EQ(RunUi([] {
              Dialog d;
              DialogInit(0, 0, 1, kBody, "", kLabel, "", kBody, d);
              // A read-only field without visible cells is a plain line of text and gets no place
              // in the focus order. A read-only field with cells does take the focus, as the
              // editing cases show with focus 1.
              DialogAddField(10, 6, "line one", kLabel, 10, "", kBox, true, NumberChars, 0, 0, d);
              DialogAddField(10, 16, "line two", kLabel, 10, "", kBox, true, NumberChars, 0, 0, d);
              PushButton ok;
              ButtonInit(50, 30, "  Ok  ", kButton, kButton, kEnterKeyCode, 0, nullptr, 3, ok);
              DialogAddButton(&ok, d);
              DialogDraw(d);
              uint16_t focusSeen = 0;
              InputPlan().Key(kTab).Key(kShiftTab).Key(kTab).Then([&] { focusSeen = DialogActiveFocus; }).Key(kEnter);
              char key = 0;
              DialogRun(key, d);
              // The button is number 1 although two lines were added before it, and Tab and
              // Shift-Tab wrap around to it because nothing else can take the focus.
              EXPECT_EQ(focusSeen, 1);
              EXPECT_EQ(key, 13);
              EXPECT_EQ(d.PressedButton, 1);
              ButtonDone(ok);
              DialogDone(d);
            }),
            0);
}

TEST_F(Dialogs, WhileARunLastsTheCursorHandlerHasTheDriverAndNoClickBecomesAKey) {
  EXPECT_EQ(RunUi([] {
              pc::FarPtr handler = 0;
              uint16_t mask = 0;
              int16_t cursorX = 0;
              int tip = -1, inside = -1;
              const Outcome o = RunFields({TestField{"abc"}}, [&](InputPlan& in, const Dialog& d) {
                // Runs as a step of the input, so it reads the driver's handler and mask while
                // DialogRun is waiting; after the run they have been put back.
                in.Then([&] {
                  handler = pc::M().Shared().mouse.eventHandler;
                  mask = pc::M().Shared().mouse.eventMask;
                });
                // A quick double click on the field, then the arrow moved away from the window.
                const int x = BoxLeft(d, 1) + 4, y = BoxTop(d, 1) + 4;
                // Two presses and releases on one spot with no pause between them. If this became
                // an Enter key, the run would end with 13 before the Esc queued below.
                in.Press(x, y, 1).Release(x, y).Press(x, y, 1).Release(x, y);
                // The arrow is moved before its pixels are read, so the step also shows that the
                // cursor handler follows the mouse during a run. The spot lies well away from the
                // window.
                in.Move(400, 300).Then([&] {
                  cursorX = MouseState.CursorX;
                  tip = ui_test::PixelNow(400, 300);
                  inside = ui_test::PixelNow(401, 302);
                });
                in.Key(kEsc);
              });
              EXPECT_EQ(handler, MouseState.MoveHandlerToken);
              EXPECT_EQ(mask, 0x01);
              EXPECT_EQ(o.key, 27);  // no Enter came from the double click
              EXPECT_EQ(cursorX, 400);
              EXPECT_EQ(tip, 0);  // the arrow: black outline, white inside
              EXPECT_EQ(inside, 15);
              EXPECT_EQ(MouseState.MoveHandlerInstalled, 0);
              EXPECT_EQ(pc::M().Shared().mouse.eventHandler, MouseState.ButtonHandlerToken);
              EXPECT_EQ(pc::M().Shared().mouse.eventMask, 0x1F);
              // The key buffer must be empty as well: a key made from the clicks but not read by
              // the dialog would otherwise wait for the next reader.
              EXPECT_TRUE(input_test::TakeKeys().empty());
            }),
            0);
}

TEST_F(Dialogs, TheMouseGoesToButtonOneAndBack) {
  EXPECT_EQ(RunUi([] {
              int16_t x = 0, y = 0, wantX = 0, wantY = 0;
              RunFields({TestField{"abc"}}, [&](InputPlan& in, const Dialog& d) {
                const auto* ok = static_cast<const PushButton*>(d.Buttons.At(1));
                // The middle of the button, taken after the drawing because the dialog sets the
                // button's final place only then.
                wantX = int16_t(ok->X + ok->Width / 2);
                wantY = int16_t(ok->Y + ok->Height / 2);
                // The position has to be read during the run, since the pointer is moved back when
                // the run ends.
                in.Then([&] {
                  uint16_t buttons = 0;
                  ReadMouseRaw(buttons, x, y);
                }).Key(kEnter);
              });
              EXPECT_EQ(x, wantX);
              EXPECT_EQ(y, wantY);
              uint16_t buttons = 0;
              ReadMouseRaw(buttons, x, y);
              // The pointer is back at 630,5 and no longer on the button.
              EXPECT_EQ(x, 630);
              EXPECT_EQ(y, 5);
            }),
            0);
}

TEST_F(Dialogs, TheScreenComesBackByteForByteAfterARunAlsoForAWindowWiderThanTheScreen) {
  for (const bool inFile : {false, true})
    for (const bool wide : {false, true}) {
      SCOPED_TRACE(testing::Message() << (inFile ? "file" : "heap") << (wide ? ", wide" : ""));
      EXPECT_EQ(RunUi([&] {
                  // With the heap nearly used up the saved background has to go to a file, so both
                  // ways of keeping the screen are covered by the same comparison.
                  if (inFile) ui_test::ExhaustHeap(2000);
                  // Noise instead of a plain colour, so that a row, column or plane restored at
                  // the wrong place cannot go unnoticed.
                  input_test::FillPlanesWithNoise(11);
                  const ui_test::Planes before = VisiblePlanes();
                  int16_t width = 0, x = 0;
                  const Outcome o = RunFields(
                      {TestField{"abc"}, TestField{"def"}},
                      [&](InputPlan& in, const Dialog& d) {
                        width = d.Width;
                        x = DialogHeaderOf(d).X;
                        const auto* ok = static_cast<const PushButton*>(d.Buttons.At(1));
                        // Field 1 becomes "xy" and Tab leaves it. The click 9 pixels into its box
                        // puts the caret on cell 1, between x and y; Right moves it behind the y,
                        // and z makes "xyz". The keys, moves and clicks draw inside the window
                        // before it is taken away.
                        in.Type("xy").Key(kTab).Move(300, 200).Click(BoxLeft(d, 1) + 9, BoxTop(d, 1) + 2);
                        in.Key(kRight).Type("z").Click(ok->X + 20, ok->Y + 5);
                      },
                      [&](Dialog& d) {
                        // Eighty characters of 8 pixels are 640 columns before any margin is
                        // added, so the window is wider than the screen and centring gives it a
                        // negative left edge. The line has no cells and is added last, so the
                        // numbers of the two fields stay as they are.
                        if (wide) DialogAddField(10, 60, std::string(80, 'W'), kLabel, 10, "", kBox, true,
                                                 NumberChars, 0, 0, d);
                      });
                  EXPECT_EQ(o, Expect(13, {"xyz", "def"}, 1, 1));
                  // Checks the case itself: without these two lines a change to the layout could
                  // turn the wide case into an ordinary one unnoticed.
                  EXPECT_EQ(width > 640, wide);
                  EXPECT_EQ(x < 0, wide);
                  EXPECT_EQ(VisiblePlanes(), before);
                }),
                0);
    }
}

// Handlers of the dialog below: each leaves its name.
std::vector<std::string> gHandled;

TEST_F(Dialogs, HandlersSeeKeysClicksAndFocusChangesAndCanEndTheRun) {
  // Static, so that the setup function below can use it without a capture.
  static HandlerSet set;
  HandlerSetInit(set);
  AddKeyHandler(0x86, [] {  // F12: the run ends as Enter
    gHandled.push_back("F12");
    // Clearing the active focus from a handler ends the run. The outcome is that of Enter, with
    // key 13 and the texts written back, and the dialog still reports focus 2.
    DialogActiveFocus = 0;
  }, set);
  AddKeyHandler('q', [] {
    gHandled.push_back("q");
    // Lets the key go on to the field after the handler has run. The handler for z does not set
    // this, so its key is used up and field 1 ends as "q".
    HandlerContinue = 1;
  }, set);
  AddKeyHandler('z', [] { gHandled.push_back("z"); }, set);
  const FocusHandler enter2{2, [] { gHandled.push_back("enter 2"); }}, leave1{1, [] { gHandled.push_back("leave 1"); }};
  set.FocusEnter.Add(&enter2, sizeof enter2);
  set.FocusLeave.Add(&leave1, sizeof leave1);
  // The area lies outside the window, where a left click would otherwise end the run with Esc. The
  // matching handler takes the click instead and the run goes on.
  const MouseAreaHandler corner{0, 0, 20, 20, [] { gHandled.push_back("corner"); }};
  set.MouseAreas.Add(&corner, sizeof corner);
  gHandled.clear();
  Outcome got;
  EXPECT_EQ(RunUi([&] {
              got = RunFields({TestField{"abc"}, TestField{"def"}},
                              [](InputPlan& in, const Dialog&) {
                                // Tab moves from field 1 to field 2, so the leave handler of 1
                                // must come before the enter handler of 2 in the list checked
                                // below.
                                in.Type("qz").Click(5, 5).Key(kTab).Type("w").Key(kF12);
                              },
                              [](Dialog& d) { d.Handlers = &set; });
            }),
            0);
  EXPECT_EQ(got, Expect(13, {"q", "w"}, 0, 2));
  EXPECT_EQ(gHandled, (std::vector<std::string>{"q", "z", "corner", "leave 1", "enter 2", "F12"}));
  // The set outlives this test while the entries added to it are locals, so it is put back to its
  // initial state.
  HandlerSetInit(set);
}

TEST_F(Dialogs, APositionRememberedGoesOnInTheNextRun) {
  EXPECT_EQ(RunUi([] {
              Dialog d;
              DialogInit(0, 0, 1, kBody, "", kLabel, "", kBody, d);
              DialogAddField(10, 6, "A:", kLabel, 10, "abc", kBox, false, CharSet::All(), 10, 20, d);
              DialogAddField(10, 21, "B:", kLabel, 10, "def", kBox, false, CharSet::All(), 10, 20, d);
              d.RememberPosition = 1;
              // The window stays on the screen after the first run, which lets the second one
              // start without another DialogDraw.
              d.RestoreAtEnd = 0;
              DialogDraw(d);
              char key = 0;
              // Leaves the focus on field 2 with the caret behind "de". Esc ends the run, but the
              // position is still remembered.
              InputPlan().Key(kTab).Key(kRight).Key(kRight).Key(kEsc);
              DialogRun(key, d);
              EXPECT_EQ(key, 27);
              InputPlan().Type("x").Key(kEnter);
              DialogRun(key, d);
              EXPECT_EQ(key, 13);
              // The x is inserted at the remembered caret. A run starting afresh would be in field
              // 1 and would replace its text, leaving "def" here.
              EXPECT_EQ(DialogGetText(2, d), "dexf");
              DialogDone(d);
            }),
            0);
}

TEST_F(Dialogs, PendingInputIsTakenOnceOrDropped) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    Outcome got;
    EXPECT_EQ(RunUi([&] {
                // Stored before the dialog exists, so this key is already waiting when the run
                // starts. Kept, it replaces "abc" and the y follows it; dropped, the y is the
                // first key and replaces the text itself.
                bios::StoreKey(pc::M().Shared(), 0x2D78);  // 'x'
                got = RunFields({TestField{"abc"}}, [](InputPlan& in, const Dialog&) { in.Type("y").Key(kEnter); },
                                [&](Dialog& d) { d.KeepPendingInput = keep; });
              }),
              0);
    EXPECT_EQ(got, Expect(13, {keep ? "xy" : "y"}, 0, 1));
  }
  Outcome got;
  EXPECT_EQ(RunUi([&] {
              // The plan queues nothing, so the mouse event preset here is the one thing that can
              // end the run, which it does as Esc.
              got = RunFields({TestField{"abc"}}, [](InputPlan&, const Dialog&) {},
                              [](Dialog& d) { d.PendingMouse = {1, 300, 170, 2}; });
            }),
            0);
  EXPECT_EQ(got, Expect(27, {"abc"}, 0, 1));
}

TEST_F(Dialogs, WithoutAMouseDriverTheKeysAloneRunADialog) {
  EXPECT_EQ(RunUi(
                [] {
                  // Makes sure the last argument of RunUi really took the mouse away; otherwise
                  // the rest would pass without testing anything new.
                  ASSERT_EQ(MouseState.Present, 0);
                  input_test::FillPlanesWithNoise(5);
                  const ui_test::Planes before = VisiblePlanes();
                  const Outcome o = RunFields({TestField{"abc"}, TestField{"def"}}, [](InputPlan& in, const Dialog&) {
                    // The second Tab goes from field 2 to Ok, which is number 3 after two fields,
                    // and Enter there presses button 1.
                    in.Key(kTab).Type("x").Key(kTab).Key(kEnter);
                  });
                  EXPECT_EQ(o, Expect(13, {"abc", "x"}, 1, 3));
                  EXPECT_EQ(VisiblePlanes(), before);
                },
                true),
            0);
}

TEST_F(Dialogs, TitlesAreCutTo80AndFieldsToTheirMaximum) {
  EXPECT_EQ(RunUi([] {
              Dialog d;
              // One text is far over the limit and the other just one character over it, so a
              // limit that is off by one shows in the footer.
              DialogInit(0, 0, 1, kBody, std::string(90, 't'), kLabel, std::string(81, 'f'), kBody, d);
              // The maximum of 5 cuts the text to "abcde" and also the box, whose 10 requested
              // cells become 5. This happens when the field is added, without any drawing.
              DialogAddField(10, 6, "", kLabel, 10, "abcdefgh", kBox, false, CharSet::All(), 10, 5, d);
              EXPECT_EQ(DialogHeaderOf(d).Title.size(), 80u);
              EXPECT_EQ(DialogHeaderOf(d).Footer.size(), 80u);
              EXPECT_EQ(DialogFieldAt(2, d).Visible, 5);
              EXPECT_EQ(DialogGetText(1, d), "abcde");
              DialogDone(d);
            }),
            0);
}

}  // namespace
