// What the plotter screen does at a click in each of its places, driven from the keyboard
// (Enter and Space at the cursor): points and axes in the graph area, the button row, the
// formula pages on page 1, the header's scales.

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/cp866.h"
#include "platform/rtl/real48.h"
#include "tests/support/input_fixture.h"
#include "tests/support/plotter_fixture.h"

namespace plotter_test {
namespace {

using plotter::PlotterData;
using ui_test::ShowsText;

// Each test builds a sheet inside RunUi, scripts key presses in an InputPlan and has RunScreenOn
// play them on the screen, ending with Esc to leave it. The sheet's fields are checked inside
// RunUi, while the sheet is alive. Pixels have to be copied by a Then callback while the screen
// still runs, and are compared afterwards.
constexpr int kButtonRowY = 310;
rtl::Real48 R(double v) { return rtl::ToReal48(v); }

// From the start (320, 170) with step 5 to (x, y).
void MoveTo(InputPlan& p, int x, int y) {
  Repeat(p, x < 320 ? keys::kLeft : keys::kRight, std::abs(x - 320) / 5);
  Repeat(p, y < 170 ? keys::kUp : keys::kDown, std::abs(y - 170) / 5);
}

// Slots count from 1 while the vector counts from 0. Slots past the given texts are not touched.
void SetFormulas(PlotterData& sheet, const std::vector<std::string>& texts) {
  for (size_t i = 0; i < texts.size(); ++i) sheet.SetFormulaText(int(i + 1), texts[i]);
  sheet.FormulaCount = int16_t(texts.size());
}

int PixelsOf(const std::vector<uint8_t>& planes, int colour) {
  int n = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) n += input_test::Pixel(planes, x, y) == colour;
  return n;
}

TEST_F(PlotterTest, ARightClickMovesTheAxesUntilTheFirstPointIsEntered) {
  std::vector<uint8_t> planes;
  RunUi([&] {
    PlotterData sheet;
    RunScreenOn(sheet, [&](InputPlan& p) {
      p.Key(keys::kSpace);  // the axes cross at (320, 170)
      Repeat(p, keys::kRight, 2).Key(keys::kEnter);
      Repeat(p, keys::kUp, 4).Key(keys::kSpace);  // (330, 150): too late
      p.Pause(200).Then([&] { planes = PagePlanes(0); }).Key(keys::kEsc);
    });
    // The origin is kept as the distance from the default crossing at (10, 290): 320 - 10 = 310
    // and 290 - 170 = 120. The point entered at (330, 170) is therefore 10 right of the axes and 0
    // above them.
    EXPECT_EQ(sheet.AxisOriginX, 310);
    EXPECT_EQ(sheet.AxisOriginY, 120);
    EXPECT_EQ(sheet.PointCount, 1);
    EXPECT_EQ(sheet.PointX(1), R(10));
    EXPECT_EQ(sheet.PointY(1), R(0));
  });
  // Both moved axes show as the background colour with the bits of 11 flipped. The next two pixels
  // lie on the default axes and must be plain background again.
  EXPECT_EQ(input_test::Pixel(planes, 320, 100), FramePictureColour(320, 100) ^ 11);
  EXPECT_EQ(input_test::Pixel(planes, 100, 170), FramePictureColour(100, 170) ^ 11);
  EXPECT_EQ(input_test::Pixel(planes, 10, 100), FramePictureColour(10, 100));
  EXPECT_EQ(input_test::Pixel(planes, 100, 290), FramePictureColour(100, 290));
}

TEST_F(PlotterTest, AHundredPointsAreTheMost) {
  RunUi([&] {
    PlotterData sheet;
    // Starting at 99 leaves room for one more point. The first Enter stores it at (310, 120); the
    // second, 10 pixels higher, must neither raise the count nor overwrite it.
    sheet.PointCount = 99;
    RunScreenOn(sheet, [&](InputPlan& p) {
      p.Key(keys::kEnter);
      Repeat(p, keys::kUp, 2).Key(keys::kEnter).Key(keys::kEsc);
    });
    EXPECT_EQ(sheet.PointCount, 100);
    EXPECT_EQ(sheet.PointX(100), R(310));
    EXPECT_EQ(sheet.PointY(100), R(120));
  });
}

TEST_F(PlotterTest, OnlyPointsWithinTheAxesExtentAreDrawn) {
  std::vector<uint8_t> planes;
  RunUi([&] {
    PlotterData sheet;
    // With the default scales a point lands on (10 + X, 290 - Y). The first gives (110, 190); the
    // next three give x 710, x 5 and y 292, all outside 10 to 630 and 15 to 290. The last two are
    // far too large for a screen coordinate.
    const double points[][2] = {{100, 100}, {700, 100}, {-5, 100}, {100, -2}, {1e30, 1}, {1, -1e30}};
    for (const auto& point : points) {
      ++sheet.PointCount;
      sheet.PointX(sheet.PointCount) = R(point[0]);
      sheet.PointY(sheet.PointCount) = R(point[1]);
    }
    RunScreenOn(sheet, [&](InputPlan& p) { p.Pause(200).Then([&] { planes = PagePlanes(0); }).Key(keys::kEsc); });
  });
  EXPECT_EQ(PixelsOf(planes, 14), 9);  // the one box, around (110, 190)
  for (int y = 189; y <= 191; ++y)
    for (int x = 109; x <= 111; ++x) EXPECT_EQ(input_test::Pixel(planes, x, y), 14) << x << "," << y;
}

TEST_F(PlotterTest, AClickInTheButtonRowActsByTheFractionOfItsPlace) {
  const struct {
    int x;
    int16_t pointsLeft;
  } cases[] = {{115, 2}, {100, 0}, {5, 0}};
  for (const auto& c : cases) {
    RunUi([&] {
      PlotterData sheet;
      sheet.PointCount = 2;
      RunScreenOn(sheet, [&](InputPlan& p) {
        MoveTo(p, c.x, kButtonRowY);
        p.Key(keys::kEnter).Key(keys::kEsc);
      });
      EXPECT_EQ(sheet.PointCount, c.pointsLeft) << "x " << c.x;
    });
  }
}

TEST_F(PlotterTest, RunWithoutFormulasDoesNothing) {
  std::vector<uint8_t> before, after;
  // Starts at a value that is no page, so the check fails if the callback never runs.
  int page = -1;
  RunUi([&] {
    PlotterData sheet;
    RunScreenOn(sheet, [&](InputPlan& p) {
      MoveTo(p, 140, kButtonRowY);
      p.Pause(200).Then([&] { before = PagePlanes(0); });
      p.Key(keys::kEnter).Pause(300).Then([&] {
        after = PagePlanes(0);
        page = ShownPage();
      });
      p.Key(keys::kEsc);
    });
  });
  EXPECT_EQ(page, 0);
  EXPECT_TRUE(before == after);
}

TEST_F(PlotterTest, TheFormulaListEndsAtAnEmptyFormulaOrTheTwentieth) {
  const struct {
    const char* what;
    std::vector<std::string> typed;  // empty: Enter alone
    int16_t count;
  } cases[] = {
      {"an empty first formula", {""}, 0},
      {"two, then an empty one", {"X1", "2", ""}, 2},
      {"twenty", std::vector<std::string>(20, "1"), 20},
  };
  for (const auto& c : cases) {
    int pageAfter = -1;
    RunUi([&] {
      PlotterData sheet;
      RunScreenOn(sheet, [&](InputPlan& p) {
        MoveTo(p, 240, kButtonRowY);
        p.Key(keys::kEnter);
        for (const std::string& text : c.typed) p.Type(text).Key(keys::kEnter);
        p.Pause(300).Then([&] { pageAfter = ShownPage(); }).Key(keys::kEsc);
      });
      EXPECT_EQ(sheet.FormulaCount, c.count) << c.what;
      for (int slot = 1; slot <= c.count; ++slot) EXPECT_EQ(sheet.FormulaText(slot), c.typed[size_t(slot - 1)]) << c.what;
    });
    EXPECT_EQ(pageAfter, 0) << c.what;
  }
}

TEST_F(PlotterTest, SlotsAfterTheCountKeepTheirTextsForTheNextTime) {
  RunUi([&] {
    PlotterData sheet;
    SetFormulas(sheet, {"X1", "X2", "X3"});
    int16_t countBetween = -1;
    RunScreenOn(sheet, [&](InputPlan& p) {
      MoveTo(p, 240, kButtonRowY);
      p.Key(keys::kEnter);
      p.Key(keys::kEnter);                    // X1 as it is
      p.Key(keys::kEsc).Key(keys::kEnter);    // X2 emptied: the list ends
      p.Pause(200).Then([&] { countBetween = sheet.FormulaCount; });
      p.Key(keys::kEnter);                    // Expres. again
      // X1 is accepted, Y2 goes into the emptied second slot, the third Enter accepts the X3 still
      // kept there, and the fourth meets an empty slot 4 and ends the list at 3.
      p.Key(keys::kEnter).Type("Y2").Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);
      p.Key(keys::kEsc);
    });
    EXPECT_EQ(countBetween, 1);
    EXPECT_EQ(sheet.FormulaCount, 3);
    EXPECT_EQ(sheet.FormulaText(2), "Y2");
    EXPECT_EQ(sheet.FormulaText(3), "X3");
  });
}

