/*
 * Checks the sheet's record byte by byte, the loading of good and bad records, and the heap its
 * texts and points take. Expected records come from the frame assembler through Met, whose output
 * is itself compared with hand-written bytes for the default sheet. Records are stored and loaded
 * both in files of their own and in the middle of larger ones, so the stream's position counts as
 * much as the content. A load either replaces the whole sheet or, when refused, leaves sheet,
 * position, heap and error state as they were. The tests run inside Run, where the program's heap
 * can be measured before and after.
 */
#include "plotter/sheet/plotter_data.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "plotter/formulas/formula_compiler.h"
#include "plotter/formulas/formula_evaluator.h"
#include "tests/support/process.h"
#include "tests/support/program_fixture.h"
#include "tests/support/sheet_test_support.h"

namespace {

using namespace sheet_test;
using toolkit::BufferedFile;
using SheetTest = rtl_test::ProgramTest;

// A start other than 0 shows whether a refused load goes back to where the record began or merely
// to the start of the file.
constexpr int32_t kOffset = 17;
const std::string kPrefix(kOffset, '\x55');

// The bytes the sheet stores into a new file.
std::string StoredBytes(const PlotterData& sheet) {
  BufferedFile f;
  f.Assign("STORED.BIN");
  f.Rewrite(1024);
  sheet.Store(f);
  // The file is closed before the host reads it, so that bytes still in the buffer are written
  // out.
  f.Close();
  EXPECT_EQ(rtl::IOResult(), 0);
  std::string bytes = testsupport::ReadFile("STORED.BIN");
  std::filesystem::remove("STORED.BIN");
  return bytes;
}

// A failed assertion here ends this helper only; the calling test runs on.
void OpenAt(BufferedFile& f, std::string_view name, uint16_t bufferSize, int32_t position) {
  f.Assign(name);
  f.Reset(bufferSize);
  ASSERT_EQ(rtl::IOResult(), 0);
  f.Seek(position);
}

// The content of a sheet, without the places of its heap strings: an empty text read from a
// record is a 1-byte string where the stored sheet may have had none.
SheetState ContentOf(const PlotterData& sheet) {
  SheetState s = StateOf(sheet);
  s.slots = {};
  return s;
}

// The heap taken whole but for one free block of `leave` bytes, and given back at the end.
class HeapTaken {
 public:
  explicit HeapTaken(uint32_t leave) {
    // The block to be left free is taken first and given back last. In between the loop takes all
    // the rest, in pieces no larger than one heap block may be, until MaxAvail is 0.
    const pc::FarPtr kept = rtl::GetMem(leave);
    while (const uint32_t n = std::min(rtl::MaxAvail(), rtl::kLargestHeapBlock))
      blocks_.emplace_back(rtl::GetMem(n), n);
    rtl::FreeMem(kept, leave);
  }
  ~HeapTaken() {
    // FreeMem needs the size each block was taken with, so the sizes are kept beside the pointers.
    for (const auto& [block, size] : blocks_) rtl::FreeMem(block, size);
  }

