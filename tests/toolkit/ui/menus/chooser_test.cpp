// The file chooser: its listing (directories, the files of the masks, the drives the removable-
// media query leaves), directories entered and left, drives, the name it answers, the message on
// a drive or directory that cannot be entered, and the start directory made current again.

#include "toolkit/ui/menus/file_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/program_edges.h"
#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "tests/support/ui_fixture.h"
#include "tests/toolkit/ui/menus/menu_fixture.h"
#include "toolkit/services/screen/graph_state.h"

namespace {

using namespace toolkit;
using namespace ui_test::keys;
using input_test::Pixel;
using input_test::VisiblePlanes;
using menu_test::ReadRows;
using menu_test::ShownRow;
using ui_test::InputPlan;
using ui_test::TextAt;
namespace fs = std::filesystem;

std::string Dos(std::string_view utf8) { return pc::Utf8ToCp866(utf8); }
std::string CurrentDos() { return dos::CurrentDirectory(pc::M(), 0).value_or("?"); }

// The rows of the chooser's menu: centred, 144 pixels wide (174 with a title of 15 characters
// or more), 10 rows or 20.
menu_test::RowArea ChooserArea(size_t titleChars, int rows = 10) {
  const int w = titleChars > 14 ? 174 : 144, h = 11 * rows;
  const int x = (639 - w - 24) / 2 - 10, y = (349 - h - 20) / 2 - 10;
  return {x + 12, y + 12, 11, rows, 17, UiColours[1], UiColours[3]};
}

// Row texts of a listing as the chooser shows them, the highlighted one marked with "*".
std::vector<std::string> Texts(const std::vector<ShownRow>& rows) {
  std::vector<std::string> texts;
  for (const ShownRow& r : rows) texts.push_back(r.highlighted ? "*" + r.text : r.text);
  while (!texts.empty() && texts.back().empty()) texts.pop_back();
  return texts;
}

struct Chooser : ui_test::UiTest {
  void SetUp() override {
    UiTest::SetUp();
    const fs::path root = Folder();
    fs::create_directories(root / "sub" / "inner");
    fs::create_directories(root / "alpha");
    fs::create_directories(root / "drives" / "d");
    PutHostFile((root / "PLOT.MET").string(), "p");
    PutHostFile((root / "b.met").string(), "b");
    PutHostFile((root / "notes.txt").string(), "n");
    PutHostFile((root / "other.dat").string(), "o");
    PutHostFile((root / "readonly.met").string(), "r");
    fs::permissions(root / "readonly.met", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    PutHostFile((root / "sub" / "x.met").string(), "x");
    PutHostFile((root / "drives" / "d" / "d.met").string(), "d");
    Setting("TAVOLIN_DRIVES", "C=" + root.string() + ",D=" + (root / "drives" / "d").string() +
                                  ",F=" + (root / "missing").string());
  }

  // ChooseFile over the plan's input.
  std::string Choose(std::string_view masks, bool showExt, const std::function<void(InputPlan&)>& plan) {
    std::string name = "unchanged";
    InputPlan in;
    plan(in);
    EndAstray(in);
    ChooseFile(name, masks, showExt, "Title", " *.MET ");
    return name;
  }
  // Keys long after the plan, so that a run gone astray ends instead of waiting for ever.
  static void EndAstray(InputPlan& in) { in.Pause(2000).Key(kEsc).Key(kEsc).Key(kEsc); }
};

// RunFileChooser in ChooseFile's colours.
uint16_t RunFrom(std::string_view start, std::string& name) {
  return RunFileChooser(name, 0, 0, start, "*.met", false, UiColours[3], UiColours[1], UiColours[3], "", UiColours[3],
                        "", UiColours[3]);
}

// A probe that keeps the listing shown now.
std::function<void()> Look(std::vector<std::vector<std::string>>& seen, size_t titleChars = 3, int rows = 10) {
  return [&seen, titleChars, rows] { seen.push_back(Texts(ReadRows(VisiblePlanes(), ChooserArea(titleChars, rows)))); };
}

const std::vector<std::string> kRootListing = {"*<ALPHA>", "<DRIVES>", "<SUB>",  "b.met",  "notes.txt",
                                               "plot.met", "[ -C- ]",  "[ -D- ]", "[ -F- ]"};

TEST_F(Chooser, ListsDirectoriesThenTheFilesOfEveryMaskThenTheDrivesDosDoesNotReject) {
  std::vector<std::vector<std::string>> seen;
  std::string title, footer;
  EXPECT_EQ(RunUi(
                [&] {
                  const std::string name = Choose("*.met,*.txt", true, [&](InputPlan& in) {
                    in.Then(Look(seen)).Then([&] {
                      const ui_test::Planes p = VisiblePlanes();
                      const menu_test::RowArea a = ChooserArea(3);
                      title = TextAt(p, a.x + 60, a.y - 11, 3, UiColours[3].Colour);
                      footer = TextAt(p, a.x + 44, a.y + 111, 7, UiColours[3].Colour);
                      // The window (225, 99)-(393, 229): blue with a light cyan frame inset 4,
                      // and a grey shadow 7 pixels right and below.
                      const int x = a.x - 12, y = a.y - 12, right = x + 168, bottom = y + 130;
                      EXPECT_EQ(Pixel(p, x, y + 50), 1);
                      EXPECT_EQ(Pixel(p, x + 4, y + 50), 11);
                      EXPECT_EQ(Pixel(p, right - 4, y + 50), 11);
                      for (int i = 1; i <= 7; ++i) {
                        EXPECT_EQ(Pixel(p, x + i, bottom + i), 8) << i;
                        EXPECT_EQ(Pixel(p, right + i, y + i), 8) << i;
                      }
                      EXPECT_EQ(Pixel(p, x, bottom + 1), 0);
                      EXPECT_EQ(Pixel(p, right + 8, y + 50), 0);
                      // Reviewed: the blue window with its light cyan frame and the scroll arrows
                      // cut into it, the folder "C:\" and the mask on their bars, the listing on
                      // cyan row bars with the first entry highlighted in blue, the shadow.
                      menu_test::ExpectPicture("chooser");
                    });
                    in.Key(kEsc);
                  });
                  EXPECT_EQ(name, "");
                },
                true),
            0);
  // Read-only files and other masks' files are not listed; drives without a folder are.
  EXPECT_EQ(seen, std::vector<std::vector<std::string>>{kRootListing});
  EXPECT_EQ(title, "C:\\");
  EXPECT_EQ(footer, " *.MET ");
}

TEST_F(Chooser, WithoutExtensionsFilesShowTheirNamesAndOneMaskItsOwnFiles) {
  std::vector<std::vector<std::string>> seen;
  EXPECT_EQ(RunUi([&] { Choose("*.met", false, [&](InputPlan& in) { in.Then(Look(seen)).Key(kEsc); }); }, true), 0);
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{
                      {"*<ALPHA>", "<DRIVES>", "<SUB>", "b", "plot", "[ -C- ]", "[ -D- ]", "[ -F- ]"}}));
}

