// Table rows in a frame: in the tiny font whose strokes are known, the columns as wide as the
// table's name, the rows 1.4 heights apart, the records and fields shown and passed over; hostile
// tables and records drawing what they hold, never more; a reviewed picture in trip.chr.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/host/shot.h"
#include "platform/pc/cp866.h"
#include "tests/player/drawing_fixture.h"
#include "tests/player/elements/table_fixture.h"
#include "tests/support/process.h"
#include "tests/support/reference_picture.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace {

using drawing_test::Screen;
using table_test::kSmallHeaderLength;
using table_test::kSmallRecordLength;
using table_test::PutTable;

// At text height 14, the height of the tiny font's A, its scale is 1: "AB.DBF" is A 10 + B 12 +
// B 12 wide (the font has no '.', 'D' or 'F'), so a column is 34 + 10 pixels; the font is 14
// high, so rows are Round(7 * 14 / 5) = 20 apart. The table at (20, 30) is at (19, 29) in the frame window.
constexpr int kColumn = 44, kRow = 20, kLeft = 19, kTop = 29;

std::string Frame(const std::string& fieldsAndRange, const std::string& at = "20 30") {
  return "font \"tiny.chr\"\ntext-height 14\ncolour 15\ntable \"AB.DBF\" " + fieldsAndRange + " " + at + "\n";
}

struct Cell {
  int column, row;
  std::string text;
};

// The small table's fields 0 and 1 for its records 1 to rows.
std::vector<Cell> NamesAndNumbers(int rows) {
  const std::vector<Cell> all = {{0, 0, "AB  "}, {1, 0, "   I"}, {0, 1, "B   "},
                                 {1, 1, "  AB"}, {0, 2, "A"},    {1, 2, "  BI"}};
  return std::vector<Cell>(all.begin(), all.begin() + 2 * rows);
}

class TableRows : public drawing_test::DrawingTest {
 protected:
  // The cells drawn by the renderer itself in the frame window, in colour 15.
  Screen Expected(const std::vector<Cell>& cells) {
    Screen s;
    EXPECT_EQ(RunDrawing([&] {
                graph::SetViewPort(1, 1, 639, 329, true);
                graph::SetColor(15);
                toolkit::LoadStrokeFont("tiny.chr");
                toolkit::SetTextScale(R(1), R(1));
                for (const Cell& c : cells)
                  toolkit::StrokeOutTextXY(int16_t(kLeft + kColumn * c.column), int16_t(kTop + kRow * c.row), c.text);
                s = Page(ega::kPage0);
              }),
              0);
    return s;
  }
};

TEST_F(TableRows, RecordsAreRowsAndTheChosenFieldsColumns) {
  PutTable("AB.DBF", table_test::SmallTable());
  struct Case {
    const char* record;
    std::vector<Cell> cells;
  };
  for (const Case& c : std::vector<Case>{
           // The deleted second record is drawn like the others; the third's name ends at its zero
           // byte; the numbers keep their leading blanks.
           {"[0 1] 1 3", NamesAndNumbers(3)},
           {"[0 1] -5 99", NamesAndNumbers(3)},
           {"[0 1] -2147483648 2147483647", NamesAndNumbers(3)},
           {"[0 1] 0 2", NamesAndNumbers(2)},
           {"[1 0] 2 2", {{0, 0, "  AB"}, {1, 0, "B   "}}},
           {"[0 0] 3 3", {{0, 0, "A"}, {1, 0, "A"}}},
           {"[0 1] 3 1", {}},
           {"[] 1 3", {}},
           // Memo fields and numbers the table has no field for take no column; the rows still
           // move down a line per record.
           {"[4] 1 3", {}},
           {"[4 9 0 255] 1 2", {{0, 0, "AB  "}, {0, 1, "B   "}}},
       })
    EXPECT_EQ(Drawn(Frame(c.record)), Expected(c.cells)) << c.record;
}

