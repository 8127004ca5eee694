// The real tavolin, headless: a frame with table rows and a trailing block shown, redrawn, mapped
// and left; the rows on its screen are the reviewed picture, and neither the frame nor the table
// and its memo file is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "tests/player/elements/table_fixture.h"
#include "tests/support/png_image.h"
#include "tests/support/process.h"
#include "tests/support/reference_picture.h"
#include "tests/support/temp_dir.h"
#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace {

TEST(ElementsProgram, AFrameWithTableRowsAndATrailingBlockIsShownAndLeftAsItWas) {
  const testsupport::TempDir dir;
  std::filesystem::copy_file(std::string(TAVOLIN_FONTS) + "/trip.chr", dir / "trip.chr");
  const std::vector<uint8_t> frame = frameasm::Assemble(
      "background 1\nfont \"trip.chr\"\ntext-height 16\ncolour 15\n"
      "table \"MARKS.DBF\" [0 1] 1 3 40 60\ntrailing-block 3 14 01 02\n");
  testsupport::WriteFile(dir / "A.FRM", std::string(frame.begin(), frame.end()));
  const std::vector<uint8_t> film = frameasm::WriteFilm({"A.FRM"});
  testsupport::WriteFile(dir / "FILM.GLB", std::string(film.begin(), film.end()));
  dbfwrite::Table t;
  t.fields = {{"NAME", 'C', 10}, {"MARK", 'N', 3}, {"NOTE", 'M'}};
  t.records = {{{pc::Utf8ToCp866("Алгебра"), "5", "memo"}},
               {{pc::Utf8ToCp866("Физика"), "4", ""}},
               {{pc::Utf8ToCp866("Химия"), "12", "memo"}}};
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  table_test::PutTable("MARKS.DBF", t);
  std::filesystem::current_path(previous);

  std::vector<std::string> names{"A.FRM", "MARKS.DBF", "MARKS.DBT"}, before;
  std::vector<std::filesystem::file_time_type> times;
  for (const std::string& name : names) {
    before.push_back(testsupport::ReadFile(dir / name));
    times.push_back(std::filesystem::last_write_time(dir / name));
  }
  const testsupport::ProgramResult r = testsupport::RunScripted(
      {testsupport::BinDir() + "/tavolin", "FILM"}, dir.path(),
      "wait 300\nshot shown\nkey F7\nwait 300\nshot redrawn\n"
      "key F5\nwait 300\nkey Esc\nwait 300\nshot after-map\nkey PgDn\nwait 300\nshot gone\n",
      {{"TAVOLIN_SCRIPT_GRACE_MS", "3000"}});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exitCode, 0);

  // The three records' name and mark in white on the blue background, 22 pixels apart.
  const testsupport::Image shot = testsupport::ReadPng(dir / "shown.png");
  const testsupport::Rgb white = testsupport::DefaultEgaColour(15), blue = testsupport::DefaultEgaColour(1);
  const auto whiteIn = [&](int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += shot.At(x, y) == white;
    return n;
  };
  for (const int top : {60, 82, 104}) {
    EXPECT_GT(whiteIn(40, top, 110, top + 12), 20) << "the name of the row at " << top;
    EXPECT_GT(whiteIn(160, top, 190, top + 12), 10) << "the mark of the row at " << top;
  }
  EXPECT_EQ(whiteIn(0, 120, 639, 170), 0) << "nothing below the third row";
  EXPECT_EQ(shot.At(600, 200), blue);
  const std::vector<uint8_t>& shown = shot.rgb;
  // Reviewed: the three rows in trip.chr, the marks right-aligned in their field, no column for
  // the memo, the status bar with the frame's name "A", the scale and the pointer's place.
  testsupport::ExpectReferencePicture(shown, testsupport::SourceDir() + "/tests/player/elements/marks.png",
                                      "marks.png");
  EXPECT_EQ(testsupport::ReadPng(dir / "redrawn.png").rgb, shown);
  // Back from the map the rows are drawn again; the arrow is where the map left it, below them.
  const auto rowsOf = [](const std::vector<uint8_t>& rgb) {
    return std::vector<uint8_t>(rgb.begin(), rgb.begin() + 640 * 3 * 150);
  };
  EXPECT_EQ(rowsOf(testsupport::ReadPng(dir / "after-map.png").rgb), rowsOf(shown));
  EXPECT_FALSE(testsupport::FileExists(dir / "gone.png"));  // the film ended after its frame
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(testsupport::ReadFile(dir / names[i]), before[i]) << names[i];
    EXPECT_EQ(std::filesystem::last_write_time(dir / names[i]), times[i]) << names[i];
  }
}

}  // namespace