TEST_F(Chooser, DirectoriesAreEnteredAndLeftAndTheOneLeftIsHighlighted) {
  std::vector<std::vector<std::string>> seen;
  std::string name;
  EXPECT_EQ(RunUi(
                [&] {
                  name = Choose("*.met", false, [&](InputPlan& in) {
                    in.Key(kDown).Key(kDown).Key(kEnter).Then(Look(seen));
                    in.Key(kEnter).Then(Look(seen)).Key(kEsc);
                  });
                  EXPECT_EQ(CurrentDos(), "C:\\");
                },
                true),
            0);
  EXPECT_EQ(name, "");
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{
                      {"*<..>", "<INNER>", "x", "[ -C- ]", "[ -D- ]", "[ -F- ]"},
                      {"<ALPHA>", "<DRIVES>", "*<SUB>", "b", "plot", "[ -C- ]", "[ -D- ]", "[ -F- ]"}}));
}

TEST_F(Chooser, APickedFileComesWithItsDirectoryAndTheStartDirectoryIsCurrentAgain) {
  const struct {
    const char* name;
    uint8_t fullPath;
    const char* masks;
    std::vector<uint16_t> keys;
    std::string answer;
  } cases[] = {
      {"in a subdirectory", 1, "*.met", {kDown, kDown, kEnter, kDown, kDown, kEnter}, "C:\\SUB\\x.met"},
      {"in the root", 1, "*.met", {kDown, kDown, kDown, kDown, kEnter}, "C:\\plot.met"},
      {"without its directory", 0, "*.met", {kDown, kDown, kDown, kDown, kEnter}, "plot.met"},
      {"a name without extension ends in the point", 1, "*", {kDown, kDown, kDown, kEnter}, "C:\\readme."},
      {"on another drive", 1, "*.met", {kEnd, kUp, kEnter, kEnter}, "D:\\d.met"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutHostFile((Folder() / "README").string(), "");
    EXPECT_EQ(RunUi(
                  [&] {
                    ChooserOptions.FullPath = c.fullPath;
                    const std::string name = Choose(c.masks, false, [&](InputPlan& in) {
                      for (const uint16_t k : c.keys) in.Key(k);
                    });
                    ChooserOptions.FullPath = 1;
                    EXPECT_EQ(name, c.answer);
                    EXPECT_EQ(CurrentDos(), "C:\\");
                  },
                  true),
              0);
  }
}

TEST_F(Chooser, EscAnswersNothingAndPutsTheStartDirectoryBackWhileAVisitedDriveKeepsItsOwn) {
  fs::create_directories(Folder() / "drives" / "d" / "deep");
  EXPECT_EQ(RunUi(
                [&] {
                  std::string name = "unchanged";
                  InputPlan in;
                  in.Key(kDown).Key(kDown).Key(kEnter);   // C:\SUB
                  in.Key(kEnd).Key(kUp).Key(kEnter);      // D:
                  in.Key(kEnter).Key(kEsc);               // D:\DEEP, then Esc
                  EndAstray(in);
                  ChooseFile(name, "*.met", false, "", "");
                  EXPECT_EQ(name, "");
                  EXPECT_EQ(CurrentDos(), "C:\\");
                  EXPECT_EQ(dos::CurrentDirectory(pc::M(), 4).value_or("?"), "D:\\DEEP");
                },
                true),
            0);
}

// The message box's lines, from a probe.
std::function<void()> LookAtMessage(std::string& title, std::string& line) {
  return [&] {
    const ui_test::Planes p = VisiblePlanes();
    title = TextAt(p, 275, 135, 11, UiColours[2].Colour);
    line = TextAt(p, 243, 151, 19, UiColours[1].Colour);
  };
}

TEST_F(Chooser, ADriveOrDirectoryThatCannotBeEnteredIsReportedAndTheListingStays) {
  const struct {
    const char* name;
    std::function<void(InputPlan&, const fs::path&)> pick;
  } cases[] = {
      {"a drive whose folder is missing", [](InputPlan& in, const fs::path&) { in.Key(kEnd).Key(kEnter); }},
      {"a directory gone since it was listed",
       [](InputPlan& in, const fs::path& root) {
         in.Then([root] { fs::remove(root / "alpha"); }).Key(kEnter);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(Folder() / "alpha");
    std::string title, line;
    std::vector<std::vector<std::string>> seen;
    EXPECT_EQ(RunUi(
                  [&] {
                    const std::string name = Choose("*.met,*.txt", true, [&](InputPlan& in) {
                      c.pick(in, Folder());
                      in.Then(LookAtMessage(title, line)).Key(kEnter).Then(Look(seen)).Key(kEsc);
                    });
                    EXPECT_EQ(name, "");
                    EXPECT_EQ(CurrentDos(), "C:\\");
                  },
                  true),
              0);
    EXPECT_EQ(title, Dos(" Внимание! "));
    EXPECT_EQ(line, Dos("Переход невозможен."));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].size(), kRootListing.size() - (fs::exists(Folder() / "alpha") ? 0 : 1));
    EXPECT_EQ(seen[0].back(), "[ -F- ]");
  }
}

TEST_F(Chooser, ACyrillicDirectoryKeepsItsNameAndCanBeEntered) {
  fs::create_directories(Folder() / "sub" / "фото");
  PutHostFile((Folder() / "sub" / "фото" / "снимок.met").string(), "");
  std::vector<std::vector<std::string>> seen;
  std::string name;
  EXPECT_EQ(RunUi(
                [&] {
                  name = Choose("*.met", false, [&](InputPlan& in) {
                    in.Key(kDown).Key(kDown).Key(kEnter).Then(Look(seen));
                    in.Key(kDown).Key(kDown).Key(kEnter).Then(Look(seen, 9)).Key(kDown).Key(kEnter);
                  });
                },
                true),
            0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0][2], Dos("<ФОТО>"));
  EXPECT_EQ(seen[1][0], "*<..>");
  // File names keep their Cyrillic letters too: only A..Z are lowered.
  EXPECT_EQ(seen[1][1], Dos("СНИМОК"));
  EXPECT_EQ(name, Dos("C:\\SUB\\ФОТО\\СНИМОК.met"));
}

