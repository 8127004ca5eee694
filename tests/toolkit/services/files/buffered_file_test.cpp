/*
 * Checks a buffered file over DOS-style file calls: tests lay down host files, work on them inside
 * Run and compare the host's bytes afterwards. The record's position, its buffer fields and the
 * flags Reload and Dirty are read directly, so a change to how they are kept shows here. A failed
 * operation leaves its code pending until rtl::IOResult is called, which also clears it, so the
 * place of those calls among the steps matters. Shortage of heap or disk space is made by an
 * object that lives in the scope under test.
 */
#include "toolkit/services/files/buffered_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "tests/support/disk_full.h"
#include "tests/support/program_fixture.h"

namespace {

using toolkit::BufferedFile;
using BufferedFileTest = rtl_test::ProgramTest;

// The buffered file's own I/O results: 8 no heap for a buffer, 13 a count InsertBytes or
// DeleteBytes does not take.
constexpr uint16_t kNoBufferMemory = 8;
constexpr uint16_t kBadByteCount = 13;
// The largest unsigned 16-bit count; one more is refused with kBadByteCount.
constexpr int32_t kLargestInsertion = 65535;

// Byte i holds the digit i mod 10, so expected text can be read off the offset: three bytes from
// 50 are 012.
std::string Digits(size_t n) {
  std::string s(n, '0');
  for (size_t i = 0; i < n; ++i) s[i] = char('0' + i % 10);
  return s;
}

// The bytes a Read gives; bytes it does not copy stay '#'.
std::string ReadBytes(BufferedFile& f, uint16_t n) {
  std::string s(n, '#');
  f.Read(s.data(), n);
  return s;
}

// The count is cut to 16 bits, so bytes must stay below 65536 characters; the longest write here
// has 6000.
void WriteBytes(BufferedFile& f, std::string_view bytes) { f.Write(bytes.data(), uint16_t(bytes.size())); }

void OpenExisting(BufferedFile& f, std::string_view name, uint16_t bufferSize) {
  f.Assign(name);
  f.Reset(bufferSize);
  // A failed assertion leaves this helper but not the calling test, which goes on. Reading the
  // result here also clears it, so later checks see failures of their own.
  ASSERT_EQ(rtl::IOResult(), 0);
}

// The heap taken whole, and given back when the scope ends.
class HeapTaken {
 public:
  // leave: bytes of one free block that stays.
  explicit HeapTaken(uint32_t leave = 0) {
    // This block is taken before the rest and freed after it, so one hole of that size is left in
    // a full heap.
    const pc::FarPtr kept = leave ? rtl::GetMem(leave) : 0;
    // MaxAvail is the largest free block, not the total, and one request may not exceed
    // kLargestHeapBlock; the loop repeats until it gives 0.
    while (const uint32_t n = std::min(rtl::MaxAvail(), rtl::kLargestHeapBlock))
      blocks_.emplace_back(rtl::GetMem(n), n);
    if (leave) rtl::FreeMem(kept, leave);
  }
  ~HeapTaken() {
    for (const auto& [block, size] : blocks_) rtl::FreeMem(block, size);
  }

