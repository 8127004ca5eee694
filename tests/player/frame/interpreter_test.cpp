// The frame interpreter: the run's start, dispatch, skipping, the key check after every record,
// and frames that are damaged or hostile.

#include "player/frame/frame_interpreter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/graph/graph.h"
#include "player/drawing/drawing_state.h"
#include "tests/player/player_fixture.h"

namespace {

using namespace player;

// One record of every kind, in opcode table order.
constexpr const char* kEveryRecord = R"frame(char "Б" 10 20
flood-fill 1 2 3
move-region 1 2 3 4 5 6
move-image 1 0 0 20 20 50 50 60 60
rotate-region 1 2 3 4 5 6 45
colour 4
background 3
line-style 2 1
fill-pattern 3
text-height 12.5
pause 0
melody 1.0 300 20 20 "ГИМН.MEL"
plotter 1.0 500 20 12
  axes 100 50
  formula "Y1=SIN(X1)"
  point 1.5 2
end
animate-figure 1 10 0 0 0 0 1.5708 1 1 1 0 0 0 8
sound 1.0 340 20 20 "ЗВУК.SND"
picture "ДОМ.PCX" 0 0 1.0
unused-43 5
unused-44 6
fill-quad 1 2 3 4 5 6 7 8
erase-quad 1 2 3 4 5 6 7 8
figure 0 0 0  100 0 0  0 100 0  edges 1-2 2-3 3-1
window-run 1.0 10 20 16 0 0 300 200 "DIR"
frame-link 0 0 100 50 "NEXT.FRM"
font "litt.chr"
delay 0
polygon 0 0 100 0 100 50
run 1.0 10 20 16 "EDIT.EXE A.TXT"
spray 40 1 4 10 10 20 20
text-file 1 2 300 200 "ТЕКСТ.TXT"
picture-effect "ДОМ.PCX" 0 0 1.0 2 5
morph 10 1
figure 0 0 0  50 50 0  100 0 0  edges 1-2 2-3
table "КЛАСС.DBF" [0 2 3] 1 10 20 30
run-branch 1.0 10 20 16 "QUZ1.EXE" 75 "OK.FRM" 80 "NO.FRM"
window-run-branch 1.0 10 20 16 "QUZ3.EXE" 0 0 320 175 75 "OK.FRM"
run-config 1.0 10 20 16 "SHOW.EXE" 1
other -32500 01 02 03 04
)frame";

// The marker at the end of a frame: reached when FillPatternIndex is 7 afterwards.
constexpr const char* kMarker = "fill-pattern 7\n";

class Interpreter : public player_test::PlayerTest {
 protected:
  // The frame's run (with the body's checks after it) on the show's machine.
  void RunFrame(const std::string& text, const std::function<void()>& after, bool paced = false,
                const std::function<void()>& before = [] {}) {
    PutFrame("F.FRM", text);
    EXPECT_EQ(RunShow([&] {
                ASSERT_TRUE(OpenFrameStream("F.FRM"));
                ReadFrameHeader();
                before();
                InterpretFrame(paced, paced);
                EXPECT_GE(FrameStream.Pos(), FrameStream.Size()) << text;  // the stream at its end
                after();
              }),
              0)
        << text;
  }
  // The fill pattern index a frame leaves.
  int16_t PatternAfter(const std::string& text, bool paced = false) {
    int16_t index = 0;
    RunFrame(text, [&] { index = FillPatternIndex; }, paced);
    return index;
  }
};

TEST_F(Interpreter, AnEmptyStreamClearsTheFrameWindowOnly) {
  RunFrame(
      "", [] {
        EXPECT_EQ(graph::GetPixel(1, 1), 0);
        EXPECT_EQ(graph::GetPixel(639, 329), 0);
        EXPECT_EQ(graph::GetPixel(0, 0), 5);      // outside the frame window
        EXPECT_EQ(graph::GetPixel(320, 330), 5);  // the status bar's strip
        EXPECT_EQ(ActiveObjects->Count(), 0);
        EXPECT_EQ(FigureList->Count(), 0);
        EXPECT_FALSE(InsideFrameViewport);
        EXPECT_EQ(graph::GetViewSettings().x2, 639);
        EXPECT_EQ(graph::GetViewSettings().y2, 349);
      },
      false, [] {
        graph::SetFillStyle(graph::kSolidFill, 5);
        graph::Bar(0, 0, 639, 349);
      });
}