TEST_F(Chooser, MoreThanTwentyEntriesShowTwentyRowsAndScroll) {
  for (int i = 1; i <= 25; ++i) PutHostFile((Folder() / "sub" / ("f" + std::to_string(100 + i) + ".met")).string(), "");
  std::vector<std::vector<std::string>> seen;
  EXPECT_EQ(RunUi(
                [&] {
                  const std::string name = Choose("*.met", false, [&](InputPlan& in) {
                    in.Key(kDown).Key(kDown).Key(kEnter).Then(Look(seen, 7, 20)).Key(kEnd).Then(Look(seen, 7, 20));
                    in.Key(kUp).Key(kUp).Key(kUp).Key(kUp).Key(kEnter);
                  });
                  EXPECT_EQ(name, "C:\\SUB\\f125.met");
                },
                true),
            0);
  ASSERT_EQ(seen.size(), 2u);
  ASSERT_EQ(seen[0].size(), 20u);  // "..", INNER, f101..f118
  EXPECT_EQ(seen[0][0], "*<..>");
  EXPECT_EQ(seen[0][19], "f118");
  ASSERT_EQ(seen[1].size(), 20u);  // f110..f125, x, the three drives
  EXPECT_EQ(seen[1][0], "f110");
  EXPECT_EQ(seen[1][15], "f125");
  EXPECT_EQ(seen[1][16], "x");
  EXPECT_EQ(seen[1][19], "*[ -F- ]");
}

