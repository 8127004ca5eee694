#pragma once
// Writes dBASE III tables for tests and the demo: version 3, or version 131 with its memo file
// when a field is of type M. Texts are CP866 bytes and are stored as they stand.
//
// The table: the 32-byte header (version, date of the last update, record count, header length
// 32 + 32 per field + 1, record length 1 + the field lengths), a 32-byte descriptor per field
// (name, type letter, length, decimals), the end mark 0Dh, the records (a blank or "*" for a
// deleted one, then the fields), and the end-of-file byte 1Ah. The memo file: block 0 holds
// the number of the next free block; each memo text starts a block of 512 bytes and ends with
// 1Ah 1Ah.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dbfwrite {

constexpr uint8_t kPlainTable = 3;
constexpr uint8_t kMemoTable = 131;
constexpr uint16_t kMemoBlockSize = 512;

struct Field {
  std::string name;  // up to 10 characters
  char type = 'C';   // C, N, D, L or M
  uint8_t length = 0;  // 0: the type's usual length (D 8, L 1, M 10); C and N need one
  uint8_t decimals = 0;
};

// One value a field, as text: C left-aligned and N right-aligned in blanks, D "YYYYMMDD", L
// one character; for M the memo text (empty: no memo). An empty value is all blanks.
struct Record {
  std::vector<std::string> values;
  bool deleted = false;
};

struct Date {
  int year = 1995, month = 1, day = 1;
};

struct Table {
  std::vector<Field> fields;
  std::vector<Record> records;
  Date updated;
};

struct Files {
  std::vector<uint8_t> table;
  std::vector<uint8_t> memo;  // empty for a table without M fields
};

// Throws std::invalid_argument for a field name longer than 10 characters, an unknown type, a
// C or N field without length, a record with another number of values than there are fields,
// a value longer than its field, or a date outside 1900..2155.
Files Encode(const Table& table);

// The memo file's name: the table's name with its last character replaced by "t", or by "T"
// when that character is not a lower-case letter.
std::string MemoName(std::string_view tableName);

}  // namespace dbfwrite