 private:
  std::vector<std::pair<pc::FarPtr, uint32_t>> blocks_;
};

// The length byte and 8 letters make 9 bytes, the two counts and two axis words 8, and the two
// limits 12: 29 in all. The length is passed because the text contains zero bytes. In a Real48 the
// first byte is the exponent plus 129: 0x8A gives 2^9 = 512, and the fraction bytes 0x40 0x1A make
// it 512 * 1.205078125 = 617.
const std::string kDefaultRecord("\x08VezezeID\0\0\0\0\0\0\0\0\x8A\0\0\0\x40\x1A\x89\0\0\0\x80\x09", 29);

// ---- the sheet and its record

TEST_F(SheetTest, InitGivesTheDefaultsAndTheirTwentyNineBytes) {
  Run([] {
    const PlotterData sheet;
    EXPECT_EQ(sheet.FormulaSlots, (std::array<pc::FarPtr, 20>{}));
    EXPECT_EQ(sheet.FormulaCount, 0);
    EXPECT_EQ(sheet.PointCount, 0);
    EXPECT_EQ(sheet.AxisOriginX, 0);
    EXPECT_EQ(sheet.AxisOriginY, 0);
    EXPECT_EQ(rtl::ToDouble(sheet.MaxX), 617.0);
    EXPECT_EQ(rtl::ToDouble(sheet.MaxY), 275.0);
    for (const rtl::Real48& value : sheet.Points()) EXPECT_EQ(value, rtl::Real48{});
    EXPECT_EQ(StoredBytes(sheet), kDefaultRecord);
    // The assembler must agree with the literal, as later tests take their expected records from
    // it.
    EXPECT_EQ(Met("sheet\nend\n"), kDefaultRecord);
  });
}

TEST_F(SheetTest, RecordHoldsTheTextsThenEachPointsXAndY) {
  Run([] {
    PlotterData sheet;
    sheet.SetFormulaText(1, "X1*X2");
    sheet.SetFormulaText(2, "sin(Y1)");
    sheet.FormulaCount = 2;
    sheet.PointX(1) = rtl::ToReal48(1.5);
    sheet.PointY(1) = rtl::ToReal48(-3);
    sheet.PointCount = 1;
    // Two different bytes show the order in the file: 0x0102 is stored as 02 01, and -2 as FE FF.
    sheet.AxisOriginX = 0x0102;
    sheet.AxisOriginY = -2;
    sheet.MaxX = rtl::ToReal48(10);
    sheet.MaxY = rtl::ToReal48(5);
    // The head, 17 bytes, then the limits, 12, the texts with their length bytes, 6 + 8, and one
    // point, 12: 55 in all. The sign is the top bit of a real's last byte: -3 is 2 * 1.5, with
    // exponent byte 0x82 and last byte 0x40 + 0x80 = 0xC0.
    const std::string expected = std::string("\x08VezezeID\x02\0\x01\0\x02\x01\xFE\xFF", 17) +
                                 std::string("\x84\0\0\0\0\x20\x83\0\0\0\0\x20", 12) + "\x05X1*X2\x07sin(Y1)" +
                                 std::string("\x81\0\0\0\0\x40\x82\0\0\0\0\xC0", 12);
    ASSERT_EQ(expected.size(), 55u);
    EXPECT_EQ(StoredBytes(sheet), expected);
  });
}

TEST_F(SheetTest, SlotWithoutTextIsStoredAsAnEmptyText) {
  Run([] {
    PlotterData sheet;
    FillSample(sheet);
    // Guards the test's premise: the sample must have a slot without text among those it counts.
    ASSERT_EQ(sheet.FormulaSlots[2], 0u);
    EXPECT_EQ(StoredBytes(sheet), Met(kSampleSheet));
  });
}

TEST_F(SheetTest, PointTableIsTheFormulasVariableArray) {
  Run([] {
    PlotterData sheet;
    sheet.PointX(1) = rtl::ToReal48(3);
    sheet.PointY(2) = rtl::ToReal48(0.5);
    sheet.PointX(100) = rtl::ToReal48(7);
    plotter::FormulaNode* tree = nullptr;
    plotter::CompileFormula("X1+Y2*X100", tree);
    ASSERT_NE(tree, nullptr);
    // Holds only if the formulas number the variables as the sheet lays them out, and if the
    // product goes first: 3 + 0.5 * 7 = 6.5.
    EXPECT_EQ(rtl::ToDouble(plotter::EvaluateFormula(tree, sheet.Variables())), 6.5);
    plotter::FreeFormula(tree);
  });
}

// ---- reading records

TEST_F(SheetTest, RecordRoundTripsInsideALargerFileWhateverTheBuffer) {
  Run([] {
    // A buffer of 5 bytes is shorter than one 6-byte real, so values have to be put together from
    // several fills.
    for (const uint16_t bufferSize : {0, 5, 1024}) {
      SCOPED_TRACE(bufferSize);
      PutHostFile("BIG.DAT", std::string(300, 'A'));
      PlotterData stored;
      FillSample(stored);
      const std::string record = Met(kSampleSheet);
      const int32_t at = 123, end = at + int32_t(record.size());
      {
        BufferedFile f;
        OpenAt(f, "BIG.DAT", bufferSize, at);
        stored.Store(f);
        EXPECT_EQ(f.Pos(), end);
        f.Close();
      }
      // The record overwrites its own length and nothing else: the 'A's before and after it stay,
      // and the file is not cut at its end.
      EXPECT_EQ(HostFile("BIG.DAT"), std::string(at, 'A') + record + std::string(300 - size_t(end), 'A'));

      BufferedFile f;
      OpenAt(f, "BIG.DAT", bufferSize, at);
      PlotterData loaded;
      EXPECT_TRUE(loaded.Load(f));
      EXPECT_EQ(f.Pos(), end);
      EXPECT_FALSE(f.ShortRead);
      f.Close();
      EXPECT_EQ(rtl::IOResult(), 0);
      EXPECT_EQ(ContentOf(loaded), ContentOf(stored));
      EXPECT_NE(loaded.FormulaSlots[2], 0u);  // an empty text read is a 1-byte string
      // Storing the loaded sheet gives the same bytes, although its third slot now holds an empty
      // text instead of none.
      EXPECT_EQ(StoredBytes(loaded), record);
    }
  });
}

TEST_F(SheetTest, SheetEmbeddedInAFrameIsReadUpToTheNextRecord) {
  const std::string sheetLines = R"sheet(
  axes 100 50
  max 10 5
  formula "Y1=SIN(X1)"
  point 1.5 2
end
)sheet";
  const std::string frame = Bytes(frameasm::Assemble("plotter 1.0 500 20 12" + sheetLines + "colour 4\n"));
  const std::string record = Met("sheet" + sheetLines);
  const size_t at = frame.find(record);
  ASSERT_NE(at, std::string::npos);
  const size_t end = at + record.size();
  // What follows the record must be exactly the next command. The record carries no total length,
  // so the load finds its end from the counts and the text lengths.
  ASSERT_EQ(frame.substr(end), Bytes(frameasm::Assemble("no-header\ncolour 4\n")));
  PutHostFile("FRAME.FRM", frame);
  Run([&] {
    BufferedFile f;
    OpenAt(f, "FRAME.FRM", 1024, int32_t(at));
    PlotterData sheet;
    EXPECT_TRUE(sheet.Load(f));
    EXPECT_EQ(f.Pos(), int32_t(end));
    f.Close();
    EXPECT_EQ(StoredBytes(sheet), record);
  });
}

