/*
 * Runs small programs through the fixture's Run and checks the file operations from inside the
 * body, then the files left in the host folder once Run has returned. A failed operation stores a
 * pending result that IOResult hands out once and clears; while an rtl::IoChecking object is in
 * scope the failure ends the program with that code instead. Positions, sizes and transfer counts
 * are in records, whose size comes from the element type for typed files and from Reset or Rewrite
 * for untyped ones.
 */
#include "platform/rtl/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/pstring.h"
#include "platform/rtl/text_file.h"
#include "tests/support/program_fixture.h"

namespace {

using rtl_test::ProgramTest;

struct Record {
  rtl::PString<64> name;
  int16_t number;
};

using PendingResult = ProgramTest;

// Run still returns 0 here: without IoChecking in scope a failure is just recorded and the body
// goes on.
TEST_F(PendingResult, SetByAFailureLeftByASuccessClearedByReading) {
  EXPECT_EQ(Run([] {
              rtl::File f;
              rtl::Assign(f, "MISSING.DAT");
              rtl::Reset(f);
              EXPECT_EQ(f.mode, 0xD7B0);  // closed
              rtl::File g;
              rtl::Assign(g, "NEW.DAT");
              rtl::Rewrite(g);  // a success leaves the pending result
              EXPECT_EQ(rtl::IOResult(), 2);
              EXPECT_EQ(rtl::IOResult(), 0);
              rtl::Reset(f);
              rtl::Close(f);  // a later failure overwrites it
              EXPECT_EQ(rtl::IOResult(), 103);  // file not open
              rtl::Close(g);
              EXPECT_EQ(rtl::IOResult(), 0);
            }),
            0);
}

TEST_F(PendingResult, RunTimeCodesOfFilesInTheWrongState) {
  Run([] {
    rtl::File never;
    rtl::Reset(never);
    EXPECT_EQ(rtl::IOResult(), 102);  // file not assigned
    rtl::Erase(never);
    EXPECT_EQ(rtl::IOResult(), 102);  // file not assigned
    rtl::File closed;
    rtl::Assign(closed, "X.DAT");
    uint8_t byte = 0;
    // Starts at 7 so that the 0 expected below proves the failed BlockRead wrote the count.
    uint16_t got = 7;
    rtl::BlockRead(closed, &byte, 1, &got);
    EXPECT_EQ(rtl::IOResult(), 103);  // file not open
    EXPECT_EQ(got, 0);
    rtl::Seek(closed, 0);
    EXPECT_EQ(rtl::IOResult(), 103);  // file not open
    // On a file that is not open Eof answers true, so a read loop would stop, and it also sets the
    // pending result.
    EXPECT_TRUE(rtl::Eof(closed));
    EXPECT_EQ(rtl::IOResult(), 103);  // file not open
  });
}

TEST_F(PendingResult, CheckedFailureStopsWithItsRunTimeError) {
  std::string order;
  testing::internal::CaptureStderr();
  const int code = Run([&] {
    rtl::File f;
    rtl::Assign(f, "MISSING.DAT");
    {
      // Checking lasts as long as this object. The failing Reset leaves the body at once, so the
      // append after the braces is skipped and the code 2 becomes the program's exit code.
      rtl::IoChecking checked;
      rtl::Reset(f);
    }
    order += "not reached";
  });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_EQ(order, "");
  EXPECT_NE(err.find("run-time error 2\n"), std::string::npos) << err;
}

using TypedFiles = ProgramTest;

TEST_F(TypedFiles, RecordsRoundTripWithPositionsAndEnd) {
  Run([] {
    rtl::TypedFile<Record> f;
    rtl::Assign(f, "FILM.GLB");
    rtl::Rewrite(f);
    for (int16_t i = 0; i < 3; ++i) rtl::Write(f, Record{rtl::PString<64>("frame" + std::to_string(i)), i});
    rtl::Close(f);
    ASSERT_EQ(rtl::IOResult(), 0);

    rtl::Reset(f);
    EXPECT_EQ(f.recSize, sizeof(Record));
    EXPECT_EQ(rtl::FileSize(f), 3);
    // Positions count records from 0: Seek to 1 and one Read give position 2, with record 2 still
    // ahead, so Eof is false until that one is read too.
    rtl::Seek(f, 1);
    Record r{};
    rtl::Read(f, r);
    EXPECT_EQ(r.name, "frame1");
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(rtl::FilePos(f), 2);
    EXPECT_FALSE(rtl::Eof(f));
    rtl::Read(f, r);
    EXPECT_TRUE(rtl::Eof(f));
    EXPECT_EQ(rtl::IOResult(), 0);
    rtl::Read(f, r);  // past the end
    EXPECT_EQ(rtl::IOResult(), 100);  // read past the end
    rtl::Close(f);
  });
  EXPECT_EQ(std::filesystem::file_size(Folder() / "FILM.GLB"), 3 * sizeof(Record));
}

TEST_F(TypedFiles, ShortLastRecordUnderCheckingStopsTheProgram) {
  // 200 bytes are one record of 165 and 35 bytes over. After the first read Eof is still false, so
  // the loop tries again; that read gets no whole record and, having no count argument, fails with
  // 100 before records is raised to 2.
  PutHostFile("QUZ1.V", std::string(200, 'x'));  // one record of 165 bytes and a short one
  int records = 0;
  testing::internal::CaptureStderr();
  const int code = Run([&] {
    rtl::File f;
    rtl::Assign(f, "QUZ1.V");
    rtl::Reset(f, 165);
    rtl::IoChecking checked;
    uint8_t record[165];
    while (!rtl::Eof(f)) {
      rtl::BlockRead(f, record, 1);
      ++records;
    }
  });
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 100);  // read past the end
  EXPECT_EQ(records, 1);
}

