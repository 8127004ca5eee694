// What the plotter screen does with files: Save writes the sheet under the name asked for with
// the extension "met", shows a failure and keeps an earlier file then; the screen itself writes
// nothing else, and leaves a user's file alone whatever its name.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/pc/cp866.h"
#include "plotter/screen/plotter_drawing.h"
#include "tests/support/input_fixture.h"
#include "tests/support/plotter_fixture.h"
#include "tests/support/sheet_test_support.h"

namespace plotter_test {
namespace {

using plotter::PlotterData;

const std::set<std::string> kFonts = {"litt.chr", "scri.chr"};

// From the start (320, 170) with step 5 to the Save button, (340, 310).
void ToSave(InputPlan& p) {
  Repeat(p, keys::kRight, 4);
  Repeat(p, keys::kDown, 28);
}

std::set<std::string> With(std::set<std::string> names, const std::string& name) {
  names.insert(name);
  return names;
}

TEST_F(PlotterTest, SaveWritesTheSheetUnderTheNameWithTheExtensionMet) {
  const struct {
    std::vector<uint16_t> answer;  // the keys typed into the dialog
    std::set<std::string> names;
  } cases[] = {
      {{0x1E61, 0x1C0D}, With(kFonts, "a.met")},  // "a", Enter
      {{0x2D58, 0x342E, 0x1454, 0x2D58, 0x1454, 0x1C0D}, With(kFonts, "X.met")},  // "X.TXT"
      {{0x1E61, 0x011B}, kFonts},                 // Esc
      {{0x1C0D}, kFonts},                         // nothing typed
  };
  for (const auto& c : cases) {
    std::set<std::string> names;
    RunUi([&] {
      PlotterData sheet;
      RunScreenOn(sheet, [&](InputPlan& p) {
        ToSave(p);
        p.Key(keys::kEnter);
        for (const uint16_t key : c.answer) p.Key(key);
        p.Key(keys::kEsc);
      });
      names = sheet_test::FolderEntries();
    });
    EXPECT_EQ(names, c.names);
    for (const std::string& name : c.names) {
      if (kFonts.contains(name)) continue;
      EXPECT_EQ(HostFile(name), sheet_test::Met("sheet\nend\n")) << name;
      std::filesystem::remove(name);
    }
  }
}

TEST_F(PlotterTest, AFailedSaveIsShownAndKeepsTheEarlierFile) {
  PutHostFile("BAD.met", "an earlier sheet");
  std::filesystem::permissions("BAD.met", std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  std::vector<uint8_t> rgb, planes;
  std::set<std::string> names;
  RunUi([&] {
    PlotterData sheet;
    RunScreenOn(sheet, [&](InputPlan& p) {
      ToSave(p);
      p.Key(keys::kEnter).Type("BAD").Key(keys::kEnter);
      p.Pause(500).Then([&] {
        rgb = ui_test::ScreenRgb();
        planes = input_test::VisiblePlanes();
      });
      p.Key(keys::kEnter).Key(keys::kEsc);
    });
    names = sheet_test::FolderEntries();
  });
  EXPECT_EQ(HostFile("BAD.met"), "an earlier sheet");
  EXPECT_EQ(names, With(kFonts, "BAD.met"));
  EXPECT_TRUE(ui_test::ShowsText(planes, 227, 151, pc::Utf8ToCp866("Не могу открыть BAD.met"), 0));
  // Reviewed: over the sheet, the error box (light red, its title "Ошибка" in yellow, a shadow)
  // saying the file cannot be opened, its button under the pointer.
  ExpectPicture(rgb, "save_failed");
}

TEST_F(PlotterTest, SaveDoesNothingWhileItIsDisabled) {
  std::vector<uint8_t> planes;
  std::set<std::string> names;
  RunUi([&] {
    plotter::PlotterSaveEnabled = 0;
    PlotterData sheet;
    RunScreenOn(sheet, [&](InputPlan& p) {
      ToSave(p);
      p.Key(keys::kEnter).Type("a").Key(keys::kEnter);  // no dialog: the screen's own keys
      p.Pause(200).Then([&] { planes = PagePlanes(0); }).Key(keys::kEsc);
    });
    plotter::PlotterSaveEnabled = 1;
    names = sheet_test::FolderEntries();
  });
  EXPECT_EQ(names, kFonts);
  bool labelInColour1 = false;
  for (int y = 303; y < 325; ++y)
    for (int x = 330; x < 410; ++x) {
      EXPECT_NE(input_test::Pixel(planes, x, y), 11);
      labelInColour1 = labelInColour1 || input_test::Pixel(planes, x, y) == 1;
    }
  EXPECT_TRUE(labelInColour1);
}

TEST_F(PlotterTest, LoadTakesOnlyAWholeSheetFromTheChosenFile) {
  const struct {
    const char* what;
    std::string file;
    bool taken = false;
  } cases[] = {
      {"a whole sheet", sheet_test::Met("sheet\n  max 3 4\n  formula \"X1\"\nend\n"), true},
      {"an empty file", ""},
      {"no identifier", sheet_test::Met("sheet\n  id \"Vezeze\"\n  formula \"X1\"\nend\n")},
      {"a sheet cut short", sheet_test::Met("sheet\n  formula \"X1\"\n  point 1 2\nend\ncut 3\n")},
      {"huge counts", sheet_test::Met("sheet\n  formula-count 30000\n  point-count 30000\nend\n")},
      {"MaxX 0", sheet_test::Met("sheet\n  max 0 5\n  formula \"X1\"\nend\n")},
  };
  for (const auto& c : cases) {
    PutHostFile("BAD.met", c.file);
    RunUi([&] {
      PlotterData sheet;
      sheet_test::FillSample(sheet);
      const sheet_test::SheetState before = sheet_test::StateOf(sheet);
      RunScreenOn(sheet, [&](InputPlan& p) {
        Repeat(p, keys::kRight, 24);
        Repeat(p, keys::kDown, 28).Key(keys::kEnter);  // Load at (440, 310)
        p.Key(keys::kEnter).Key(keys::kEsc);            // the one file listed
      });
      EXPECT_EQ(sheet_test::StateOf(sheet) == before, !c.taken) << c.what;
      if (c.taken) {
        EXPECT_EQ(sheet.MaxY, rtl::ToReal48(4));
      }
    });
    EXPECT_EQ(HostFile("BAD.met"), c.file) << c.what;
  }
}

TEST_F(PlotterTest, TheScreenWritesNoFileOfItsOwn) {
  PutHostFile("002", "a file of the user's");
  std::vector<std::set<std::string>> seen;
  RunUi([&] {
    PlotterData sheet;
    RunScreenOn(sheet, [&](InputPlan& p) {
      p.Key(keys::kEnter).Key(keys::kUp).Key(keys::kEnter);
      p.Pause(200).Then([&] { seen.push_back(sheet_test::FolderEntries()); });
      Repeat(p, keys::kLeft, 56);
      Repeat(p, keys::kDown, 27).Key(keys::kEnter);  // Clear at (40, 305)
      p.Pause(200).Then([&] { seen.push_back(sheet_test::FolderEntries()); }).Key(keys::kEsc);
    });
    EXPECT_EQ(sheet.PointCount, 0);
    seen.push_back(sheet_test::FolderEntries());
  });
  for (const auto& names : seen) EXPECT_EQ(names, With(kFonts, "002"));
  EXPECT_EQ(HostFile("002"), "a file of the user's");
}

}  // namespace
}  // namespace plotter_test
