// The plotter screen end to end, driven from the keyboard alone: axes moved, scales typed,
// points entered, three formulas typed (one with an error), their values, the sheet saved,
// cleared and loaded again through the file chooser, and the screen quit.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/cp866.h"
#include "tests/support/plotter_fixture.h"
#include "tests/support/png_image.h"
#include "tests/support/sheet_test_support.h"

namespace plotter_test {
namespace {

using plotter::PlotterData;
using sheet_test::RealBytes;

std::string Int16Bytes(int16_t v) { return {char(uint16_t(v) & 0xFF), char(uint16_t(v) >> 8)}; }
std::string TextBytes(std::string_view s) { return char(s.size()) + std::string(s); }

using Shots = std::map<std::string, std::vector<uint8_t>>;

InputPlan& Shot(InputPlan& p, Shots& shots, const std::string& name) {
  return p.Pause(400).Then([&shots, name] { shots[name] = ui_test::ScreenRgb(); });
}

// The machine's input queue holds fewer events than a session has keys: each stage queues its
// keys when the one before has run.
void ThenStage(InputPlan& p, const std::function<void(InputPlan&)>& stage) {
  p.Then([stage] {
    InputPlan next;
    stage(next);
  });
}

// The cursor starts at (320, 170); the comments give where it stands (step 10 from the first
// line on).
void PlanSession(InputPlan& p, Shots& shots) {
  HoldShift(p, true).Key(keys::kPlus);
  HoldShift(p, false);
  Repeat(p, keys::kLeft, 20);
  Repeat(p, keys::kDown, 5).Key(keys::kSpace);  // (120, 220): the axes cross there
  Repeat(p, keys::kLeft, 3);
  Repeat(p, keys::kUp, 21);  // (90, 10)
  HoldShift(p, true).Key(keys::kMinus);
  HoldShift(p, false).Key(keys::kUp).Key(keys::kEnter);  // (90, 9): MaxX
  p.Type("10").Key(keys::kEnter);
  HoldShift(p, true).Key(keys::kPlus);
  HoldShift(p, false);
  Repeat(p, keys::kRight, 6).Key(keys::kEnter);  // (150, 9): MaxY
  p.Type("5").Key(keys::kEnter);
  Repeat(p, keys::kDown, 16);
  Repeat(p, keys::kRight, 6).Key(keys::kEnter);  // point 1 at (210, 169)
  Repeat(p, keys::kRight, 3).Key(keys::kEnter);  // point 2 at (240, 169)
  Repeat(p, keys::kUp, 5).Key(keys::kEnter);     // point 3 at (240, 119)
  Shot(p, shots, "points");
  ThenStage(p, [&shots](InputPlan& p) {
    Repeat(p, keys::kDown, 19).Key(keys::kEnter);  // (240, 309): Expres.
    p.Type("X1+X2").Key(keys::kEnter);
    p.Type("sin(Y1").Key(keys::kEnter);
    Shot(p, shots, "formula_error");
    p.Key(keys::kEnter);                            // the key the message waits for
    p.Key(keys::kEnd).Type(")").Key(keys::kEnter);  // edited again: sin(Y1)
    p.Type("Y3*2").Key(keys::kEnter);
    Shot(p, shots, "formulas");
    p.Key(keys::kEnter);                           // an empty fourth ends the list
    Repeat(p, keys::kLeft, 10).Key(keys::kEnter);  // (140, 309): Run
    Shot(p, shots, "values");
    p.Key(keys::kEnter);
    Repeat(p, keys::kRight, 20).Key(keys::kEnter);  // (340, 309): Save
    p.Type("PLOT").Key(keys::kEnter);
    ThenStage(p, [&shots](InputPlan& p) {
      Repeat(p, keys::kLeft, 30).Key(keys::kEnter);  // (40, 309): Clear
      Shot(p, shots, "cleared");
      Repeat(p, keys::kRight, 40).Key(keys::kEnter);  // (440, 309): Load
      Shot(p, shots, "chooser");
      p.Key(keys::kEnter);  // the one sheet in the folder
      Shot(p, shots, "loaded");
      Repeat(p, keys::kRight, 10).Key(keys::kEnter);  // (540, 309): Quit
    });
  });
}

std::string SessionRecord() {
  std::string r = TextBytes("VezezeID") + Int16Bytes(3) + Int16Bytes(3) + Int16Bytes(110) + Int16Bytes(70);
  r += RealBytes(10) + RealBytes(5);
  r += TextBytes("X1+X2") + TextBytes("sin(Y1)") + TextBytes("Y3*2");
  r += RealBytes(900.0 / 617) + RealBytes(255.0 / 275);
  r += RealBytes(1200.0 / 617) + RealBytes(255.0 / 275);
  r += RealBytes(1200.0 / 617) + RealBytes(505.0 / 275);
  return r;
}

TEST_F(PlotterTest, ASessionFromTheKeyboardSavesClearsAndLoadsTheSheet) {
  Shots shots;
  sheet_test::SheetState final;
  std::set<std::string> names;
  RunUi([&] {
    PlotterData* sheet = nullptr;
    RunScreenOn(sheet, [&](InputPlan& p) { PlanSession(p, shots); });
    ASSERT_NE(sheet, nullptr);
    final = sheet_test::StateOf(*sheet);
    delete sheet;
    names = sheet_test::FolderEntries();
  });
  EXPECT_EQ(HostFile("PLOT.met"), SessionRecord());
  EXPECT_EQ(names, (std::set<std::string>{"PLOT.met", "litt.chr", "scri.chr"}));
  EXPECT_EQ(final.formulaCount, 3);
  EXPECT_EQ(final.pointCount, 3);
  EXPECT_EQ(final.originX, 110);
  EXPECT_EQ(final.originY, 70);
  EXPECT_EQ(final.maxX, rtl::ToReal48(10));
  EXPECT_EQ(final.maxY, rtl::ToReal48(5));
  EXPECT_EQ(final.texts[0], "X1+X2");
  EXPECT_EQ(final.texts[1], "sin(Y1)");
  EXPECT_EQ(final.texts[2], "Y3*2");
  EXPECT_EQ(final.points[2], rtl::ToReal48(1200.0 / 617));  // X3
  EXPECT_EQ(final.points[102], rtl::ToReal48(505.0 / 275));  // Y3
  // What each stage shows: the three points marked, the compile message of "sin(Y1", the
  // values at the first point, no point after Clear, the points again after Load, and the
  // limits as typed, then as loaded.
  const auto shot = [&shots](const std::string& name) { return testsupport::Image{640, 350, shots[name]}; };
  const testsupport::Rgb yellow = testsupport::DefaultEgaColour(14);
  const std::pair<int, int> marks[] = {{210, 169}, {240, 169}, {240, 119}};
  EXPECT_EQ(shot("points").At(210, 169), yellow);  // the cursor's lines cross the others
  EXPECT_TRUE(testsupport::ShowsText(shot("points"), 10, 2, "Max X:10", 13));
  EXPECT_TRUE(testsupport::ShowsText(shot("formula_error"), 100, 114, pc::Utf8ToCp866("Несоответствие скобок"), 12));
  EXPECT_TRUE(testsupport::ShowsText(shot("values"), 200, 72, "F1(X1..Xn,Y1..Ym)=3.40357", 2));
  EXPECT_TRUE(testsupport::ShowsText(shot("values"), 200, 84, "F2(X1..Xn,Y1..Ym)=0.79999", 2));
  EXPECT_TRUE(testsupport::ShowsText(shot("values"), 200, 96, "F3(X1..Xn,Y1..Ym)=3.67273", 2));
  for (const auto& [x, y] : marks) {
    EXPECT_EQ(shot("cleared").At(x, y), testsupport::DefaultEgaColour(FramePictureColour(x, y))) << x << "," << y;
    EXPECT_EQ(shot("loaded").At(x, y), yellow) << x << "," << y;
  }
  EXPECT_TRUE(testsupport::ShowsText(shot("loaded"), 10, 2, "Max X:  10", 13));
  // Reviewed: session_points, the axes moved to (120, 220) over the striped frame picture, the
  // limits typed, three numbered points; session_formula_error, the formula page with the red
  // message under its fields; session_formulas, the three formulas and the fourth field waiting
  // with its caret; session_values, the results;
  // session_cleared, the frame picture back with the axes; session_chooser, the file chooser
  // listing "plot" over the sheet; session_loaded, the sheet again, its limits formatted.
  for (auto& [name, rgb] : shots) ExpectPicture(rgb, "session_" + name);
}

}  // namespace
}  // namespace plotter_test