TEST_F(PlotterTest, ThePagesLeavePage0AsItWas) {
  std::vector<std::vector<uint8_t>> planes;
  RunUi([&] {
    PlotterData sheet;
    SetFormulas(sheet, {"X1"});
    RunScreenOn(sheet, [&](InputPlan& p) {
      const auto keep = [&] { planes.push_back(PagePlanes(0)); };
      MoveTo(p, 240, kButtonRowY);
      // The first Enter presses the button, the second accepts X1 and the third ends the list at
      // the empty second slot.
      p.Pause(200).Then(keep).Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);  // Expres.
      p.Pause(300).Then(keep);
      // Twenty steps of 5 lead from x 240 to 140. The picture is taken again after the move, so
      // that the comparison for Run has the cursor in the same place; the last Enter closes the
      // results page.
      Repeat(p, keys::kLeft, 20).Pause(200).Then(keep).Key(keys::kEnter).Pause(300).Key(keys::kEnter);  // Run
      p.Pause(600).Then(keep).Key(keys::kEsc);
    });
  });
  // Must stop the test on a mismatch, since the lines below index all four pictures.
  ASSERT_EQ(planes.size(), 4u);
  EXPECT_TRUE(planes[0] == planes[1]);
  EXPECT_TRUE(planes[2] == planes[3]);
}

