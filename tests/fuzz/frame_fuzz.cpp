// A frame file through the interpreter, as the player shows it: the first showing (its
// animations run, its paced records wait, its objects are placed and those under the first test
// point act), then a drawing in the overview map, onto the EGA planes of the show's screen. The
// folder holds the fonts, a picture, a table, a text and a melody that the frame may name; keys
// answer the dialogs, pauses and screens that wait for one.
//
// Besides the machine's invariants (fuzz_machine.h): the stream's position never leaves the file,
// each drawing reads the stream to its end, the map's drawing (which neither paces nor animates)
// changes no pixel of the visible page outside the frame window, and the frame's objects,
// figures, trailing block and font give back every byte of the heap.

#include "player/frame/frame_file.h"
#include "player/frame/frame_interpreter.h"
#include "player/show/show_state.h"
#include "tests/fuzz/ega_checks.h"
#include "tests/fuzz/fuzz_machine.h"
#include "tests/fuzz/show_start.h"
#include "toolkit/services/lists/collection_kinds.h"

namespace {

using namespace player;

constexpr char kFrameName[] = "F.FRM";

// The film loop's go-to stack, which branches of the frame's objects push to.
void Start() {
  fuzz::StartInput();
  GotoStack = std::make_unique<toolkit::StrItemCollection>(5, 5);
}

void PutFrame(fuzz::Input input) {
  fuzz::Folder::Put(kFrameName, fuzz::Text(input));
  fuzz::TakeFileSizes();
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
  const fuzz::Planes shown = fuzz::TakePlanes();
  MapMode = true;
  Draw(false, false);
  MapMode = false;
  const ScreenRect& w = FrameWindow;
  fuzz::CheckDrawnInside(shown, 0, {w.x1, w.y1, w.x2, w.y2}, "the map's drawing left the frame window");
}

void Finish() {
  fuzz::FinishInput();
  GotoStack.reset();
}

}  // namespace

int main(int argc, char** argv) {
  return fuzz::ResidentMain(argc, argv,
                            {.setup = fuzz::StartShow,
                             .start = Start,
                             .put = PutFrame,
                             .run = ShowFrame,
                             .finish = Finish,
                             .feed = {{fuzz::key::kEnter, fuzz::key::kEsc}, 2000, [] { return int64_t(FrameStream.Position); }},
                             .watch = fuzz::WatchFrameStream});
}