TEST_F(Interpreter, EveryRecordIsReadThroughToTheMarker) {
  EXPECT_EQ(PatternAfter(std::string(kEveryRecord) + kMarker), 7);
  EXPECT_EQ(PatternAfter(std::string(kEveryRecord) + kMarker, true), 7);
  EXPECT_EQ(PatternAfter(std::string("no-header\n") + kEveryRecord + kMarker), 1);  // out of step: no marker
}

TEST_F(Interpreter, WordsFromMinus32000UpThatAreNoCharacterEndTheFrame) {
  for (const char* word : {"-32000", "0", "1", "31999", "32256", "32767", "-1"})
    EXPECT_EQ(PatternAfter(std::string("fill-pattern 4\nstop ") + word + "\n" + kMarker), 4) << word;
  EXPECT_EQ(PatternAfter(std::string("char 0 1 1\nchar 255 1 1\n") + kMarker), 7);
}

TEST_F(Interpreter, UnlistedRecordsAreSkippedByTheirLength) {
  EXPECT_EQ(PatternAfter(std::string("other -32500 01 02 03 04\n") + kMarker), 7);
  EXPECT_EQ(PatternAfter(std::string("other -32001\n") + kMarker), 7);
  EXPECT_EQ(PatternAfter(std::string("other -32768 ff ff\n") + kMarker), 7);
  // A length that would go back, or past the end of the file, ends the frame.
  EXPECT_EQ(PatternAfter(std::string("fill-pattern 5\nother -32500 length=-6\n") + kMarker), 5);
  EXPECT_EQ(PatternAfter(std::string("fill-pattern 5\nother -32500 01 length=-4\n") + kMarker), 5);
  EXPECT_EQ(PatternAfter(std::string("fill-pattern 5\nother -32500 01 length=9\n") + kMarker), 5);
}

TEST_F(Interpreter, StateRecords) {
  PutFrame("EMPTY.FRM", "");
  RunFrame(
      "colour 4\nline-style 2 3\nfill-pattern 3\ntext-height 12.5\npause 1\ndelay 250\nfont \"litt.chr\"\n",
      [] {
        EXPECT_EQ(graph::GetColor(), 4);
        EXPECT_EQ(LineStyleIndex, 2);
        EXPECT_EQ(graph::GetLineSettings().style, graph::kUserLine);
        EXPECT_EQ(graph::GetLineSettings().pattern, 0xF0F0);
        EXPECT_EQ(graph::GetLineSettings().thickness, 3);
        EXPECT_EQ(FillPatternIndex, 3);
        EXPECT_EQ(graph::GetFillSettings().pattern, graph::kUserFill);
        EXPECT_EQ(graph::GetFillSettings().colour, 4);
        EXPECT_EQ(rtl::ToDouble(TextScale), 12.5);
        EXPECT_TRUE(PauseMode);
        EXPECT_EQ(ObjectDelay, 250);
        // The font is taken from the frame file's directory.
        EXPECT_TRUE(FontName.ends_with("\\litt.chr")) << FontName;
        EXPECT_GT(FontName.size(), std::string("litt.chr").size());
        // The next run starts afresh.
        FrameStream.Close();
        ASSERT_TRUE(OpenFrameStream("EMPTY.FRM"));
        InterpretFrame(false, false);
        EXPECT_EQ(graph::GetColor(), 15);
        EXPECT_EQ(LineStyleIndex, 1);
        EXPECT_EQ(graph::GetLineSettings().pattern, 0xFFFF);
        EXPECT_EQ(FillPatternIndex, 1);
        EXPECT_EQ(graph::GetFillSettings().pattern, graph::kSolidFill);
        EXPECT_EQ(rtl::ToDouble(TextScale), 20.0);
        EXPECT_FALSE(PauseMode);
        EXPECT_EQ(ObjectDelay, 0);
        EXPECT_EQ(FontName, "trip.chr");
      });
}