 private:
  std::vector<std::pair<pc::FarPtr, uint32_t>> blocks_;
};

using testsupport::DiskFullBeyond;

// ---- the state machine

TEST_F(BufferedFileTest, StatesFromAssignToClose) {
  PutHostFile("TEN.DAT", Digits(10));
  Run([] {
    BufferedFile f;
    f.Assign("TEN.DAT");
    EXPECT_EQ(f.FileRecord.mode, rtl::kFileClosed);
    EXPECT_FALSE(f.Buffered);

    f.Reset(0);  // open, unbuffered
    EXPECT_EQ(rtl::IOResult(), 0);
    EXPECT_EQ(f.FileRecord.mode, rtl::kFileInOut);
    EXPECT_EQ(f.FileRecord.recSize, 1);
    EXPECT_FALSE(f.Buffered);
    f.Close();
    EXPECT_EQ(f.FileRecord.mode, rtl::kFileClosed);

    // Measured while no buffer exists; coming back to this figure proves that Close gave the
    // buffer back.
    const uint32_t free = rtl::MemAvail();
    f.Reset(1024);  // open, buffered, stale until the first transfer
    EXPECT_TRUE(f.Buffered);
    EXPECT_TRUE(f.Reload);
    EXPECT_EQ(f.BufSize, 1024);
    EXPECT_LT(rtl::MemAvail(), free);
    f.Close();
    EXPECT_FALSE(f.Buffered);
    EXPECT_EQ(rtl::MemAvail(), free);
    EXPECT_EQ(rtl::IOResult(), 0);

    // An open that fails still sets up the buffer; Close frees it and skips the DOS close.
    f.Assign("MISSING.DAT");
    f.Reset(1024);
    EXPECT_EQ(rtl::IOResult(), 2);
    // Buffered says that a buffer is held, not that the file is open.
    EXPECT_TRUE(f.Buffered);
    EXPECT_EQ(f.FileRecord.mode, rtl::kFileClosed);
    f.Close();
    EXPECT_EQ(rtl::IOResult(), 0);
    EXPECT_EQ(rtl::MemAvail(), free);
  });
}

TEST_F(BufferedFileTest, OperationsOnARecordInTheWrongStateDoNothing) {
  PutHostFile("TEN.DAT", Digits(10));
  Run([] {
    BufferedFile never;
    never.Reset(0);
    never.Rewrite(1024);
    never.Erase();
    never.CopyTo("COPY.DAT");
    never.MoveTo("MOVED.DAT");
    EXPECT_EQ(rtl::IOResult(), 0);
    EXPECT_FALSE(never.Buffered);

    BufferedFile closed;
    closed.Assign("TEN.DAT");
    closed.Seek(5);
    closed.InsertBytes("ab", 2);
    closed.DeleteBytes(3);
    EXPECT_EQ(rtl::IOResult(), 0);
  });
  EXPECT_EQ(HostFile("TEN.DAT"), Digits(10));
  EXPECT_FALSE(std::filesystem::exists("COPY.DAT"));
  EXPECT_FALSE(std::filesystem::exists("MOVED.DAT"));
}

TEST_F(BufferedFileTest, FailuresStayPendingEvenUnderIoChecking) {
  const int code = Run([] {
    BufferedFile f;
    f.Assign("MISSING.DAT");
    {
      rtl::IoChecking checked;
      f.Reset(0);
      EXPECT_EQ(ReadBytes(f, 2), "##");
      f.Close();
    }
    // The failed open left 2 pending; the later use of the unopened record replaced it with
    // kFileNotOpen.
    EXPECT_EQ(rtl::IOResult(), rtl::kFileNotOpen);
  });
  EXPECT_EQ(code, 0);
}

// ---- buffered transfers

TEST_F(BufferedFileTest, TransfersOfNoBytesChangeNothing) {
  PutHostFile("TEN.DAT", Digits(10));
  Run([] {
    BufferedFile f;
    OpenExisting(f, "TEN.DAT", 1024);
    // A null pointer is fine with a count of 0, and Reload still being set shows that not even a
    // fill took place.
    f.Read(nullptr, 0);
    f.Write(nullptr, 0);
    EXPECT_TRUE(f.Reload);
    EXPECT_FALSE(f.Dirty);
    EXPECT_EQ(f.Pos(), 0);
    f.Close();
  });
}

TEST_F(BufferedFileTest, ShortReads) {
  struct Case {
    const char* what;
    size_t fileBytes;
    uint16_t bufferSize;
    int32_t at;
    uint16_t count;
    std::string copied;  // what dest holds afterwards
    int32_t posAfter;
  };
  // With 10 bytes in the file and 4 wanted at 8, the buffered read copies nothing and stays at 8,
  // although 2 bytes are left. From 20 in a file of 40, the read runs through a full 16-byte
  // buffer first and gets the remaining 20, ending at 40.
  const std::vector<Case> cases = {
      {"past the end of a partial buffer: nothing copied", 10, 1024, 8, 4, "####", 8},
      {"at the end of the file", 10, 1024, 10, 1, "#", 10},
      {"an empty file", 0, 1024, 0, 3, "###", 0},
      {"from a full buffer past the end: what there is", 40, 16, 20, 30, Digits(40).substr(20) + "##########", 40},
      {"a full buffer ending exactly at the end", 32, 16, 0, 40, Digits(32) + "########", 32},
  };
  for (const Case& c : cases) {
    PutHostFile("DATA.BIN", Digits(c.fileBytes));
    Run([&] {
      BufferedFile f;
      OpenExisting(f, "DATA.BIN", c.bufferSize);
      f.Seek(c.at);
      EXPECT_EQ(ReadBytes(f, c.count), c.copied) << c.what;
      // A buffered short read is told by this flag and leaves IOResult at 0.
      EXPECT_TRUE(f.ShortRead) << c.what;
      EXPECT_EQ(f.Pos(), c.posAfter) << c.what;
      EXPECT_EQ(rtl::IOResult(), 0) << c.what;
      // The flag stays through later reads that succeed; only Assign clears it.
      if (c.fileBytes) {
        f.Seek(0);
        EXPECT_EQ(ReadBytes(f, 1), "0") << c.what;
        EXPECT_TRUE(f.ShortRead) << c.what;
      }
      f.Close();
      f.Assign("DATA.BIN");
      EXPECT_FALSE(f.ShortRead) << c.what;
    });
  }
}

TEST_F(BufferedFileTest, UnbufferedShortReadLeavesError100) {
  PutHostFile("TEN.DAT", Digits(10));
  Run([] {
    BufferedFile f;
    OpenExisting(f, "TEN.DAT", 0);
    f.Seek(8);
    // Unbuffered, the same read copies the 2 bytes that are left and reports through IOResult
    // instead of the flag.
    EXPECT_EQ(ReadBytes(f, 4), "89##");
    EXPECT_EQ(rtl::IOResult(), rtl::kReadPastEnd);
    EXPECT_FALSE(f.ShortRead);
    f.Close();
  });
}

TEST_F(BufferedFileTest, WritesOnANewFileShowInSizePosAndEof) {
  Run([] {
    BufferedFile f;
    f.Assign("NEW.DAT");
    f.Rewrite(1024);
    WriteBytes(f, "abcde");
    EXPECT_TRUE(f.Dirty);
    EXPECT_EQ(f.Size(), 5);  // written out first
    EXPECT_FALSE(f.Dirty);
    EXPECT_EQ(f.Pos(), 5);
    EXPECT_TRUE(f.Eof());
    f.Close();
    EXPECT_EQ(rtl::IOResult(), 0);
  });
  EXPECT_EQ(HostFile("NEW.DAT"), "abcde");
}

TEST_F(BufferedFileTest, SeekRecordsThePositionAndTheNextTransferFillsFromThere) {
  PutHostFile("DATA.BIN", Digits(100));
  Run([] {
    BufferedFile f;
    OpenExisting(f, "DATA.BIN", 16);
    f.Seek(50);
    EXPECT_TRUE(f.Reload);
    EXPECT_EQ(f.BufStart, 0);
    EXPECT_EQ(ReadBytes(f, 3), "012");
    // The fill starts at the position itself, not at a multiple of the buffer size, so it covers
    // 50 to 65.
    EXPECT_EQ(f.BufStart, 50);
    EXPECT_EQ(f.BufCount, 16);
    // Inside the buffer a seek costs nothing; outside it is left for the next transfer.
    f.Seek(60);
    EXPECT_FALSE(f.Reload);
    EXPECT_EQ(f.BufIndex, 10);
    f.Seek(66);  // the byte after a full buffer is outside it
    EXPECT_TRUE(f.Reload);
    EXPECT_EQ(ReadBytes(f, 2), "67");
    EXPECT_EQ(f.BufStart, 66);
    EXPECT_FALSE(f.Reload);
    // The buffer covers 66 to 81. Two bytes are gone, the next 14 use it up, and position 82 lies
    // behind a full buffer, so it is stale again.
    EXPECT_EQ(ReadBytes(f, 14), "89012345678901");  // to the end of the full buffer
    EXPECT_TRUE(f.Reload);
    EXPECT_EQ(f.Pos(), 82);
    f.Close();
  });
}

TEST_F(BufferedFileTest, AppendAtTheEndOfAPartialBufferNeedsNoRefill) {
  PutHostFile("TEN.DAT", Digits(10));
  Run([] {
    BufferedFile f;
    OpenExisting(f, "TEN.DAT", 1024);
    EXPECT_EQ(ReadBytes(f, 4), "0123");
    // 0 + 10 is the end of a buffer with room left, and that position still counts as inside,
    // unlike the end of a full one.
    f.Seek(f.BufStart + f.BufCount);
    EXPECT_FALSE(f.Reload);
    WriteBytes(f, "xyz");
    EXPECT_EQ(f.BufStart, 0);
    EXPECT_EQ(f.BufCount, 13);
    EXPECT_EQ(f.Pos(), 13);
    f.Close();
  });
  EXPECT_EQ(HostFile("TEN.DAT"), Digits(10) + "xyz");
}

TEST_F(BufferedFileTest, WritesInsideAFileKeepTheBytesAroundThem) {
  PutHostFile("DATA.BIN", Digits(40));
  Run([] {
    BufferedFile f;
    OpenExisting(f, "DATA.BIN", 16);
    f.Seek(14);
    WriteBytes(f, "ABCDEFGH");  // across the end of the first buffer
    EXPECT_EQ(f.Pos(), 22);
    f.Seek(30);
    WriteBytes(f, std::string(16, 'z'));  // ends exactly at the end of a full buffer
    EXPECT_TRUE(f.Reload);
    f.Close();
    EXPECT_EQ(rtl::IOResult(), 0);
  });
  std::string expected = Digits(40);
  expected.replace(14, 8, "ABCDEFGH");
  // Only 10 old bytes remain from 30 on, so 16 new ones replace those and lengthen the file from
  // 40 to 46.
  expected.replace(30, 10, std::string(16, 'z'));
  EXPECT_EQ(HostFile("DATA.BIN"), expected);
}

TEST_F(BufferedFileTest, TruncateWritesUnwrittenBytesFirstAndCutsAtThePosition) {
  PutHostFile("DATA.BIN", Digits(30));
  Run([] {
    BufferedFile f;
    OpenExisting(f, "DATA.BIN", 1024);
    f.Seek(5);
    WriteBytes(f, "abc");
    EXPECT_TRUE(f.Dirty);
    f.Truncate();
    EXPECT_EQ(f.Pos(), 8);
    EXPECT_EQ(f.Size(), 8);
    f.Close();
  });
  EXPECT_EQ(HostFile("DATA.BIN"), "01234abc");
}

// The size a buffered file keeps after its first question: each of its own changes, and a new
// fill from the file, make it ask again.
TEST_F(BufferedFileTest, SizeAndEndFollowWhatTheFileBecomes) {
  struct Case {
    const char* what;
    void (*change)(BufferedFile&);
    int32_t size;  // after the change, from position 10
  };
  const Case cases[] = {
      {"a write past the end, through a full buffer",
       [](BufferedFile& f) {
         f.Seek(10);
         WriteBytes(f, "abcdef");
       },
       16},
      {"a write past the end, still in the buffer",
       [](BufferedFile& f) {
         // The read leaves 2 bytes in the 4-byte buffer and the position at 9. Writing 2 more
         // fits, replaces byte 9 and adds byte 10, hence 11.
         f.Seek(8);
         ReadBytes(f, 1);
         f.Size();
         WriteBytes(f, "ab");
       },
       11},
      {"a cut", [](BufferedFile& f) { f.Seek(6), f.Truncate(); }, 6},
      {"an insertion", [](BufferedFile& f) { f.Seek(2), f.InsertBytes("xyz", 3); }, 13},
      {"a deletion", [](BufferedFile& f) { f.Seek(2), f.DeleteBytes(5); }, 5},
      {"another writer, seen at the next fill",
       [](BufferedFile& f) {
         // A second record changes the host file without f knowing; 4 bytes at 10 make 14.
         rtl::File other;
         rtl::Assign(other, "DATA.BIN");
         rtl::Reset(other, 1);
         rtl::Seek(other, 10);
         rtl::BlockWrite(other, "tail", 4);
         rtl::Close(other);
         f.Seek(8);
         ReadBytes(f, 1);
       },
       14},
  };
  for (const Case& c : cases) {
    PutHostFile("DATA.BIN", Digits(10));
    Run([&] {
      BufferedFile f;
      OpenExisting(f, "DATA.BIN", 4);
      // Asking for the size and the end first makes f remember the size of 10, which the change
      // must then invalidate.
      ASSERT_EQ(f.Size(), 10) << c.what;
      f.Seek(10);
      ASSERT_TRUE(f.Eof()) << c.what;
      c.change(f);
      EXPECT_EQ(f.Size(), c.size) << c.what;
      f.Seek(10);
      // Position 10 used to be the end. It still counts as the end when the file shrank to 6 or 5,
      // so a position beyond the end is allowed.
      EXPECT_EQ(f.Eof(), c.size <= 10) << c.what;
      f.Seek(c.size);
      EXPECT_TRUE(f.Eof()) << c.what;
      f.Close();
      EXPECT_EQ(rtl::IOResult(), 0) << c.what;
    });
  }
}

// ---- insertion and deletion in place

TEST_F(BufferedFileTest, InsertAndDeleteInPlace) {
  struct Case {
    const char* what;
    size_t fileBytes;
    int32_t at;
    std::string inserted;  // or, when empty, deleteCount bytes removed
    int32_t deleteCount;
    // An insertion leaves the position behind the new bytes, 7 + 8 = 15; a deletion leaves it
    // where it was.
    int32_t posAfter;
  };
  const std::vector<Case> cases = {
      {"insert in the middle", 50, 7, "INSERTED", 0, 15},
      {"insert at the start", 50, 0, "xy", 0, 2},
      {"insert at the end appends", 50, 50, "tail", 0, 54},
      {"insert into an empty file", 0, 0, "only", 0, 4},
      {"insert more than a buffer", 50, 20, std::string(37, 'i'), 0, 57},
      {"delete in the middle", 50, 10, "", 12, 10},
      {"delete 0 bytes", 50, 10, "", 0, 10},
      {"delete more than a buffer", 50, 3, "", 40, 3},
      {"delete past the end cuts there", 50, 45, "", 100, 45},
  };
  for (const uint16_t bufferSize : {uint16_t(0), uint16_t(16)}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.what) + (bufferSize ? ", buffered" : ", unbuffered");
      PutHostFile("DATA.BIN", Digits(c.fileBytes));
      Run([&] {
        BufferedFile f;
        OpenExisting(f, "DATA.BIN", bufferSize);
        f.Seek(c.at);
        if (!c.inserted.empty()) f.InsertBytes(c.inserted.data(), int32_t(c.inserted.size()));
        else f.DeleteBytes(c.deleteCount);
        EXPECT_EQ(f.Pos(), c.posAfter) << what;
        EXPECT_EQ(rtl::IOResult(), 0) << what;
        f.Close();
      });
      // std::string is the reference: erase stops at the end of the string, so 100 bytes from 45
      // on take just the last 5, as DeleteBytes must.
      std::string expected = Digits(c.fileBytes);
      if (!c.inserted.empty()) expected.insert(size_t(c.at), c.inserted);
      else expected.erase(size_t(c.at), size_t(c.deleteCount));
      EXPECT_EQ(HostFile("DATA.BIN"), expected) << what;
    }
  }
}