TEST_F(SheetTest, LoadReplacesAllTwentySlotsAndAllPoints) {
  PutHostFile("ONE.MET", Met("sheet\n formula \"X1\"\n point 1 2\nend\n"));
  Run([] {
    PlotterData sheet;
    // Taken after the sheet is made, so its point table is already counted and later differences
    // come from the texts.
    const uint32_t emptySheet = rtl::MemAvail();
    for (int slot = 1; slot <= 20; ++slot) sheet.SetFormulaText(slot, "Y" + std::to_string(slot));
    sheet.FormulaCount = 5;  // slots after the count keep their texts, as the formula page leaves them
    // Nonzero everywhere, so any point the load fails to clear shows up below.
    for (rtl::Real48& value : sheet.Points()) value = rtl::ToReal48(7);
    sheet.PointCount = 100;

    BufferedFile f;
    OpenAt(f, "ONE.MET", 1024, 0);
    ASSERT_TRUE(sheet.Load(f));
    EXPECT_EQ(sheet.FormulaCount, 1);
    EXPECT_EQ(sheet.FormulaText(1), "X1");
    for (int slot = 2; slot <= 20; ++slot) EXPECT_EQ(sheet.FormulaSlots[size_t(slot - 1)], 0u) << slot;
    EXPECT_EQ(sheet.PointCount, 1);
    EXPECT_EQ(rtl::ToDouble(sheet.PointX(1)), 1);
    EXPECT_EQ(rtl::ToDouble(sheet.PointY(1)), 2);
    for (int i = 2; i <= 100; ++i) {
      EXPECT_EQ(sheet.PointX(i), rtl::Real48{}) << i;
      EXPECT_EQ(sheet.PointY(i), rtl::Real48{}) << i;
    }
    // Only the new text's block stays: 3 bytes, in one heap granule.
    f.Close();
    // All twenty earlier texts must have been freed, those after the count included.
    EXPECT_EQ(rtl::MemAvail(), emptySheet - rtl::kHeapGranule);
  });
}

