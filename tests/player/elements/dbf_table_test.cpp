// The table reader: the text of each field type as stored, the records it reads and refuses, the
// results of tables it cannot open, and tables only read.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "player/elements/dbf_table.h"
#include "tests/player/elements/table_fixture.h"
#include "tests/player/player_fixture.h"

namespace {

using namespace player;
using table_test::PutTable;

// Writes small tables into the test's folder, opens them by name with DbfTable inside RunShow, and
// compares the field texts, the deletion mark and the result code. Open reports only through
// Result, so each test that reads records asserts kTableOpen first. ReadRecord then fills the one
// set of fields that Fields gives, and the next successful read replaces their contents. An ASSERT
// inside a body leaves only that body, so a loop over cases goes on with the next one.
class Tables : public player_test::PlayerTest {};

struct FieldCase {
  const char* what;
  char type;
  uint8_t length;
  uint8_t decimals;
  // What is written into the record; a std::string with an explicit length can carry a zero byte
  // inside it.
  std::string stored;
  // What GetText must give back, blanks included.
  std::string text;
};

TEST_F(Tables, EachFieldTypeGivesItsTextAsStored) {
  const FieldCase cases[] = {
      {"a character field filled to its length", 'C', 4, 0, "ABCD", "ABCD"},
      {"a character field ends at a zero byte", 'C', 6, 0, std::string("AB\0CD", 5), "AB"},
      {"a character field keeps its blanks", 'C', 4, 0, "A", "A   "},
      {"a numeric field keeps its leading blanks", 'N', 6, 2, "1.50", "  1.50"},
      {"a numeric field holds 20 characters", 'N', 24, 0, "123456789012345678901234", "12345678901234567890"},
      {"a date field as stored, no separators", 'D', 0, 0, "19950102", "19950102"},
      {"a date field longer than a date", 'D', 10, 0, "1995010299", "19950102"},
      {"a date field shorter than a date", 'D', 4, 0, "1995", "1995"},
      {"a logical field", 'L', 0, 0, "T", "T"},
      {"a blank logical field is false", 'L', 0, 0, " ", "F"},
      {"a logical field longer than a byte", 'L', 3, 0, "Y  ", "Y"},
      {"a memo field", 'M', 0, 0, "memo text", "MEMO"},
      {"a field of another type", 'X', 3, 0, "ABC", "ABC"},
  };
  for (const FieldCase& c : cases) {
    dbfwrite::Table t;
    // The tested field stands between two others so that a wrong width shows in AFTER. With the 24
    // byte numeric field, the deletion byte is at 0, BEFORE at 1, F at 3 and AFTER at 27; stepping
    // on by the 20 characters read would land at 23 and give "12" instead of "YZ".
    t.fields = {{"BEFORE", 'C', 2}, {"F", c.type, c.length, c.decimals}, {"AFTER", 'C', 2}};
    t.records = {{{"AB", c.stored, "YZ"}}};
    PutTable("T.DBF", t);
    EXPECT_EQ(RunShow([&] {
                DbfTable table;
                table.Open("T.DBF");
                ASSERT_EQ(table.Result(), kTableOpen) << c.what;
                ASSERT_TRUE(table.ReadRecord(1)) << c.what;
                EXPECT_EQ(table.Fields().FieldAt(1)->GetText(), c.text) << c.what;
                EXPECT_EQ(table.Fields().FieldAt(1)->TypeLetter(), c.type) << c.what;
                // Every field takes its descriptor's length, whatever its type reads.
                EXPECT_EQ(table.Fields().FieldAt(2)->GetText(), "YZ") << c.what;
              }),
              0);
  }
}

TEST_F(Tables, RecordsAreReadInsideTheCountAndDeletedOnesAreMarked) {
  PutTable("T.DBF", table_test::SmallTable());
  EXPECT_EQ(RunShow([] {
              DbfTable table;
              table.Open("T.DBF");
              ASSERT_EQ(table.Result(), kTableOpen);
              EXPECT_EQ(table.RecordCount(), 3);
              EXPECT_EQ(table.Fields().Count(), 5);
              // Fields are numbered from 0, so 5 is the first index past the end.
              EXPECT_EQ(table.Fields().FieldAt(5), nullptr);
              // Out of order, so that a record must be found by its number and not by following
              // the last one read. Record 3 comes last because the refused reads below expect its
              // name to be still there.
              for (const auto& [n, deleted, name] : std::vector<std::tuple<int32_t, bool, std::string>>{
                       {2, true, "B   "}, {1, false, "AB  "}, {3, false, "A"}}) {
                ASSERT_TRUE(table.ReadRecord(n));
                EXPECT_EQ(table.Fields().Deleted, deleted) << n;
                EXPECT_EQ(table.Fields().FieldAt(0)->GetText(), name) << n;
              }
              // Records are numbered from 1 and the count is 3, so 0 and 4 lie just outside.
              // Numbers below the first give the same result code as those past the last.
              for (const int32_t n : {0, -1, 4}) {
                EXPECT_FALSE(table.ReadRecord(n)) << n;
                EXPECT_EQ(table.Result(), kBeyondLastRecord) << n;
                EXPECT_EQ(table.Fields().FieldAt(0)->GetText(), "A") << "the fields keep the last record read";
              }
            }),
            0);
}

TEST_F(Tables, ATableWithoutFieldsReadsTheDeletionByteOfEachRecord) {
  dbfwrite::Table t;
  // Without fields a record is its deletion byte alone. The deleted one comes first, so the second
  // read must both step on by one byte and clear the mark.
  t.records = {{{}, true}, {{}, false}};
  PutTable("T.DBF", t);
  EXPECT_EQ(RunShow([] {
              DbfTable table;
              table.Open("T.DBF");
              ASSERT_EQ(table.Result(), kTableOpen);
              EXPECT_EQ(table.Fields().Count(), 0);
              ASSERT_TRUE(table.ReadRecord(1));
              EXPECT_TRUE(table.Fields().Deleted);
              ASSERT_TRUE(table.ReadRecord(2));
              EXPECT_FALSE(table.Fields().Deleted);
            }),
            0);
}

TEST_F(Tables, TablesThatCannotBeShownTellWhy) {
  // Written without its memo file, which is why T.DBF itself is refused below with kNoMemoFile.
  const std::string good = PutTable("T.DBF", table_test::SmallTable(), false);
  std::string otherVersion = good;
  // The first byte of a table is its version. V.DBF has no memo file either, so its kNotATable
  // also shows that the version is judged before the memo file is looked for.
  otherVersion[0] = 5;
  PutHostFile("V.DBF", otherVersion);
  std::string plain = good;  // a plain table asks for no memo file, whatever its fields
  plain[0] = char(kPlainTableVersion);
  PutHostFile("P.DBF", plain);
  struct Case {
    const char* name;
    int16_t result;
  };
  for (const Case& c : {Case{"MISSING.DBF", kTableNotOpened}, Case{"", kTableNotOpened}, Case{"T.DBF", kNoMemoFile},
                        Case{"V.DBF", kNotATable}, Case{"P.DBF", kTableOpen}}) {
    EXPECT_EQ(RunShow([&] {
                DbfTable table;
                table.Open(c.name);
                EXPECT_EQ(table.Result(), c.result) << c.name;
              }),
              0);
  }
}

TEST_F(Tables, AWriteProtectedTableIsReadAndNoFileIsWritten) {
  PutTable("T.DBF", table_test::SmallTable());
  // Both files are kept as bytes before the run, to compare with what it leaves.
  const std::string table = HostFile("T.DBF"), memo = HostFile("T.DBT");
  // Writing the same bytes again would pass the comparison of contents, but it would change this
  // time. The bare name relies on the test's folder being the current directory.
  const auto written = std::filesystem::last_write_time("T.DBF");
  // This replaces all permissions with the owner's read, so an open that also asks for writing is
  // refused to an ordinary user.
  std::filesystem::permissions("T.DBF", std::filesystem::perms::owner_read);
  std::filesystem::permissions("T.DBT", std::filesystem::perms::owner_read);
  EXPECT_EQ(RunShow([] {
              DbfTable table;
              table.Open("T.DBF");
              ASSERT_EQ(table.Result(), kTableOpen);
              EXPECT_TRUE(table.ReadRecord(3));
              // Closed before the files are compared, so that anything written on closing would be
              // seen too.
              table.Close();
            }),
            0);
  EXPECT_EQ(HostFile("T.DBF"), table);
  EXPECT_EQ(HostFile("T.DBT"), memo);
  EXPECT_EQ(std::filesystem::last_write_time("T.DBF"), written);
}

}  // namespace