TEST_F(BufferedFileTest, CountsOutsideWhatInsertAndDeleteTakeFailAndChangeNothing) {
  PutHostFile("DATA.BIN", Digits(50));
  Run([] {
    BufferedFile f;
    OpenExisting(f, "DATA.BIN", 16);
    // There are 70000 real bytes behind the pointer, so the count alone is the reason for a
    // refusal.
    const std::vector<uint8_t> data(70000, 'x');
    f.Seek(10);
    for (const int32_t count : {kLargestInsertion + 1, 70000, -1}) {
      f.InsertBytes(data.data(), count);
      EXPECT_EQ(rtl::IOResult(), kBadByteCount) << count;
    }
    f.DeleteBytes(-5);
    EXPECT_EQ(rtl::IOResult(), kBadByteCount);
    EXPECT_EQ(f.Pos(), 10);
    f.Close();
  });
  EXPECT_EQ(HostFile("DATA.BIN"), Digits(50));
}

TEST_F(BufferedFileTest, TheLargestInsertion) {
  PutHostFile("DATA.BIN", Digits(20));
  Run([] {
    BufferedFile f;
    OpenExisting(f, "DATA.BIN", 1024);
    const std::string data(size_t(kLargestInsertion), 'x');
    f.Seek(5);
    f.InsertBytes(data.data(), kLargestInsertion);
    EXPECT_EQ(rtl::IOResult(), 0);
    EXPECT_EQ(f.Pos(), 5 + kLargestInsertion);
    // 65555 bytes and position 65540 no longer fit in 16 bits, although a single count does.
    EXPECT_EQ(f.Size(), 20 + kLargestInsertion);
    f.Close();
  });
  EXPECT_EQ(HostFile("DATA.BIN"), "01234" + std::string(size_t(kLargestInsertion), 'x') + "567890123456789");
}

