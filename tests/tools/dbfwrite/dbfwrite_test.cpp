// dbfwrite: the bytes of a table and its memo file, the tables it refuses, the text form, and the
// tool's run.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tools/dbfwrite/dbf_writer.h"
#include "tools/dbfwrite/description.h"
#include "tools/frameasm/tokens.h"

namespace {

using dbfwrite::Encode;
using dbfwrite::Field;
using dbfwrite::Record;
using dbfwrite::Table;

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST(DbfWriter, ATableWithAMemoFieldAndItsMemoFile) {
  Table t;
  t.fields = {{"NAME", 'C', 5}, {"SUM", 'N', 6, 2}, {"DAY", 'D'}, {"OK", 'L'}, {"NOTE", 'M'}};
  // The first record fills every field type; the second is deleted and empty, to show the padding
  // and that an empty memo takes no block.
  t.records = {{{"Ab", "1.50", "19950102", "T", "memo"}}, {{"", "", "", "", ""}, true}};
  t.updated = {2001, 12, 31};
  const dbfwrite::Files f = Encode(t);
  const std::string table = Bytes(f.table);
  // The header is 32 bytes, 32 for each field and an end byte: 193. A record is the deletion mark
  // plus the field widths: 31. D, L and M fields are given no length above and get 8, 1 and 10.
  const size_t header = 32 + 5 * 32 + 1, record = 1 + 5 + 6 + 8 + 1 + 10;
  ASSERT_EQ(table.size(), header + 2 * record + 1);
  // The year is stored as years since 1900, so 2001 is 65h. The explicit length 8 keeps the zero
  // bytes, at which a plain literal would end.
  EXPECT_EQ(table.substr(0, 12), std::string("\x83\x65\x0C\x1F\x02\0\0\0", 8) + char(header) + char(header >> 8) +
                                     char(record) + '\0');
  const std::string sum = table.substr(32 + 32, 32);  // the second descriptor
  EXPECT_EQ(sum.substr(0, 4), std::string("SUM\0", 4));
  EXPECT_EQ(sum[11], 'N');
  EXPECT_EQ(sum[16], 6);
  EXPECT_EQ(sum[17], 2);
  EXPECT_EQ(table[header - 1], '\x0D');
  // Text is padded on the right and numbers on the left. The memo field holds the block number of
  // its text, here 1, not the text itself.
  EXPECT_EQ(table.substr(header, record), " Ab     1.5019950102T         1");
  EXPECT_EQ(table.substr(header + record, record), "*" + std::string(record - 1, ' '));
  EXPECT_EQ(table.back(), '\x1A');
  // Block 0 holds the next free block; the memo starts block 1 and ends with 1Ah 1Ah.
  const std::string memo = Bytes(f.memo);
  ASSERT_EQ(memo.size(), 2u * 512);  // two blocks of 512 bytes
  // Blocks 0 and 1 are in use, so the next free one is 2, stored low byte first.
  EXPECT_EQ(memo.substr(0, 4), std::string("\x02\0\0\0", 4));
  EXPECT_EQ(memo.substr(512, 7), "memo\x1A\x1A" + std::string(1, '\0'));
}

TEST(DbfWriter, APlainTableHasNoMemoFile) {
  Table t;
  t.fields = {{"A", 'C', 1}};
  const dbfwrite::Files f = Encode(t);
  EXPECT_EQ(f.table[0], 0x03);  // a table without memo fields
  EXPECT_TRUE(f.memo.empty());
}

TEST(DbfWriter, TablesItCannotWriteAreRefused) {
  const auto with = [](std::vector<Field> fields, std::vector<std::string> values) {
    Table t;
    t.fields = std::move(fields);
    t.records = {{std::move(values)}};
    return t;
  };
  Table badDate = with({}, {});
  badDate.updated = {1899, 1, 1};
  // In order: a name of 11 characters, an unknown type, C and N without a length, a record with
  // too few values, and a value wider than its field. The last has a year before 1900, which the
  // header's year byte cannot hold.
  for (const Table& t : {with({{"ELEVENCHARS", 'C', 1}}, {"A"}), with({{"A", 'Q'}}, {"A"}), with({{"A", 'C'}}, {"A"}),
                         with({{"A", 'N'}}, {"1"}), with({{"A", 'C', 1}}, {}), with({{"A", 'C', 1}}, {"AB"}), badDate})
    EXPECT_THROW(Encode(t), std::invalid_argument);
}

TEST(DbfWriter, MemoNames) {
  // The last letter of the extension changes in its own case, and an empty name stays empty.
  EXPECT_EQ(dbfwrite::MemoName("X.DBF"), "X.DBT");
  EXPECT_EQ(dbfwrite::MemoName("dir/x.dbf"), "dir/x.dbt");
  EXPECT_EQ(dbfwrite::MemoName(""), "");
}

TEST(Description, ItsLinesMakeTheTable) {
  const Table t = dbfwrite::ParseDescription(
      "# a class\n"
      "date 1996 3 4\n"
      "field NAME C 8\n"
      "field MARK N 4 1\n"
      "row \"Ёж\\x20\" 4.5   # the name in CP866\n"
      "deleted B 1\n");
  EXPECT_EQ(t.updated.year, 1996);
  EXPECT_EQ(t.updated.day, 4);
  ASSERT_EQ(t.fields.size(), 2u);
  EXPECT_EQ(t.fields[1].decimals, 1);
  ASSERT_EQ(t.records.size(), 2u);
  // Ё and ж become the CP866 bytes F0h and A6h, and the escape \x20 puts a space at the end of the
  // value. Numbers stay text until they are encoded.
  EXPECT_EQ(t.records[0].values, (std::vector<std::string>{"\xF0\xA6 ", "4.5"}));
  EXPECT_FALSE(t.records[0].deleted);
  EXPECT_TRUE(t.records[1].deleted);
}

TEST(Description, LinesItCannotReadNameTheirLine) {
  for (const char* text : {"date 1996 13 1", "date 1996 1", "field A X", "field A C 256", "field A", "table",
                           "row [1]", "field A C 1x"}) {
    try {
      dbfwrite::ParseDescription(std::string("# first\n") + text + "\n");
      // Reached just when nothing was thrown.
      ADD_FAILURE() << text;
    } catch (const frameasm::Error& e) {
      EXPECT_EQ(e.line, 2) << text;
    }
  }
}

TEST(DbfwriteTool, WritesTheTableAndItsMemoFile) {
  const testsupport::TempDir dir;
  testsupport::WriteFile(dir / "t.txt", "field NAME C 4\nfield NOTE M\nrow AB \"memo\"\n");
  EXPECT_EQ(testsupport::RunTool("dbfwrite", {dir / "t.txt", dir / "T.DBF"}, dir.path()).exitCode, 0);
  Table t;
  t.fields = {{"NAME", 'C', 4}, {"NOTE", 'M'}};
  t.records = {{{"AB", "memo"}}};
  // The byte layout is checked above, so here it is enough that the tool writes what Encode gives
  // for the same table.
  const dbfwrite::Files expected = Encode(t);
  EXPECT_EQ(testsupport::ReadFile(dir / "T.DBF"), Bytes(expected.table));
  EXPECT_EQ(testsupport::ReadFile(dir / "T.DBT"), Bytes(expected.memo));

  testsupport::WriteFile(dir / "bad.txt", "field NAME Q\n");
  const testsupport::ProgramResult bad = testsupport::RunTool("dbfwrite", {dir / "bad.txt", dir / "B.DBF"}, dir.path());
  // A description that cannot be read gives exit code 1, a message naming the file and no table; a
  // call without arguments gives 2.
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("bad.txt"), std::string::npos) << bad.err;
  EXPECT_FALSE(testsupport::FileExists(dir / "B.DBF"));
  EXPECT_EQ(testsupport::RunTool("dbfwrite", {}, dir.path()).exitCode, 2);
}

}  // namespace
