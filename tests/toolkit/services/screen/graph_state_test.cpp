/*
 * Exercises the saving and restoring of graphics settings against a running graphics screen. A
 * test body changes settings through the graphics unit, pushes and pops around those changes, then
 * compares what the getters and the write mode probe report with what was there before the push.
 * The stack is a global that has to be initialised inside the running program, after graphics mode
 * is entered. The last two tests look at how the program ends: by a run-time error from an
 * unmatched pop, and by the exit chain clearing up.
 */
#include "toolkit/services/screen/graph_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/rtl/exit_chain.h"
#include "tests/support/program_fixture.h"

namespace {

using toolkit::PopGraphState;
using toolkit::PushGraphState;

void EnterGraphics() {
  int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
  graph::InitGraph(driver, mode, "");
}

// Enters graphics before creating the stack, then hands over to the body. Tests that need another
// order, or no graphics at all, call Run directly.
class GraphStateTest : public rtl_test::ProgramTest {
 protected:
  // The body on the graphics screen, with the stack initialised.
  int RunInGraphics(const std::function<void()>& body) {
    return Run([&] {
      EnterGraphics();
      toolkit::InitGraphStateStack();
      body();
    });
  }
};

// One comparable value for the settings a pop should bring back. The comparison goes field by
// field, so a field added here must also be added to the operator, or differences in it go
// unnoticed.
struct Settings {
  uint16_t colour;
  graph::FillSettings fill;
  graph::LineSettings line;
  graph::TextSettings text;
  bool xorMode;