TEST_F(TableRows, HostileTablesDrawTheWholeRecordsTheyHold) {
  const std::string good = PutTable("AB.DBF", table_test::SmallTable());
  std::vector<Screen> rows;
  for (int k = 0; k <= 3; ++k) rows.push_back(Expected(NamesAndNumbers(k)));
  const auto withWord = [&](size_t at, uint32_t value, int bytes) {
    std::string t = good;
    for (int i = 0; i < bytes; ++i) t[at + size_t(i)] = char(value >> (8 * i));
    return t;
  };
  struct Case {
    const char* what;
    std::string table;
    int rows;
  };
  const size_t fieldLength0 = 32 + 16;
  for (const Case& c : std::vector<Case>{
           {"a record count far beyond the file", withWord(4, 0x7FFFFFFF, 4), 3},
           {"a record count of two", withWord(4, 2, 4), 2},
           {"a negative record count", withWord(4, 0xFFFFFFFF, 4), 0},
           {"a header length beyond the file", withWord(8, 0xFFFF, 2), 0},
           {"a header length of no fields", withWord(8, 33, 2), 0},
           {"a record length shorter than its fields", withWord(10, kSmallRecordLength - 1, 2), 0},
           {"a zero record length", withWord(10, 0, 2), 0},
           {"a record length beyond the file", withWord(10, 0xFFFF, 2), 0},
           {"a field beyond the record", withWord(fieldLength0, 200, 1), 0},
           {"another version", withWord(0, 5, 1), 0},
           {"a plain table needs no memo file", withWord(0, 3, 1), 3},
       }) {
    PutHostFile("AB.DBF", c.table);
    EXPECT_EQ(Drawn(Frame("[0 1] 1 99")), rows[size_t(c.rows)]) << c.what;
  }

  // Every cut of the table: the records it still holds whole.
  for (size_t size = 0; size < good.size(); ++size) {
    PutHostFile("AB.DBF", good.substr(0, size));
    const int whole =
        size < kSmallHeaderLength ? 0 : int(std::min<size_t>(3, (size - kSmallHeaderLength) / kSmallRecordLength));
    EXPECT_EQ(Drawn(Frame("[0 1] 1 3")), rows[size_t(whole)]) << size;
  }
}

TEST_F(TableRows, NothingIsDrawnWithoutTheTableItsMemoFileOrAFont) {
  PutTable("AB.DBF", table_test::SmallTable(), false);
  EXPECT_EQ(Drawn(Frame("[0 1] 1 3")).Lit(), 0) << "a memo table without its memo file";
  PutTable("AB.DBF", table_test::SmallTable());
  EXPECT_GT(Drawn(Frame("[0 1] 1 3")).Lit(), 0);
  for (const char* frame : {"font \"NONE.CHR\"\ntable \"AB.DBF\" [0 1] 1 3 20 30\n",
                            "font \"tiny.chr\"\ntable \"MISSING.DBF\" [0 1] 1 3 20 30\n",
                            "font \"tiny.chr\"\ntable \"\" [0 1] 1 3 20 30\n"})
    EXPECT_EQ(Drawn(frame).Lit(), 0) << frame;
  // Devices and folders are no tables.
  std::filesystem::create_directory("DIR.DBF");
  for (const char* device : {"NUL", "CON", "EMMXXXX0", "DIR.DBF"})
    EXPECT_EQ(Drawn(std::string("font \"tiny.chr\"\ntable \"") + device + "\" [0 1] 1 3 20 30\n").Lit(), 0) << device;
}

TEST_F(TableRows, AFieldListBeyondTheFrameEndsTheStream) {
  PutTable("AB.DBF", table_test::SmallTable());
  for (const char* frame : {"font \"tiny.chr\"\ntable \"AB.DBF\" [0 1] 1 3 20 30 count=30000\n",
                            "font \"tiny.chr\"\ntable \"AB.DBF\" [0 1] 1 3 20 30\ncut 3\n"})
    EXPECT_EQ(Drawn(frame).Lit(), 0) << frame;
}

TEST_F(TableRows, AClassListIsTheReviewedPicture) {
  dbfwrite::Table t;
  t.fields = {{"NAME", 'C', 12}, {"MARK", 'N', 2}, {"BORN", 'D'}, {"PASSED", 'L'}, {"NOTE", 'M'}};
  const auto row = [](const char* name, const char* mark, const char* born, const char* passed) {
    return dbfwrite::Record{{pc::Utf8ToCp866(name), mark, born, passed, "memo"}};
  };
  t.records = {row("Иванова", "5", "19820314", "T"), row("Петров", "4", "19811102", "T"),
               row("Сидоренко", "3", "19820601", " "), row("Ёлкина", "5", "19830129", "Y")};
  t.records[2].deleted = true;
  PutTable("JOURNAL.DBF", t);
  const std::string source = testsupport::SourceDir() + "/tests/player/elements/";
  std::vector<uint8_t> rgb;
  RunFrame("font \"trip.chr\"\ntext-height 12\ncolour 14\ntable \"JOURNAL.DBF\" [0 4 1 2 3] 1 9 30 40\n",
           [&] { rgb = host::RenderRgb(pc::M().Shared(), {}); });
  // Reviewed: four rows in yellow trip.chr, Cyrillic names with "Ё", the marks after their
  // leading blank, the dates as stored, the logical field T, T, F (blank) and Y, no column for
  // the memo field, the deleted third record shown like the others, the columns as wide as
  // "JOURNAL.DBF" and a gap.
  testsupport::ExpectReferencePicture(rgb, source + "class_list.png", "class_list.png");
}

}  // namespace