using UntypedFiles = ProgramTest;

TEST_F(UntypedFiles, BlockTransfersCountWholeRecords) {
  Run([] {
    rtl::File f;
    rtl::Assign(f, "DATA.BIN");
    rtl::Rewrite(f, 10);
    std::string bytes(50, 0);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i);
    uint16_t written = 0;
    rtl::BlockWrite(f, bytes.data(), 5, &written);
    EXPECT_EQ(written, 5);
    // The record size changes from 10 to 4 while the data stays: the 5 records written are 50
    // bytes, read back as 12 records of 4 with 2 bytes over.
    rtl::Reset(f, 4);  // reopens
    char in[80] = {};
    uint16_t got = 0;
    rtl::BlockRead(f, in, 20, &got);
    EXPECT_EQ(got, 12);  // 50 bytes hold 12 whole records
    // The 2 bytes of the incomplete record reach the buffer as well, though the count leaves them
    // out; a buffer must have room for all the records asked for.
    EXPECT_EQ(std::string(in, 50), bytes);
    EXPECT_EQ(rtl::IOResult(), 0);
    // Record 12 starts at byte 48, where 2 of the 4 bytes needed are left.
    rtl::Seek(f, 12);
    rtl::BlockRead(f, in, 1);  // no count: a short read is error 100
    EXPECT_EQ(rtl::IOResult(), 100);  // read past the end
    rtl::Seek(f, 5);
    // Cuts the file at the current position, 5 records of 4 bytes, hence the 20 bytes checked on
    // the host afterwards.
    rtl::Truncate(f);
    EXPECT_EQ(rtl::FileSize(f), 5);
    rtl::Close(f);
  });
  EXPECT_EQ(std::filesystem::file_size(Folder() / "DATA.BIN"), 20u);
}