  bool operator==(const Settings& o) const {
    return colour == o.colour && fill.pattern == o.fill.pattern && fill.colour == o.fill.colour &&
           line.style == o.line.style && line.pattern == o.line.pattern && line.thickness == o.line.thickness &&
           text.font == o.text.font && text.direction == o.text.direction && text.charSize == o.text.charSize &&
           text.horiz == o.text.horiz && text.vert == o.text.vert && xorMode == o.xorMode;
  }
};

// The write mode comes from the drawing probe, so this needs graphics mode, unlike a plain read of
// stored values.
Settings Current() {
  return {graph::GetColor(), graph::GetFillSettings(), graph::GetLineSettings(), graph::GetTextSettings(),
          toolkit::WriteModeIsXor()};
}

void Select(const Settings& s) {
  graph::SetColor(s.colour);
  graph::SetFillStyle(s.fill.pattern, s.fill.colour);
  graph::SetLineStyle(s.line.style, s.line.pattern, s.line.thickness);
  graph::SetTextStyle(s.text.font, s.text.direction, s.text.charSize);
  graph::SetTextJustify(s.text.horiz, s.text.vert);
  graph::SetWriteMode(s.xorMode ? graph::kXorMode : graph::kCopyMode);
}

// The two sets differ in every setting but the font, so a value left behind by the inner selection
// makes the comparison with kOuter fail.
const Settings kOuter{9, {5, 3}, {graph::kUserLine, 0xF0F0, 3}, {0, graph::kVertical, 2, 1, 1}, true};
const Settings kInner{14, {2, 7}, {graph::kDashedLine, 0, 1}, {0, graph::kHorizontal, 4, 2, 0}, false};

TEST_F(GraphStateTest, PopsGiveBackWhatEachPushFound) {
  RunInGraphics([] {
    const Settings defaults = Current();
    PushGraphState();
    Select(kOuter);
    PushGraphState();
    Select(kInner);
    EXPECT_EQ(toolkit::GraphStateStack->Count(), 2);
    PopGraphState();
    EXPECT_EQ(Current(), kOuter);
    PopGraphState();
    EXPECT_EQ(Current(), defaults);
    EXPECT_EQ(toolkit::GraphStateStack->Count(), 0);
  });
}

// The mode is judged by drawing: a one-point line in colour 3 over colour 6 gives 5 in XOR mode,
// where copy mode would leave 3.
TEST_F(GraphStateTest, AXorModePushedComesBackAfterCopyMode) {
  RunInGraphics([] {
    graph::SetWriteMode(graph::kXorMode);
    PushGraphState();
    graph::SetWriteMode(graph::kCopyMode);
    PopGraphState();
    graph::PutPixel(10, 10, 6);
    graph::SetColor(3);
    graph::Line(10, 10, 10, 10);
    EXPECT_EQ(graph::GetPixel(10, 10), 6 ^ 3);
  });
}

TEST_F(GraphStateTest, APushedUserPatternLeavesTheFillAsThePopFindsIt) {
  const uint8_t outer[8] = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
  const uint8_t inner[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  RunInGraphics([&] {
    // The snapshot holds no pattern bytes: a pushed pattern 12 is left alone at the pop.
    graph::SetFillPattern(outer, 4);
    PushGraphState();
    graph::SetFillPattern(inner, 6);
    PopGraphState();
    EXPECT_EQ(graph::GetFillSettings().pattern, graph::kUserFill);
    EXPECT_EQ(graph::GetFillSettings().colour, 6);
    // Tells the two patterns apart on row 0. The inner byte 0xAA lights x = 0 and leaves x = 1
    // dark, while the outer byte 0xFF would light both.
    graph::Bar(0, 0, 7, 1);
    EXPECT_EQ(graph::GetPixel(0, 0), 6);
    EXPECT_EQ(graph::GetPixel(1, 0), 0);

    // Any other pushed pattern comes back.
    graph::SetFillStyle(graph::kSolidFill, 3);
    PushGraphState();
    graph::SetFillPattern(inner, 6);
    PopGraphState();
    EXPECT_EQ(graph::GetFillSettings().pattern, graph::kSolidFill);
    EXPECT_EQ(graph::GetFillSettings().colour, 3);
  });
}

// The probe draws at (0, 0) of the viewport and puts the pixel back: the screen is as before.
TEST_F(GraphStateTest, TheWriteModeProbeLeavesTheScreenColourAndLineSettings) {
  RunInGraphics([] {
    for (const bool xorMode : {false, true}) {
      graph::SetViewPort(0, 0, graph::kMaxX, graph::kMaxY, true);
      graph::ClearDevice();
      graph::PutPixel(100, 50, 13);
      // The viewport starts at the lit pixel, so the probe's (0, 0) falls on colour 13 and a pixel
      // merely cleared afterwards would be noticed.
      graph::SetViewPort(100, 50, 200, 80, true);
      graph::SetColor(9);
      graph::SetLineStyle(graph::kUserLine, 0x1234, 3);
      graph::SetWriteMode(xorMode ? graph::kXorMode : graph::kCopyMode);
      EXPECT_EQ(toolkit::WriteModeIsXor(), xorMode);
      EXPECT_EQ(graph::GetPixel(0, 0), 13);
      EXPECT_EQ(graph::GetColor(), 9);
      const graph::LineSettings line = graph::GetLineSettings();
      EXPECT_EQ(line.style, graph::kUserLine);
      EXPECT_EQ(line.pattern, 0x1234);
      EXPECT_EQ(line.thickness, 3);
      // Back to the full screen before counting, since GetPixel takes viewport coordinates.
      graph::SetViewPort(0, 0, graph::kMaxX, graph::kMaxY, true);
      int lit = 0;
      for (int y = 0; y <= graph::kMaxY; ++y)
        for (int x = 0; x <= graph::kMaxX; ++x) lit += graph::GetPixel(x, y) != 0;
      EXPECT_EQ(lit, 1) << "only the pixel at (100, 50) is lit";
    }
  });
}

TEST_F(GraphStateTest, APopWithNothingPushedRingsThreeTimesAndStopsWithError7) {
  // Covers both an empty stack and one never created; each must end the program inside the pop, so
  // the assignment after it is not reached.
  for (const bool initialised : {true, false}) {
    std::string reached;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = Run([&] {
      if (initialised) toolkit::InitGraphStateStack();
      PopGraphState();
      reached = "after the pop";
    });
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 7);
    EXPECT_EQ(out, "\a\a\a");
    EXPECT_NE(err.find("run-time error 7"), std::string::npos) << err;
    EXPECT_EQ(reached, "");
  }
}

TEST_F(GraphStateTest, TheExitProcedureDisposesOfTheStackAndChainsOn) {
  bool chained = false;
  Run([&] {
    EnterGraphics();
    rtl::ExitProcedure previous = rtl::ExitProc;
    // Installed before the stack is initialised, so the stack's own exit procedure runs first and
    // has to pass control on to this one. Putting previous back lets the rest of the chain run
    // too.
    rtl::ExitProc = [&chained, previous] {
      chained = true;
      rtl::ExitProc = previous;
    };
    toolkit::InitGraphStateStack();
    // Two states stay pushed on purpose: the stack is disposed of while it still has entries.
    PushGraphState();
    PushGraphState();
  });
  EXPECT_TRUE(chained);
  EXPECT_EQ(toolkit::GraphStateStack, nullptr);
}

}  // namespace