// Every operation on a buffered file against a plain string of the same bytes, with buffers of
// several sizes (0: unbuffered), checking the invariant of a buffer that is not stale.
TEST_F(BufferedFileTest, RandomOperationsAgreeWithAPlainString) {
  for (const uint16_t bufferSize : {uint16_t(0), uint16_t(1), uint16_t(7), uint16_t(64), uint16_t(1024)}) {
    std::string model;
    Run([&] {
      // The seed comes from the buffer size, so a failing step happens again on the next run.
      std::mt19937 rng(bufferSize + 1u);
      // Gives 0 to n, both included, so empty transfers and seeks to the very end can occur.
      auto below = [&](size_t n) { return size_t(rng() % (n + 1)); };
      BufferedFile f;
      f.Assign("MODEL.BIN");
      f.Rewrite(bufferSize);
      size_t pos = 0;
      for (int step = 0; step < 600; ++step) {
        const std::string bytes(below(40), char('a' + step % 26));
        switch (rng() % 7) {
          case 0:
          case 1:
            // Never beyond the end of the model, so a write leaves no gap. Two of the seven cases
            // seek.
            pos = below(model.size());
            f.Seek(int32_t(pos));
            break;
          case 2:
            WriteBytes(f, bytes);
            // A write replaces what lies under it and appends the rest: 10 bytes at 95 of 100
            // replace 5 and add 5.
            model.replace(pos, std::min(bytes.size(), model.size() - pos), bytes);
            pos += bytes.size();
            break;
          case 3: {
            // Limited to what is left, because short reads differ between buffered and unbuffered
            // files.
            const size_t n = below(model.size() - pos);
            ASSERT_EQ(ReadBytes(f, uint16_t(n)), model.substr(pos, n)) << "step " << step;
            pos += n;
            break;
          }
          case 4:
            f.InsertBytes(bytes.data(), int32_t(bytes.size()));
            model.insert(pos, bytes);
            pos += bytes.size();
            break;
          case 5: {
            const size_t n = below(30);
            f.DeleteBytes(int32_t(n));
            model.erase(pos, n);
            break;
          }
          case 6:
            if (step % 5 == 0) {
              f.Truncate();
              model.resize(pos);
            }
            break;
        }
        ASSERT_EQ(f.Pos(), int32_t(pos)) << "step " << step;
        // A stale buffer is left out, since a seek outside it leaves the old BufStart. Otherwise
        // the position lies within the buffer or just behind its last byte; the 64-bit sum cannot
        // overflow.
        if (f.Buffered && !f.Reload) {
          ASSERT_LE(f.BufStart, f.Position);
          ASSERT_LE(f.Position, int64_t(f.BufStart) + f.BufCount);
          ASSERT_EQ(f.BufIndex, f.Position - f.BufStart);
          ASSERT_LE(f.BufCount, f.BufSize);
        }
        // Size writes unwritten bytes out first, so asking at every step would keep the buffer
        // from staying dirty over several operations.
        if (step % 50 == 0) {
          ASSERT_EQ(f.Size(), int32_t(model.size())) << "step " << step;
        }
      }
      f.Close();
      EXPECT_EQ(rtl::IOResult(), 0);
    });
    EXPECT_EQ(HostFile("MODEL.BIN"), model) << "buffer " << bufferSize;
  }
}

