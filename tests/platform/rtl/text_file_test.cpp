/*
 * Runs text-file operations inside the fixture's program and compares the results with the bytes
 * of the host files. A failed operation leaves a code that IOResult hands over, so each expected
 * error is fetched before the next step.
 */
#include "platform/rtl/text_file.h"

#include <gtest/gtest.h>

#include "platform/rtl/io_result.h"
#include "tests/support/program_fixture.h"

namespace {

using TextFiles = rtl_test::ProgramTest;

// Reads until Eof, so the number of lines returned also shows where the text was taken to end.
std::vector<std::string> ReadAllLines(const std::string& name, size_t capacity = 255) {
  std::vector<std::string> lines;
  rtl::TextFile t;
  rtl::Assign(t, name);
  rtl::Reset(t);
  EXPECT_EQ(rtl::IOResult(), 0);
  while (!rtl::Eof(t)) {
    std::string line;
    rtl::ReadLn(t, line, capacity);
    lines.push_back(line);
  }
  rtl::Close(t);
  return lines;
}

TEST_F(TextFiles, WrittenLinesEndWithCrLfAndReadBack) {
  const std::string longLine(300, 'a');
  Run([&] {
    rtl::TextFile t;
    rtl::Assign(t, "LINES.TXT");
    rtl::Rewrite(t);
    rtl::WriteLn(t, "first");
    rtl::Write(t, "sec");
    rtl::WriteLn(t, "ond");
    rtl::WriteLn(t, longLine);
    rtl::WriteLn(t);
    rtl::WriteLn(t, "last");
    rtl::Close(t);
    const auto lines = ReadAllLines("LINES.TXT");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], "second");
    EXPECT_EQ(lines[2], std::string(255, 'a'));  // cut at the capacity; the rest is skipped
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "last");
    rtl::PString<3> short3;
    rtl::TextFile u;
    rtl::Assign(u, "LINES.TXT");
    rtl::Reset(u);
    rtl::ReadLn(u, short3);
    EXPECT_EQ(short3, "fir");
    // Continues with "second", not with the "st" left over from "first".
    rtl::ReadLn(u, short3);
    EXPECT_EQ(short3, "sec");
    rtl::Close(u);
  });
  // All 300 characters are in the file; the cut to 255 happens only in reading.
  EXPECT_EQ(HostFile("LINES.TXT"), "first\r\nsecond\r\n" + longLine + "\r\n\r\nlast\r\n");
}

TEST_F(TextFiles, LineEndsAndTheEndByte) {
  // CR LF, a lone CR and a lone LF each end a line, and 0x1A ends the text. The literal is split
  // because the "af" of "after" would otherwise be read as more hex digits of the escape.
  PutHostFile("MIXED.TXT", "a\r\nb\rc\nd\r\n\x1A" "after");
  PutHostFile("NOEND.TXT", "x\r\ny");
  Run([] {
    EXPECT_EQ(ReadAllLines("MIXED.TXT"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(ReadAllLines("NOEND.TXT"), (std::vector<std::string>{"x", "y"}));
    rtl::TextFile t;
    rtl::Assign(t, "MIXED.TXT");
    rtl::Reset(t);
    EXPECT_FALSE(rtl::Eoln(t));
    std::string line;
    rtl::ReadLn(t, line);
    rtl::ReadLn(t, line);
    rtl::ReadLn(t, line);
    rtl::ReadLn(t, line);
    EXPECT_TRUE(rtl::Eof(t));
    EXPECT_TRUE(rtl::Eoln(t));
    rtl::ReadLn(t, line);  // at the end: an empty line, no error
    EXPECT_EQ(line, "");
    EXPECT_EQ(rtl::IOResult(), 0);
    rtl::Close(t);
  });
}

TEST_F(TextFiles, AppendCutsAtTheEndByte) {
  // The cut is at the first of the two end bytes, so both disappear and "y" starts where the first
  // one stood.
  PutHostFile("LOG.TXT", "x\r\n\x1A\x1A");
  PutHostFile("PLAIN.TXT", "x\r\n");
  Run([] {
    for (const char* name : {"LOG.TXT", "PLAIN.TXT"}) {
      rtl::TextFile t;
      rtl::Assign(t, name);
      rtl::Append(t);
      rtl::WriteLn(t, "y");
      rtl::Close(t);
    }
    rtl::TextFile missing;
    rtl::Assign(missing, "NONE.TXT");
    rtl::Append(missing);
    // DOS code 2, file not found: Append does not create a missing file.
    EXPECT_EQ(rtl::IOResult(), 2);
  });
  EXPECT_EQ(HostFile("LOG.TXT"), "x\r\ny\r\n");
  EXPECT_EQ(HostFile("PLAIN.TXT"), "x\r\ny\r\n");
}

TEST_F(TextFiles, WrongDirectionCodes) {
  Run([] {
    rtl::TextFile t;
    rtl::Assign(t, "OUT.TXT");
    rtl::Rewrite(t);
    std::string line;
    rtl::ReadLn(t, line);
    EXPECT_EQ(rtl::IOResult(), 104);  // file not open for input
    // Eof answers true even on this error, so a loop that reads until Eof still ends. The 104
    // after it is Eof's own, as ReadLn's has already been fetched.
    EXPECT_TRUE(rtl::Eof(t));
    EXPECT_EQ(rtl::IOResult(), 104);  // file not open for input
    rtl::Close(t);
    rtl::Reset(t);
    rtl::WriteLn(t, "x");
    EXPECT_EQ(rtl::IOResult(), 105);  // file not open for output
    rtl::Close(t);
    rtl::WriteLn(t, "x");
    EXPECT_EQ(rtl::IOResult(), 103);  // file not open
    rtl::Close(t);
    EXPECT_EQ(rtl::IOResult(), 103);  // file not open
  });
}

TEST_F(TextFiles, StandardOutputAndPrinter) {
  testing::internal::CaptureStdout();
  Run([] {
    rtl::Write(rtl::Output(), "hello ");
    rtl::WriteLn(rtl::Output(), "world");
    // The length is given because the text holds a zero byte, at which a plain literal would stop.
    rtl::Write(rtl::Lst(), std::string("\x1B*\x00\r\n", 5));  // every byte passes unchanged
  });
  // Standard output gets a bare LF, where a file gets CR LF.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello world\n");
  EXPECT_EQ(HostFile("lpt1.prn"), std::string("\x1B*\x00\r\n", 5));
}

}  // namespace