// ---- refused records

struct Refused {
  const char* what;
  // Kept as a string with its own length, since records contain zero bytes.
  std::string bytes;  // at kOffset, up to the end of the stream
};

std::string Repeated(int n, std::string_view line) {
  std::string lines;
  for (int i = 0; i < n; ++i) lines += line;
  return lines;
}
std::string Formulas(int n) { return Repeated(n, " formula \"X1\"\n"); }
std::string Points(int n) { return Repeated(n, " point 1 2\n"); }

// The limits are 20 formulas and 100 points. The records with 21 and 101 carry all the texts and
// points they announce, so they must be refused for the count and not for running short. In the
// cases that run past the end it is the other way round: the counts are allowed but the data stops
// early, as with a text whose length byte says 40 and which has 2 characters.
std::vector<Refused> RefusedRecords() {
  return {
      {"an empty stream", ""},
      {"a frame command", Bytes(frameasm::Assemble("no-header\ncolour 4\n"))},
      {"an identifier in another case", Met("sheet\n id \"vezezeID\"\nend\n")},
      {"a longer identifier", Met("sheet\n id \"VezezeIDs\"\nend\n")},
      {"an identifier longer than the stream", "\xC8VezezeID"},
      {"21 formulas", Met("sheet\n formula-count 21\n" + Formulas(21) + "end\n")},
      {"-1 formulas", Met("sheet\n formula-count -1\nend\n")},
      {"101 points", Met("sheet\n point-count 101\n" + Points(101) + "end\n")},
      {"-1 points", Met("sheet\n point-count -1\nend\n")},
      {"huge counts", Met("sheet\n formula-count 32767\n point-count 32767\n" + Formulas(2) + "end\n")},
      {"MaxX 0", Met("sheet\n max 0 275\n formula \"X1\"\nend\n")},
      {"MaxY 0", Met("sheet\n max 617 0\n point 1 2\nend\n")},
      {"a formula beyond the end", Met("sheet\n formula-count 2\n formula \"X1\"\nend\n")},
      {"a point beyond the end", Met("sheet\n point-count 3\n" + Points(2) + "end\n")},
      {"a text running past the end", Met("sheet\n formula 40:\"X1\"\nend\n")},
  };
}

// Loads what stands at kOffset of a stream of these bytes into a sample sheet: the sheet, the
// stream's position, the heap, the I/O result and the short-read flag must all be as before.
void ExpectRefused(const std::string& bytes, uint16_t bufferSize) {
  testsupport::WriteFile("REFUSED.DAT", kPrefix + bytes);
  PlotterData sheet;
  FillSample(sheet);
  // Includes the slots' addresses, so freeing the texts and making them again would be noticed.
  const SheetState before = StateOf(sheet);
  BufferedFile f;
  OpenAt(f, "REFUSED.DAT", bufferSize, kOffset);
  // Measured with the sheet filled and the file open, so that the load alone can change it.
  const uint32_t free = rtl::MemAvail();
  EXPECT_FALSE(sheet.Load(f));
  EXPECT_EQ(StateOf(sheet), before);
  EXPECT_EQ(f.Pos(), kOffset);
  EXPECT_EQ(rtl::MemAvail(), free);
  EXPECT_EQ(rtl::IOResult(), 0);
  EXPECT_FALSE(f.ShortRead);
  f.Close();
}

TEST_F(SheetTest, RefusedRecordsLeaveSheetAndPositionAsTheyWere) {
  Run([] {
    for (const Refused& c : RefusedRecords()) {
      for (const uint16_t bufferSize : {0, 1024}) {
        SCOPED_TRACE(std::string(c.what) + ", buffer " + std::to_string(bufferSize));
        ExpectRefused(c.bytes, bufferSize);
      }
    }
  });
}