// ---- the buffer's size

TEST_F(BufferedFileTest, BufferSizeIsBoundedBy65000AndByTheLargestFreeBlock) {
  PutHostFile("TEN.DAT", Digits(10));
  Run([] {
    BufferedFile f;
    OpenExisting(f, "TEN.DAT", 0xFFFF);
    EXPECT_EQ(f.BufSize, 65000);
    f.Close();
    {
      // Close has freed the first buffer, so nothing but one block of 3000 bytes is left; the
      // request for 4096 is cut to that, without an error.
      HeapTaken taken(3000);
      OpenExisting(f, "TEN.DAT", 4096);
      EXPECT_EQ(f.BufSize, 3000);
      EXPECT_EQ(ReadBytes(f, 10), Digits(10));
      f.Close();
    }
  });
}

TEST_F(BufferedFileTest, WithoutAnyFreeHeapEveryBufferedOperationFailsAndTouchesNothing) {
  PutHostFile("TEN.DAT", Digits(10));
  Run([] {
    BufferedFile f;
    HeapTaken taken;
    f.Assign("TEN.DAT");
    // The buffer has to be had before DOS creates the file, or the failure would come after the
    // old contents were gone.
    f.Rewrite(1024);  // would empty the file
    EXPECT_EQ(rtl::IOResult(), kNoBufferMemory);
    EXPECT_FALSE(f.Buffered);
    EXPECT_EQ(f.FileRecord.mode, rtl::kFileClosed);
    f.Reset(1024);
    EXPECT_EQ(rtl::IOResult(), kNoBufferMemory);
    f.Close();
    EXPECT_EQ(rtl::IOResult(), 0);

    // The work buffer of an unbuffered file.
    f.CopyTo("COPY.DAT");
    EXPECT_EQ(rtl::IOResult(), kNoBufferMemory);
    f.MoveTo("MOVED.DAT");
    EXPECT_EQ(rtl::IOResult(), kNoBufferMemory);
    // MoveTo takes over the new name only when the move succeeded.
    EXPECT_EQ(f.FileRecord.name, "TEN.DAT");
    // Opening without a buffer needs no heap, so this succeeds; InsertBytes and DeleteBytes then
    // fail for want of a work buffer and leave the position at 3.
    OpenExisting(f, "TEN.DAT", 0);
    f.Seek(3);
    f.InsertBytes("abc", 3);
    EXPECT_EQ(rtl::IOResult(), kNoBufferMemory);
    f.DeleteBytes(2);
    EXPECT_EQ(rtl::IOResult(), kNoBufferMemory);
    EXPECT_EQ(f.Pos(), 3);
    f.Close();
  });
  EXPECT_EQ(HostFile("TEN.DAT"), Digits(10));
  EXPECT_FALSE(std::filesystem::exists("COPY.DAT"));
  EXPECT_FALSE(std::filesystem::exists("MOVED.DAT"));
}

