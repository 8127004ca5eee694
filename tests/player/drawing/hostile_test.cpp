// Damaged and hostile frames with drawing records: every cut of a frame, paths and spray lists
// without their terminators, huge and extreme operands, broken fonts and text files. Each ends
// its stream without a crash or a hang; where the stream goes on, the record after it is reached.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/drawing/drawing_state.h"
#include "tests/player/drawing_fixture.h"
#include "tools/frameasm/assembler.h"

namespace {

using namespace player;

// Reached when FillPatternIndex is 7 afterwards.
constexpr const char* kMarker = "fill-pattern 7\n";

constexpr const char* kDrawingRecords = R"frame(font "trip.chr"
text-height 30
colour 14
char "Ж" 100 60
fill-quad 100 100 200 100 200 150 100 150
erase-quad 120 110 180 110 180 140 120 140
polygon 300 50 400 50 400 150
flood-fill 500 200 14
move-region 100 100 200 150 300 200
rotate-region 300 200 400 250 350 225 30
spray 40 1 4 10 10 20 20
move-image 1 0 0 20 20 50 50 60 60
text-file 1 2 300 200 "T.TXT"
)frame";

class Hostile : public drawing_test::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    PutHostFile("T.TXT", "Строка\r\nВторая строка\r\n");
  }
  // Whether the frame's stream is read through to the marker; the error boxes of refused regions
  // are closed with Enter.
  bool ReachesMarker(const std::string& text) {
    bool reached = false;
    RunFrame(text + kMarker, [&] { reached = FillPatternIndex == 7; }, CloseErrorBoxWithEnter);
    return reached;
  }
};

TEST_F(Hostile, EveryCutOfAFrameOfDrawingRecordsEndsItsStream) {
  const size_t size = frameasm::Assemble(kDrawingRecords).size();
  for (size_t cut = 1; cut < size - 30; ++cut)
    RunFrame(std::string(kDrawingRecords) + "cut " + std::to_string(cut) + "\n", [] {});
}

TEST_F(Hostile, PathsAndSprayListsEndAtTheEndOfTheStreamWithoutTheirTerminator) {
  for (const char* text :
       {"word -32406 40 1 4 10 10 20 20\n", "word -32406 40 1 4 10\n", "word -32007 1 0 0 20 20 50 50\n",
        "word -32007 1 2000 2000 3000 3000 50\n", "word -32406 40 1 4\n", "word -32007 1 0 0\n"})
    EXPECT_FALSE(ReachesMarker(text)) << text;  // the marker is read as a point
}

TEST_F(Hostile, AnOffScreenPathIsSkippedInPairsAndOnlyAnXEndsIt) {
  // A y of -32111 is a coordinate; the path ends at the x after it.
  EXPECT_TRUE(ReachesMarker("word -32007 1 2000 2000 3000 3000 5 -32111 7 8 -32111\n"));
  EXPECT_TRUE(ReachesMarker("word -32007 1 0 0 20 20 5 -32111 7 8 -32111\n"));
  EXPECT_TRUE(ReachesMarker("word -32406 40 1 4 5 -32222 7 8 -32222\n"));
}

TEST_F(Hostile, ExtremeOperandsDrawWhatFitsAndGoOn) {
  std::string noise;
  for (int i = 0; i < 4000; ++i) noise += char(i * 37 % 256);
  PutHostFile("NOISE.TXT", noise);
  std::string lines;
  for (int i = 0; i < 3000; ++i) lines += "Строка номер " + std::to_string(i) + "\r\n";
  PutHostFile("LINES.TXT", lines);
  PutHostFile("LONG.TXT", std::string(400, 'W') + "\r\n");
  std::string points;  // 300 squares at the densest spray
  for (int i = 0; i < 300; ++i) points += " " + std::to_string(i * 2) + " " + std::to_string(i);
  const std::vector<std::string> frames = {
      "spray 1 0 32767 0 0\n",  // a square larger than the window
      "spray 255 1 20" + points + "\n",
      "spray -1 -1 -32768 100 100\n",
      "text-height 1e30\nchar \"A\" 100 100\n",
      "text-height -50\nchar \"A\" 100 100\n",
      "text-height 0\nchar \"A\" 100 100\n",
      "text-height 1e-30\nchar \"A\" 100 100\n",
      "rotate-region 100 100 140 120 100 100 1e30\n",
      "rotate-region 100 100 140 120 100 100 -1e30\n",
      "rotate-region 0 0 639 349 320 175 45\n",  // an image of 64 KB or more
      "rotate-region 0 0 639 30 32767 -32768 45\n",
      "move-region 0 0 639 10 -32768 32767\n",
      "move-region 639 349 0 0 0 0\n",
      "flood-fill 32767 32767 300\n",
      "flood-fill -1 -1 -1\n",
      "text-file -32000 -32000 32000 32000 \"LONG.TXT\"\n",
      "text-file 10 10 10 10 \"LONG.TXT\"\n",
      "text-file 10 10 600 300 \"LINES.TXT\"\n",
      "text-file 10 10 600 300 \"NOISE.TXT\"\n",
      "text-file 10 10 600 300 \"\"\n",
      "text-file 10 10 600 300 \"..\"\n",
      "text-file 10 10 600 300 \"EMMXXXX0\"\n",
      "scale 1e30\nchar \"A\" 1 1\nspray 100 0 5 1 1\ntext-file 1 1 5 5 \"LONG.TXT\"\n",
      "scale 0.002\nchar \"A\" 1 1\nspray 100 0 5 1 1\ntext-file 1 1 5 5 \"LONG.TXT\"\n",
      "polygon count=0\n",
      "polygon 5 5 count=1\n",
      "polygon 5 5 6 6 count=2\n",
  };
  for (const std::string& frame : frames) EXPECT_TRUE(ReachesMarker(frame)) << frame;
}

TEST_F(Hostile, BrokenFontsDrawNoTextAndTheFrameGoesOn) {
  for (const char* font : {"badshort.chr", "badcount.chr", "badoffs.chr", "badterm.chr"})
    EXPECT_TRUE(ReachesMarker(std::string("font \"") + font +
                              "\"\nchar \"A\" 100 100\nchar \"I\" 120 100\n"
                              "text-file 10 10 300 200 \"T.TXT\"\n"))
        << font;
}

}  // namespace
