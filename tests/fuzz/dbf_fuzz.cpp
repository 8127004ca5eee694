// A dBASE III table and its memo file through the table reader, as a frame's table rows read
// them: every record read into its field objects and the rows drawn in the frame's font.
//
// The input is the table, then (after the part separator) the memo file; without a separator
// there is no memo file. Besides the machine's invariants (fuzz_machine.h): a table that opens
// reads each of its records or stops at the first the file does not hold whole, no record beyond
// its count is read, and every field holds no more than its type keeps.

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <string>

#include "player/drawing/drawing_state.h"
#include "player/elements/dbf_table.h"
#include "player/elements/table_rows.h"
#include "tests/fuzz/fuzz_machine.h"
#include "tests/fuzz/show_start.h"
#include "toolkit/services/files/path_names.h"

namespace {

using namespace player;

constexpr char kTableName[] = "K.DBF", kMemoName[] = "K.DBt";
constexpr int32_t kMostRecordsRead = 400;

// The frame's text style: its font and scale, in which the rows are drawn.
void Start() {
  fuzz::StartInput();
  SetShowTextStyle();
}

void PutTable(fuzz::Input input) {
  const auto parts = fuzz::SplitParts(input, 2);
  fuzz::Folder::Put(kTableName, *parts[0]);
  if (parts[1]) fuzz::Folder::Put(kMemoName, *parts[1]);
}

size_t Capacity(const DbfField& field) {
  switch (field.TypeLetter()) {
    case 'C': return field.Length();
    case 'N': return std::min<size_t>(field.Length(), 20);
    case 'D': return std::min<size_t>(field.Length(), 8);
    case 'L': return 1;
    case 'M': return 4;
    default: return field.Length();
  }
}

void ReadEveryRecord() {
  DbfTable table;
  table.Open(kTableName);
  if (table.Result() != kTableOpen) return;
  fuzz::Check(!table.ReadRecord(0), "record 0 was read");
  const int32_t count = table.RecordCount();
  if (count < INT32_MAX)
    fuzz::Check(!table.ReadRecord(count + 1) && table.Result() == kBeyondLastRecord, "a record beyond the count was read");
  for (int32_t n = 1; n <= std::min(count, kMostRecordsRead); ++n) {
    if (!table.ReadRecord(n)) break;
    for (int k = 0; k < table.Fields().Count(); ++k) {
      const DbfField& field = *table.Fields().FieldAt(k);
      const std::string text = field.GetText();
      fuzz::Check(text.size() <= Capacity(field), "a field holds more than its type keeps");
      if (field.TypeLetter() == 'L') fuzz::Check(text.size() == 1, "a logical field is not one letter");
    }
  }
}

void ReadAndDraw(fuzz::Input) {
  ReadEveryRecord();
  std::array<uint8_t, 16> fields;
  std::iota(fields.begin(), fields.end(), uint8_t(0));
  DrawTableRows(toolkit::FullPathName(kTableName), fields, 1, kMostRecordsRead, 10, 10);
}

}  // namespace

int main(int argc, char** argv) {
  return fuzz::ResidentMain(argc, argv,
                            {.setup = fuzz::StartShow,
                             .start = Start,
                             .put = PutTable,
                             .run = ReadAndDraw,
                             .finish = fuzz::FinishInput});
}