// ---- copies and moves

TEST_F(BufferedFileTest, CopyToTakesABufferedFileWholeAndAnOpenUnbufferedOneFromItsPosition) {
  PutHostFile("DATA.BIN", Digits(100));
  Run([] {
    BufferedFile f;
    OpenExisting(f, "DATA.BIN", 16);
    f.Seek(40);
    WriteBytes(f, "unwritten");
    // The nine new bytes must be written out before the copy, as WHOLE.BIN is expected to hold
    // them.
    f.CopyTo("WHOLE.BIN");
    EXPECT_EQ(rtl::IOResult(), 0);
    // The copy leaves the buffer stale but keeps the position, 40 + 9 = 49; the next read fills
    // from there and gets 901.
    EXPECT_TRUE(f.Reload);
    EXPECT_EQ(f.Pos(), 49);
    EXPECT_EQ(ReadBytes(f, 3), "901");
    f.Close();

    OpenExisting(f, "DATA.BIN", 0);
    f.Seek(90);
    f.CopyTo("TAIL.BIN");
    EXPECT_EQ(rtl::IOResult(), 0);
    EXPECT_TRUE(rtl::IsOpen(f.FileRecord));
    f.Close();

    f.Assign("DATA.BIN");  // closed: opened for the copy and closed again
    f.CopyTo("CLOSED.BIN");
    EXPECT_EQ(rtl::IOResult(), 0);
    EXPECT_EQ(f.FileRecord.mode, rtl::kFileClosed);
  });
  std::string expected = Digits(100);
  expected.replace(40, 9, "unwritten");
  EXPECT_EQ(HostFile("WHOLE.BIN"), expected);
  EXPECT_EQ(HostFile("TAIL.BIN"), expected.substr(90));
  EXPECT_EQ(HostFile("CLOSED.BIN"), expected);
}