TEST_F(PlotterTest, RunShowsTheCompileMessageOfAFormulaWithoutATree) {
  std::vector<uint8_t> page, rgb;
  std::vector<bool> hintShown;
  RunUi([&] {
    PlotterData sheet;
    // The first two texts yield a message instead of a value; the third shows that later formulas
    // are still evaluated, giving X1 = 2.5.
    SetFormulas(sheet, {"help", "2*", "X1"});
    sheet.PointCount = 1;
    sheet.PointX(1) = R(2.5);
    RunScreenOn(sheet, [&](InputPlan& p) {
      MoveTo(p, 140, kButtonRowY);
      p.Key(keys::kEnter).Pause(300).Then([&] { page = PagePlanes(1); });
      // Ten samples, 50 apart, are meant to catch the hint both on and off. The screen picture is
      // kept from the first sample that shows the hint, so it does not depend on the phase of the
      // blinking.
      for (int i = 0; i < 10; ++i)
        p.Pause(50).Then([&] {
          hintShown.push_back(PixelsOf(PagePlanes(1), 10) > 0);
          if (hintShown.back() && rgb.empty()) rgb = ui_test::ScreenRgb();
        });
      p.Key(keys::kEnter).Key(keys::kEsc);
    });
  });
  EXPECT_TRUE(ShowsText(page, 200, 72, "F1(X1..Xn,Y1..Ym)=", 2));
  // The message follows the 18 characters of "F1(X1..Xn,Y1..Ym)=" at 8 pixels each: 200 + 144 =
  // 344. Lines are 12 pixels apart.
  EXPECT_TRUE(ShowsText(page, 344, 72, pc::Utf8ToCp866("Просмотр помощи"), 12));
  EXPECT_TRUE(ShowsText(page, 344, 84, pc::Utf8ToCp866("Отсутствует операнд"), 12));
  EXPECT_TRUE(ShowsText(page, 200, 96, "F3(X1..Xn,Y1..Ym)=2.50000", 2));
  // The hint blinks.
  EXPECT_NE(std::count(hintShown.begin(), hintShown.end(), true), 0);
  EXPECT_NE(std::count(hintShown.begin(), hintShown.end(), false), 0);
  // Reviewed: the results page in its cyan frame, the title in the script font, each formula's
  // line in green with the compile message in red or the value, the hint at the bottom right.
  ExpectPicture(rgb, "run_messages");
}

}  // namespace
}  // namespace plotter_test