TEST_F(SheetTest, RecordCutShortAtAnyByteIsRefused) {
  Run([] {
    const std::string record = Met(kSampleSheet);
    // Stops one byte short of the whole record, which would load; 0 kept bytes is the empty
    // stream.
    for (size_t kept = 0; kept < record.size(); ++kept) {
      SCOPED_TRACE(kept);
      ExpectRefused(record.substr(0, kept), 1024);
    }
  });
}

TEST_F(SheetTest, ShortReadOfTheCallerStaysSet) {
  PutHostFile("TEN.DAT", std::string(10, 'x'));
  Run([] {
    BufferedFile f;
    OpenAt(f, "TEN.DAT", 1024, 8);
    char four[4];
    // From position 8 of 10 bytes a read of 4 finds 2, which sets the flag. The load may clear a
    // short read of its own, but not one the caller has yet to see.
    f.Read(four, 4);
    ASSERT_TRUE(f.ShortRead);
    PlotterData sheet;
    EXPECT_FALSE(sheet.Load(f));
    EXPECT_TRUE(f.ShortRead);
    EXPECT_EQ(f.Pos(), 8);
    f.Close();
  });
}

// ---- the heap

TEST_F(SheetTest, TextTheHeapCannotHoldLeavesItsSlotWithoutOne) {
  PutHostFile("TWO.MET", Met("sheet\n formula \"" + std::string(100, 'X') + "\"\n formula \"ab\"\nend\n"));
  Run([] {
    PlotterData sheet;
    // Sheet and both files are set up before the heap is taken, so that the shortage meets the
    // load's texts alone.
    BufferedFile in, out;
    OpenAt(in, "TWO.MET", 1024, 0);
    out.Assign("OUT.MET");
    out.Rewrite(1024);
    {
      // One granule is left: too little for the first text's 101 bytes, enough for the 3 of "ab".
      // The load must go on after the text it cannot hold and still succeed.
      const HeapTaken taken(rtl::kHeapGranule);
      EXPECT_TRUE(sheet.Load(in));
    }
    EXPECT_EQ(sheet.FormulaCount, 2);
    EXPECT_EQ(sheet.FormulaSlots[0], 0u);
    EXPECT_EQ(sheet.FormulaText(2), "ab");
    sheet.Store(out);
    in.Close();
    out.Close();
    // The count stays 2 and the lost text is stored as an empty one, so "ab" keeps its place as
    // the second formula.
    EXPECT_EQ(HostFile("OUT.MET"), Met("sheet\n formula \"\"\n formula \"ab\"\nend\n"));
  });
}

TEST_F(SheetTest, DoneGivesBackEveryByteOfEverySlot) {
  PutHostFile("SAMPLE.MET", Met(kSampleSheet));
  Run([] {
    // Both are compared: equal totals alone would not show a free space broken into pieces.
    const uint32_t maxAvail = rtl::MaxAvail(), memAvail = rtl::MemAvail();
    {
      PlotterData sheet;
      EXPECT_EQ(rtl::MemAvail(), memAvail - plotter::kPointTableBytes);
      // Lengths from 12 to 240, so a block freed with the wrong size would change the totals.
      for (int slot = 1; slot <= 20; ++slot) sheet.SetFormulaText(slot, std::string(size_t(slot * 12), 'X'));
      sheet.FormulaCount = 2;  // texts after the count are the sheet's too
    }
    EXPECT_EQ(rtl::MaxAvail(), maxAvail);
    EXPECT_EQ(rtl::MemAvail(), memAvail);
    {
      BufferedFile f;
      OpenAt(f, "SAMPLE.MET", 1024, 0);
      auto sheet = std::make_unique<PlotterData>();
      EXPECT_TRUE(sheet->Load(f));
      f.Close();
      // Destroys the sheet before the heap is measured, this time with texts that came from a
      // load.
      sheet.reset();
    }
    EXPECT_EQ(rtl::MaxAvail(), maxAvail);
    EXPECT_EQ(rtl::MemAvail(), memAvail);
  });
}

}  // namespace