TEST_F(BufferedFileTest, MoveToRenamesAcrossFolders) {
  PutHostFile("DATA.BIN", Digits(100));
  std::filesystem::create_directory("SUB");
  Run([] {
    BufferedFile f;
    f.Assign("DATA.BIN");
    f.MoveTo("SUB\\MOVED.BIN");
    EXPECT_EQ(rtl::IOResult(), 0);
    EXPECT_EQ(f.FileRecord.name, "SUB\\MOVED.BIN");
  });
  EXPECT_FALSE(std::filesystem::exists("DATA.BIN"));
  EXPECT_EQ(HostFile("SUB/MOVED.BIN"), Digits(100));
}

TEST_F(BufferedFileTest, ATargetThatCannotBeCreatedIsLeftAloneWithoutAnError) {
  PutHostFile("DATA.BIN", Digits(100));
  std::filesystem::create_directory("DIR");
  Run([] {
    BufferedFile f;
    f.Assign("DATA.BIN");
    // An existing folder, a file in a folder that is not there, and a name with a zero byte; the
    // length 3 keeps that byte in the string.
    for (const std::string& target : std::vector<std::string>{"DIR", "NOWHERE\\X.BIN", std::string("X\0Y", 3)}) {
      f.CopyTo(target);
      EXPECT_EQ(rtl::IOResult(), 0);
      f.MoveTo(target);
      EXPECT_EQ(rtl::IOResult(), 0);
      EXPECT_EQ(f.FileRecord.name, "DATA.BIN");
    }
    // A failure pending from before is the caller's: it stays.
    BufferedFile missing;
    missing.Assign("MISSING.DAT");
    // The pending result belongs to the whole program, not to one record, so this failure is still
    // waiting when another file is copied. The copy is made all the same.
    missing.Reset(0);
    f.CopyTo("COPY.BIN");
    EXPECT_EQ(rtl::IOResult(), 2);
  });
  EXPECT_EQ(HostFile("DATA.BIN"), Digits(100));
  EXPECT_TRUE(std::filesystem::is_directory("DIR"));
  EXPECT_FALSE(std::filesystem::exists("X"));
  EXPECT_EQ(HostFile("COPY.BIN"), Digits(100));
}

TEST_F(BufferedFileTest, ACopyThatFailsOnTheWayLeavesNoTarget) {
  PutHostFile("SECRET.BIN", Digits(100));
  std::filesystem::permissions("SECRET.BIN", std::filesystem::perms::owner_read);
  Run([] {
    BufferedFile f;
    f.Assign("SECRET.BIN");  // the copy opens it for reading and writing, which is refused
    f.MoveTo("MOVED.BIN");
    // 5 is the DOS code for access denied; the move must leave both the source and its name as
    // they were.
    EXPECT_EQ(rtl::IOResult(), 5);
    EXPECT_EQ(f.FileRecord.name, "SECRET.BIN");
  });
  EXPECT_EQ(HostFile("SECRET.BIN"), Digits(100));
  EXPECT_FALSE(std::filesystem::exists("MOVED.BIN"));
}

TEST_F(BufferedFileTest, AShortWriteOnAFullDiskRemovesThePartialTarget) {
  PutHostFile("BIG.BIN", Digits(10000));
  Run([] {
    BufferedFile f;
    f.Assign("BIG.BIN");
    // Writes beyond 4096 bytes fail from here on, so the 10000-byte source cannot be copied whole.
    DiskFullBeyond full(4096);
    f.CopyTo("COPY.BIN");
    EXPECT_EQ(rtl::IOResult(), rtl::kDiskWriteError);
    // The move meets the same write error, and the source may be given up only once the target is
    // complete.
    f.MoveTo("MOVED.BIN");
    EXPECT_EQ(rtl::IOResult(), rtl::kDiskWriteError);
    EXPECT_EQ(f.FileRecord.name, "BIG.BIN");
  });
  EXPECT_EQ(HostFile("BIG.BIN"), Digits(10000));
  EXPECT_FALSE(std::filesystem::exists("COPY.BIN"));
  EXPECT_FALSE(std::filesystem::exists("MOVED.BIN"));
}