TEST_F(Interpreter, IndicesOutsideTheirTablesKeepTheCurrentOne) {
  RunFrame("fill-pattern 5\nline-style 3 1\nfill-pattern 0\nfill-pattern 17\nline-style 0 3\nline-style 5 1\n", [] {
    EXPECT_EQ(FillPatternIndex, 5);
    EXPECT_EQ(LineStyleIndex, 3);
    EXPECT_EQ(graph::GetLineSettings().pattern, 0xFF88);
  });
}

TEST_F(Interpreter, Background) {
  // Colour 0 shows EGA colour 24 in palette entry 0, as every run's start does; another colour
  // becomes the background.
  RunFrame("background 3\n", [] { EXPECT_EQ(graph::GetPalette().colours[0], 3); });
  RunFrame("background 3\nbackground 0\n", [] { EXPECT_EQ(graph::GetPalette().colours[0], 24); });
  RunFrame("", [] { EXPECT_EQ(graph::GetPalette().colours[0], 24); });
}

// Keys reach the machine while a paced frame is drawn: each "char" waits the delay of 100 ms.
constexpr const char* kPacedFrame =
    "delay 100\nchar 65 0 0\nfill-pattern 2\nchar 65 0 0\nfill-pattern 3\nchar 65 0 0\nfill-pattern 4\n";

TEST_F(Interpreter, EscDuringDrawingStopsTheFrame) {
  RunFrame(
      kPacedFrame,
      [] {
        EXPECT_EQ(FillPatternIndex, 2);
        EXPECT_EQ(FrameCommand, 27);
      },
      true, [] { KeyAfter(150, 0x01, 27); });
}

TEST_F(Interpreter, TwoKeysTypedQuicklyLeaveTheLastCodeRead) {
  struct Case {
    std::vector<std::pair<uint8_t, uint8_t>> keys;  // scan, character, 10 ms apart from 150 ms
    int16_t pattern;
    uint8_t command;
  };
  const Case cases[] = {
      {{{0x01, 27}, {0x2D, 'x'}}, 4, 'x'},  // Esc read first and 'x' over it: the frame goes on
      {{{0x2D, 'x'}, {0x01, 27}}, 2, 27},   // Esc read last: the frame stops
      {{{0x01, 27}, {0x2D, 'x'}, {0x15, 'y'}}, 4, 'y'},
      {{{0x48, 0}}, 4, 0x48},               // an extended key leaves its scan code
  };
  for (const Case& c : cases) {
    RunFrame(
        kPacedFrame,
        [&] {
          EXPECT_EQ(FillPatternIndex, c.pattern);
          EXPECT_EQ(FrameCommand, c.command);
        },
        true, [&] {
          for (size_t i = 0; i < c.keys.size(); ++i) KeyAfter(150 + 10 * i, c.keys[i].first, c.keys[i].second);
        });
  }
}

TEST_F(Interpreter, KeysWaitingBeforeTheRunAreDrainedAndDoNotStopIt) {
  RunFrame(
      kPacedFrame,
      [] {
        EXPECT_EQ(FillPatternIndex, 4);
        EXPECT_EQ(FrameCommand, 27);
      },
      true, [] {
        KeyAfter(0, 0x2D, 'x');
        KeyAfter(0, 0x01, 27);
        pc::M().Delay(1);
      });
}

TEST_F(Interpreter, PacingWaitsTheObjectDelayOnlyOnAFirstShowing) {
  for (bool paced : {true, false}) {
    uint64_t took = 0;
    RunFrame(
        kPacedFrame, [&] { took = pc::ToMs(pc::M().Now()) - took; }, paced,
        [&] { took = pc::ToMs(pc::M().Now()); });
    if (paced)
      EXPECT_GE(took, 300u);
    else
      EXPECT_LT(took, 50u);
  }
}

