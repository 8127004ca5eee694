/*
 * Keeps the graphics library's drawing settings on a stack of heap records. InitGraphStateStack
 * makes the stack at start-up; PushGraphState then appends a snapshot, which the collection owns
 * from there on, and PopGraphState applies the last one and frees it. The write mode in a snapshot
 * comes from a trial drawing in WriteModeIsXor.
 */
#include "toolkit/services/screen/graph_state.h"

#include "platform/graph/graph.h"
#include "platform/rtl/exit_chain.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/text_file.h"

namespace toolkit {

std::unique_ptr<Collection> GraphStateStack;

namespace {

constexpr int16_t kStackLimit = 10;
constexpr int16_t kStackDelta = 5;
constexpr uint8_t kEmptyStackError = 7;

}  // namespace

bool WriteModeIsXor() {
  const graph::LineSettings line = graph::GetLineSettings();
  // A solid line one pixel wide keeps the caller's dash pattern and thickness out of the test.
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
  const uint16_t pixel = graph::GetPixel(0, 0);
  const uint16_t colour = graph::GetColor();
  graph::SetColor(2);
  graph::PutPixel(0, 0, 1);
  // In XOR mode the pixel goes from 1 to 3 and back to 1; in copy mode it becomes 2 and stays 2.
  graph::Line(0, 0, 0, 0);
  graph::Line(0, 0, 0, 0);
  const bool xorMode = graph::GetPixel(0, 0) == 1;
  graph::PutPixel(0, 0, pixel);
  graph::SetColor(colour);
  graph::SetLineStyle(line.style, line.pattern, line.thickness);
  return xorMode;
}

void PushGraphState() {
  const graph::FillSettings fill = graph::GetFillSettings();
  const graph::LineSettings line = graph::GetLineSettings();
  const graph::TextSettings text = graph::GetTextSettings();
  auto* state = new GraphState{uint8_t(graph::GetColor()), 0,
                               fill.pattern, fill.colour,
                               line.style, line.pattern, line.thickness,
                               text.font, text.direction, text.charSize, text.horiz, text.vert};
  state->XorMode = WriteModeIsXor();
  GraphStateStack->Append(state);
}

void PopGraphState() {
  if (!GraphStateStack || GraphStateStack->Count() == 0) {
    rtl::Write(rtl::Output(), "\a\a\a");
    rtl::RunError(kEmptyStackError);
  }
  const int16_t last = int16_t(GraphStateStack->Count() - 1);
  const auto* state = static_cast<const GraphState*>(GraphStateStack->At(last));
  graph::SetColor(state->Colour);
  graph::SetWriteMode(state->XorMode ? graph::kXorMode : graph::kCopyMode);
  if (state->FillPattern != graph::kUserFill) graph::SetFillStyle(state->FillPattern, state->FillColour);
  graph::SetLineStyle(state->LineStyle, state->LinePattern, state->LineThickness);
  graph::SetTextStyle(state->TextFont, state->TextDirection, state->TextSize);
  graph::SetTextJustify(state->TextHoriz, state->TextVert);
  // Frees the snapshot that state points to, so it comes after the last use of it.
  GraphStateStack->FreeAt(last);
}

void InitGraphStateStack() {
  // The exit procedure found here is captured and put back once the stack is gone, so the chain
  // goes on with it.
  rtl::ExitProcedure previous = rtl::ExitProc;
  rtl::ExitProc = [previous] {
    GraphStateStack.reset();
    rtl::ExitProc = previous;
  };
  GraphStateStack = std::make_unique<Collection>(kStackLimit, kStackDelta);
}

}  // namespace toolkit