TEST_F(BufferedFileTest, AFailedWriteAtCloseStaysPending) {
  Run([] {
    BufferedFile f;
    f.Assign("NEW.BIN");
    // The buffer is larger than the 6000 bytes, so they are not written to disk until Close.
    f.Rewrite(8192);
    const std::string bytes = Digits(6000);
    WriteBytes(f, bytes);
    DiskFullBeyond full(4096);
    f.Close();
    EXPECT_EQ(rtl::IOResult(), rtl::kDiskWriteError);
    // Close frees the buffer and closes the file even though its write failed; otherwise the heap
    // block and the file would stay taken.
    EXPECT_FALSE(f.Buffered);
    EXPECT_EQ(f.FileRecord.mode, rtl::kFileClosed);
  });
  // What fitted stays on the disk; unlike a copy's target, this file is not removed.
  EXPECT_EQ(std::filesystem::file_size("NEW.BIN"), 4096u);
}

// ---- names and access

TEST_F(BufferedFileTest, ALongNameIsKeptWhole) {
  std::string dir = "A_FOLDER_WITH_A_LONG_NAME_NUMBER_ONE/A_FOLDER_WITH_A_LONG_NAME_NUMBER_TWO";
  std::filesystem::create_directories(dir);
  const std::string dosName = "A_FOLDER_WITH_A_LONG_NAME_NUMBER_ONE\\A_FOLDER_WITH_A_LONG_NAME_NUMBER_TWO\\FILE.DAT";
  // Guards the test's own premise: with shorter folder names it would show nothing about long
  // names.
  ASSERT_GT(dosName.size(), 80u);
  Run([&] {
    BufferedFile f;
    f.Assign(dosName);
    f.Rewrite(1024);
    WriteBytes(f, "whole");
    f.Close();
    EXPECT_EQ(rtl::IOResult(), 0);
    // The full name spells the folders as DOS lists them, and names the same file.
    BufferedFile again;
    OpenExisting(again, f.FullName(), 1024);
    EXPECT_EQ(ReadBytes(again, 5), "whole");
    again.Close();
  });
  EXPECT_EQ(HostFile(dir + "/FILE.DAT"), "whole");
}

TEST_F(BufferedFileTest, ANameDosCannotTakeFailsInsteadOfNamingAnotherFile) {
  PutHostFile("A", "keep");
  Run([] {
    BufferedFile f;
    // The explicit length keeps the zero byte. Cut there, the name would be A, and Rewrite would
    // empty that file.
    f.Assign(std::string("A\0B", 3));
    f.Rewrite(1024);
    EXPECT_EQ(rtl::IOResult(), 2);
    f.Close();
    f.Erase();
    EXPECT_EQ(rtl::IOResult(), 2);
  });
  EXPECT_EQ(HostFile("A"), "keep");
}

TEST_F(BufferedFileTest, FileModeZeroOpensAWriteProtectedFileForReading) {
  PutHostFile("FRAME.FRM", Digits(10));
  std::filesystem::permissions("FRAME.FRM", std::filesystem::perms::owner_read);
  Run([] {
    BufferedFile f;
    f.Assign("FRAME.FRM");
    f.Reset(1024);  // read and write, the default
    EXPECT_EQ(rtl::IOResult(), 5);
    f.Close();
    // FileMode is global and read when a file is opened, so it is set for this one Reset and put
    // back to 2 at once.
    rtl::FileMode = 0;
    f.Reset(1024);
    rtl::FileMode = 2;
    ASSERT_EQ(rtl::IOResult(), 0);
    EXPECT_EQ(ReadBytes(f, 10), Digits(10));
    f.Seek(2);
    WriteBytes(f, "xx");
    f.Close();
    EXPECT_EQ(rtl::IOResult(), 5);  // the write at Close is refused
  });
  EXPECT_EQ(HostFile("FRAME.FRM"), Digits(10));
}

TEST_F(BufferedFileTest, CreateNewMakesOnlyANameThatIsNotThere) {
  PutHostFile("OLD.DAT", "keep");
  std::filesystem::create_symlink("OLD.DAT", "LINK.DAT");
  // A link to nothing still occupies its name; creating through it would make NOWHERE.DAT.
  std::filesystem::create_symlink("NOWHERE.DAT", "DANGLING.DAT");
  Run([] {
    BufferedFile f;
    for (const char* there : {"OLD.DAT", "LINK.DAT", "DANGLING.DAT"}) {
      f.Assign(there);
      EXPECT_FALSE(f.CreateNew(1024)) << there;
      // 80 is the DOS code for a file that already exists.
      EXPECT_EQ(rtl::IOResult(), 80) << there;
      f.Close();
    }
    f.Assign("NEW.DAT");
    ASSERT_TRUE(f.CreateNew(1024));
    EXPECT_TRUE(f.Buffered);
    WriteBytes(f, "made");
    f.Seek(0);
    EXPECT_EQ(ReadBytes(f, 4), "made");  // open in and out
    f.Close();
    EXPECT_EQ(rtl::IOResult(), 0);
  });
  EXPECT_EQ(HostFile("OLD.DAT"), "keep");
  EXPECT_EQ(HostFile("NEW.DAT"), "made");
  EXPECT_FALSE(std::filesystem::exists("NOWHERE.DAT"));
}

}  // namespace
