#pragma once
// dBASE III tables for the tests, written with dbfwrite's encoder into the test's folder, and a
// small table whose texts the tiny font draws (it has the letters A, B and I and the blank).

#include <cstdint>
#include <fstream>
#include <string>

#include "tools/dbfwrite/dbf_writer.h"

namespace table_test {

// Writes the table under its host name, and its memo file beside it when it has memo fields;
// the table's bytes.
inline std::string PutTable(const std::string& name, const dbfwrite::Table& table, bool withMemo = true) {
  const dbfwrite::Files files = dbfwrite::Encode(table);
  const std::string bytes(files.table.begin(), files.table.end());
  std::ofstream(name, std::ios::binary) << bytes;
  if (withMemo && !files.memo.empty())
    std::ofstream(dbfwrite::MemoName(name), std::ios::binary) << std::string(files.memo.begin(), files.memo.end());
  return bytes;
}

// Fields 0 NAME (C 4), 1 NUM (N 4), 2 OK (L), 3 DAY (D), 4 NOTE (M); the second record is deleted
// and the third's name ends at a zero byte.
inline dbfwrite::Table SmallTable() {
  dbfwrite::Table t;
  t.fields = {{"NAME", 'C', 4}, {"NUM", 'N', 4}, {"OK", 'L'}, {"DAY", 'D'}, {"NOTE", 'M'}};
  t.records = {{{"AB", "I", "T", "19950102", "a memo"}},
               {{"B", "AB", " ", "20011231", ""}, true},
               {{std::string("A\0B", 3), "BI", "F", "19990101", "another"}}};
  return t;
}

// The record's layout in SmallTable's file: header 32 + 5 descriptors of 32 + the end mark.
constexpr size_t kSmallHeaderLength = 32 + 5 * 32 + 1;
constexpr size_t kSmallRecordLength = 1 + 4 + 4 + 1 + 8 + 10;

}  // namespace table_test