// Damaged and hostile frames end without a crash or a hang, the stream at its end.
TEST_F(Interpreter, DamagedFramesEndTheStream) {
  struct Case {
    std::string text;
    int16_t pattern;  // what the frame leaves
  };
  const Case cases[] = {
      {"fill-pattern 5\nline-style 3 2\ncut 2\n", 5},          // the last record cut short
      {"fill-pattern 5\nbytes 07\n", 5},                       // a stray byte
      {"fill-pattern 5\nword -32009\n", 5},                    // an opcode without its operand
      {"fill-pattern 5\nword -32100 500\nbytes 00\n", 5},      // 500 points
      {"fill-pattern 5\nword -32100 -1\nfill-pattern 7\n", 5},
      {"fill-pattern 5\nfigure 0 0 0 1 1 1 edges 1-2 count=400\n", 5},
      {"fill-pattern 5\npolygon 1 1 count=20000\nfill-pattern 7\n", 5},
      {"fill-pattern 5\npolygon 1 1 2 2 count=3\n", 5},
      {"fill-pattern 5\nspray 40 1 4 10 10 20 20\ncut 2\n", 5},  // no terminator
      {"fill-pattern 5\nmove-image 1 0 0 20 20 50 50\ncut 2\n", 5},
      {"fill-pattern 5\nmove-image 1 0 0 20 20 50 50\ncut 4\n", 5},
      {"fill-pattern 5\nplotter 1.0 0 0 1\n formula-count 21\nend\nfill-pattern 7\n", 5},
      {"fill-pattern 5\nplotter 1.0 0 0 1\n point-count 9\nend\n", 5},
      {"fill-pattern 5\nplotter 1.0 0 0 1\n formula \"X\"\nend\ncut 1\n", 5},
      {"fill-pattern 5\nrun-branch 1.0 0 0 1 \"X\" 75 \"OK.FRM\" length=-200\nfill-pattern 7\n", 5},
      {"fill-pattern 5\nrun-branch 1.0 0 0 1 \"X\" 75 \"OK.FRM\" length=32767\n", 5},
      {"fill-pattern 5\nfont 70:\"trip.chr\"\n", 5},            // a name longer than the file
      {"fill-pattern 5\ntable \"T.DBF\" [1 2] 1 2 3 4 count=30000\n", 5},
      {"fill-pattern 5\nrun 1.0 0 0 1 \"CMD\"\ncut 2\n", 5},
      {"cut 10\n", 1},                                         // a header cut short
  };
  for (const Case& c : cases) EXPECT_EQ(PatternAfter(c.text, true), c.pattern) << c.text;
  // A string longer than its capacity is read whole and cut: the record after it is reached.
  RunFrame("font 100:\"" + std::string(100, 'F') + "\"\n" + kMarker, [] {
    EXPECT_EQ(FillPatternIndex, 7);
    EXPECT_TRUE(FontName.ends_with(std::string(64, 'F'))) << FontName;
    EXPECT_FALSE(FontName.ends_with(std::string(65, 'F'))) << FontName;
  });
}

TEST_F(Interpreter, ATinyFileShowsNothing) {
  PutFrame("F.FRM", "no-header\nbytes 04 00 05\n");
  EXPECT_EQ(RunShow([] {
              ASSERT_TRUE(OpenFrameStream("F.FRM"));
              ReadFrameHeader();
              InterpretFrame(true, true);
              EXPECT_EQ(FillPatternIndex, 1);
            }),
            0);
}

TEST_F(Interpreter, TheTrailingBlockEndsTheStreamAndTheFileStaysAsItIs) {
  const std::string text = std::string("fill-pattern 5\ntrailing-block 3 14\n") + kMarker;
  PutFrame("F.FRM", text);
  const std::string before = HostFile("F.FRM");
  RunFrame(text, [] { EXPECT_EQ(FillPatternIndex, 5); }, true);
  EXPECT_EQ(HostFile("F.FRM"), before);
}

}  // namespace