TEST_F(Chooser, AStartDirectoryIsEnteredFirstAndALongPathShowsItsEnds) {
  fs::create_directories(Folder() / "abcdefgh" / "ijklmnop" / "qrstu");
  std::string title;
  std::vector<std::vector<std::string>> seen;
  EXPECT_EQ(RunUi(
                [&] {
                  const size_t depth = size_t(GraphStateStack->Count());
                  std::string name = "unchanged";
                  InputPlan in;
                  in.Then(Look(seen, 19)).Then([&] {
                    title = TextAt(VisiblePlanes(), 233, 100, 19, UiColours[3].Colour);
                  }).Key(kEsc);
                  EndAstray(in);
                  EXPECT_EQ(RunFrom("C:\\ABCDEFGH\\IJKLMNOP\\QRSTU\\", name), 0);
                  EXPECT_EQ(name, "");
                  EXPECT_EQ(CurrentDos(), "C:\\");
                  EXPECT_EQ(size_t(GraphStateStack->Count()), depth);
                },
                true),
            0);
  // "C:\ABCDEFGH\IJKLMNOP\QRSTU\" is 27 characters.
  EXPECT_EQ(title, "C:\\...KLMNOP\\QRSTU\\");
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"*<..>", "[ -C- ]", "[ -D- ]", "[ -F- ]"}}));
}

TEST_F(Chooser, AStartDirectoryThatCannotBeEnteredEndsTheRunWithItsError) {
  EXPECT_EQ(RunUi(
                [&] {
                  const size_t depth = size_t(GraphStateStack->Count());
                  const ui_test::Planes before = VisiblePlanes();
                  std::string name = "unchanged";
                  for (const char* start : {"C:\\NOWHERE", "F:\\"}) {
                    EXPECT_EQ(RunFrom(start, name), std::string_view(start) == "F:\\" ? 15 : 3) << start;
                    EXPECT_EQ(name, "");
                    EXPECT_EQ(CurrentDos(), "C:\\");
                  }
                  EXPECT_EQ(size_t(GraphStateStack->Count()), depth);
                  EXPECT_EQ(VisiblePlanes(), before);
                },
                true),
            0);
}

TEST_F(Chooser, WithTheMouseARowIsPickedByClicks) {
  std::string name;
  EXPECT_EQ(RunUi([&] {
              const menu_test::RowArea a = ChooserArea(3);
              name = Choose("*.met", false, [&](InputPlan& in) {
                // The listing's run puts the mouse on its first row; the pointer moves to click elsewhere.
                in.Click(a.x + 20, a.y + 2 * a.pitch + 3).Click(a.x + 20, a.y + 2 * a.pitch + 3);  // <SUB>
                in.Click(a.x + 30, a.y + 2 * a.pitch + 3).Click(a.x + 30, a.y + 2 * a.pitch + 3);  // x
              });
            }),
            0);
  EXPECT_EQ(name, "C:\\SUB\\x.met");
}

}  // namespace