TEST_F(UntypedFiles, LargeTransfersThroughHeapAndCppBuffers) {
  Run([] {
    constexpr uint16_t kBytes = 40000;  // more than the transfer area holds
    const pc::FarPtr block = rtl::GetMem(kBytes);
    uint8_t* heap = rtl::HeapBytes(block, kBytes);
    // Multiplying by 7 gives a pattern that repeats after 256 bytes, so a piece moved by a smaller
    // distance would not compare equal.
    for (uint32_t i = 0; i < kBytes; ++i) heap[i] = uint8_t(i * 7);
    rtl::File f;
    rtl::Assign(f, "BIG.BIN");
    rtl::Rewrite(f, 1);
    // Writes from a far pointer into the heap but reads back into an ordinary C++ vector, so both
    // kinds of buffer are covered.
    rtl::BlockWrite(f, block, kBytes);
    rtl::Reset(f, 1);
    std::vector<uint8_t> back(kBytes);
    uint16_t got = 0;
    rtl::BlockRead(f, back.data(), kBytes, &got);
    EXPECT_EQ(got, kBytes);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), heap));
    rtl::Close(f);
    EXPECT_EQ(rtl::IOResult(), 0);
  });
}

TEST_F(UntypedFiles, FileModeZeroOpensReadOnly) {
  PutHostFile("ONLY.DAT", "abc");
  Run([] {
    // Set before Reset, which opens the file by it: the open succeeds and the write is what gets
    // refused.
    rtl::FileMode = 0;
    rtl::File f;
    rtl::Assign(f, "ONLY.DAT");
    rtl::Reset(f, 1);
    ASSERT_EQ(rtl::IOResult(), 0);
    rtl::BlockWrite(f, "x", 1);
    EXPECT_EQ(rtl::IOResult(), 5);  // access denied
    rtl::Close(f);
  });
  EXPECT_EQ(HostFile("ONLY.DAT"), "abc");
}

TEST_F(UntypedFiles, EraseAndRename) {
  PutHostFile("OLD.TXT", "data");
  PutHostFile("GONE.TXT", "data");
  Run([] {
    rtl::File f;
    rtl::Assign(f, "OLD.TXT");
    rtl::Rename(f, "NEW.TXT");
    EXPECT_EQ(rtl::IOResult(), 0);
    // The variable takes the new name after a successful rename; after the failed one below it
    // keeps the old name.
    EXPECT_EQ(f.name, "NEW.TXT");
    rtl::Assign(f, "MISSING.TXT");
    rtl::Rename(f, "OTHER.TXT");
    EXPECT_EQ(rtl::IOResult(), 2);
    EXPECT_EQ(f.name, "MISSING.TXT");
    rtl::Assign(f, "GONE.TXT");
    rtl::Erase(f);
    EXPECT_EQ(rtl::IOResult(), 0);
    rtl::Erase(f);
    EXPECT_EQ(rtl::IOResult(), 2);
    // The explicit length 3 keeps the zero byte and the B; a plain literal would end at the A.
    rtl::Assign(f, std::string("A\0B", 3));  // a zero byte would name another file
    rtl::Reset(f);
    EXPECT_EQ(rtl::IOResult(), 2);
  });
  EXPECT_TRUE(std::filesystem::exists(Folder() / "NEW.TXT"));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "OLD.TXT"));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "GONE.TXT"));
}

// Every file the run time opens gives its DOS handle back at Close, the first two (handles 3 and
// 4, which DOS does not keep for devices here) included: the next file opened takes the same one.
TEST_F(UntypedFiles, CloseGivesBackTheHandle) {
  PutHostFile("A.DAT", "a");
  Run([] {
    const std::function<void(rtl::File&)> opens[] = {
        [](rtl::File& f) { rtl::Reset(f, 1); },
        [](rtl::File& f) { rtl::Rewrite(f, 1); },
        [](rtl::File& f) { rtl::RewriteWhole(f, 1); },
    };
    for (const auto& open : opens) {
      // Two rounds are needed to see a leak: if Close kept the handle, the second round would get
      // 4. The text file that follows must get 3 as well.
      for (int round = 0; round < 2; ++round) {
        rtl::File f;
        rtl::Assign(f, "A.DAT");
        open(f);
        EXPECT_EQ(f.handle, 3);
        rtl::Close(f);
      }
      rtl::TextFile t;
      rtl::Assign(t, "A.DAT");
      rtl::Reset(t);
      EXPECT_EQ(t.handle, 3);
      rtl::Close(t);
      EXPECT_EQ(rtl::IOResult(), 0);
    }
  });
}

}  // namespace
