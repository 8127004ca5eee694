// A frame file through the interpreter, as the player shows it: the first showing (its
// animations run, its paced records wait, its objects are placed and those under the first test
// point act), then a drawing in the overview map, onto the EGA planes of the show's screen. The
// folder holds the fonts, a picture, a table, a text and a melody that the frame may name; keys
// answer the dialogs, pauses and screens that wait for one.
//
// Besides the machine's invariants (fuzz_machine.h): the stream's position never leaves the file,
// each drawing reads the stream to its end, and the frame's objects, figures, trailing block and
// font give back every byte of the heap.

#include <algorithm>

#include "platform/graph/graph.h"
#include "player/elements/trailing_block.h"
#include "player/film_loop.h"
#include "player/frame_file.h"
#include "player/frame_interpreter.h"
#include "player/frame_viewport.h"
#include "player/player_main.h"
#include "player/show_state.h"
#include "tests/fuzz/fuzz_machine.h"
#include "tests/fuzz/show_fixtures.h"
#include "toolkit/services/collection_kinds.h"
#include "toolkit/services/graph_state.h"
#include "toolkit/services/view_math.h"
#include "toolkit/ui/stroke_font.h"

namespace {

using namespace player;

constexpr char kFrameName[] = "F.FRM";
int32_t gFrameSize = 0;

void Setup() {
  fuzz::PutShowFixtures();
  InitialiseModules();
  StartShowScreen();
  SetShowWindows();
}

void Start() {
  int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
  graph::InitGraph(driver, mode, "");
  toolkit::InitViewMath();
  toolkit::ViewState = {};
  FrameHeader = {};
  FrameCommand = kStayOnFrame;
  InsideFrameViewport = false;
  MapMode = false;
  toolkit::ResetStrokeFont();
  GotoStack = std::make_unique<toolkit::StrItemCollection>(5, 5);
}

void PutFrame(fuzz::Input input) {
  fuzz::Folder::Put(kFrameName, fuzz::Text(input));
  gFrameSize = int32_t(input.size());
}

// A file shorter than its header has its command stream start past its end, and reads nothing.
void WatchStream() {
  if (!rtl::IsOpen(FrameStream.FileRecord)) return;
  fuzz::Check(FrameStream.Position >= 0 && FrameStream.Position <= std::max(gFrameSize, kCommandStreamStart),
              "the frame stream left its file");
}

void Draw(bool animate, bool paced) {
  InterpretFrame(animate, paced);
  if (rtl::IsOpen(FrameStream.FileRecord))
    fuzz::Check(FrameStream.Pos() >= FrameStream.Size(), "the drawing ended before the end of the stream");
}

void ShowFrame(fuzz::Input) {
  if (!OpenFrameStream(kFrameName)) fuzz::Fail("the frame file does not open");
  ReadFrameHeader();
  if (FrameStream.Size() == 0) SetDefaultView();
  Draw(true, true);
  MapMode = true;
  Draw(false, false);
  MapMode = false;
}

void Finish() {
  fuzz::Check(toolkit::GraphStateStack->Count() == 0, "a graphics state was pushed and not popped");
  ResetFrameLists();
  ClearTrailingBlock();
  FrameStream.Close();
  GotoStack.reset();
  toolkit::FreeStrokeFont();
}

}  // namespace

int main(int argc, char** argv) {
  fuzz::ResidentTarget target;
  target.setup = Setup;
  target.start = Start;
  target.put = PutFrame;
  target.run = ShowFrame;
  target.finish = Finish;
  target.feed = {{fuzz::key::kEnter, fuzz::key::kEsc}, 2000, [] { return int64_t(FrameStream.Position); }};
  target.watch = WatchStream;
  return fuzz::ResidentMain(argc, argv, target);
}
