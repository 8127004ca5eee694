// A film and a frame through the film loop, as the player shows a film: the film's records name
// frames (the frame of the input among them, others missing), each frame's header sets the view,
// its stream is drawn and the viewer's keys (PgDn, Enter, Esc, typed whenever the show waits)
// leave it, until the film ends.
//
// The input is the frame "F.FRM", then (after the part separator) the film "FILM.GLB"; without a
// separator the film is empty. Besides the machine's invariants (fuzz_machine.h): the frame
// stream never leaves its file, the show ends, and its frames, objects, go-to stack and fonts give
// back every byte of the heap.

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "platform/graph/graph.h"
#include "platform/rtl/files.h"
#include "player/elements/trailing_block.h"
#include "player/film_loop.h"
#include "player/frame_file.h"
#include "player/player_main.h"
#include "player/show_state.h"
#include "tests/fuzz/fuzz_machine.h"
#include "tests/fuzz/show_fixtures.h"
#include "toolkit/services/graph_state.h"
#include "toolkit/services/view_math.h"
#include "toolkit/ui/stroke_font.h"

namespace {

using namespace player;

constexpr char kFrameName[] = "F.FRM", kFilmName[] = "FILM.GLB";
// The sizes of the folder's files by their upper-case names: any of them may be shown as a frame.
std::map<std::string, int32_t> gSizes;

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void Setup() {
  fuzz::PutShowFixtures();
  InitialiseModules();
  StartShowScreen();
}

void Start() {
  int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
  graph::InitGraph(driver, mode, "");
  toolkit::InitViewMath();
  toolkit::ViewState = {};
  FrameHeader = {};
  MapMode = false;
  toolkit::ResetStrokeFont();
}

void PutFilm(fuzz::Input input) {
  const auto parts = fuzz::SplitParts(input, 2);
  fuzz::Folder::Put(kFrameName, *parts[0]);
  fuzz::Folder::Put(kFilmName, parts[1].value_or(""));
  gSizes.clear();
  for (const auto& [name, entry] : fuzz::Folder::List()) gSizes[Upper(name)] = int32_t(entry.first);
}

// A file shorter than its header has its command stream start past its end, and reads nothing.
void WatchStream() {
  if (!rtl::IsOpen(FrameStream.FileRecord)) return;
  const auto size = gSizes.find(Upper(FrameStream.FileRecord.name));
  if (size == gSizes.end()) return;
  fuzz::Check(FrameStream.Position >= 0 && FrameStream.Position <= std::max(size->second, kCommandStreamStart),
              "the frame stream left its file");
}

void Play(fuzz::Input) { fuzz::Check(PlayFilm(kFilmName, 0), "the film did not open"); }

void Finish() {
  fuzz::Check(toolkit::GraphStateStack->Count() == 0, "a graphics state was pushed and not popped");
  ResetFrameLists();
  ClearTrailingBlock();
  FrameStream.Close();
  toolkit::FreeStrokeFont();
}

}  // namespace

int main(int argc, char** argv) {
  fuzz::ResidentTarget target;
  target.setup = Setup;
  target.start = Start;
  target.put = PutFilm;
  target.run = Play;
  target.finish = Finish;
  target.feed = {{fuzz::key::kPgDn, fuzz::key::kEnter, fuzz::key::kEsc}, 1000,
                 [] { return int64_t(FrameStream.Position); }};
  target.watch = WatchStream;
  return fuzz::ResidentMain(argc, argv, target);
}
