// A film and a frame through the film loop, as the player shows a film: the film's records name
// frames (the frame of the input among them, others missing), each frame's header sets the view,
// its stream is drawn and the viewer's keys (PgDn, Enter, Esc, typed whenever the show waits)
// leave it, until the film ends.
//
// The input is the frame "F.FRM", then (after the part separator) the film "FILM.GLB"; without a
// separator the film is empty. Besides the machine's invariants (fuzz_machine.h): the frame
// stream never leaves its file, the show ends, and its frames, objects, go-to stack and fonts give
// back every byte of the heap.

#include "platform/rtl/files.h"
#include "player/frame/frame_file.h"
#include "player/show/film_loop.h"
#include "tests/fuzz/fuzz_machine.h"
#include "tests/fuzz/show_start.h"

namespace {

using namespace player;

constexpr char kFrameName[] = "F.FRM", kFilmName[] = "FILM.GLB";

void PutFilm(fuzz::Input input) {
  const auto parts = fuzz::SplitParts(input, 2);
  fuzz::Folder::Put(kFrameName, *parts[0]);
  fuzz::Folder::Put(kFilmName, parts[1].value_or(""));
  fuzz::TakeFileSizes();
}

void Play(fuzz::Input) { fuzz::Check(PlayFilm(kFilmName, 0), "the film did not open"); }

}  // namespace

int main(int argc, char** argv) {
  return fuzz::ResidentMain(argc, argv,
                            {.setup = fuzz::StartShow,
                             .start = fuzz::StartInput,
                             .put = PutFilm,
                             .run = Play,
                             .finish = fuzz::FinishInput,
                             .feed = {{fuzz::key::kPgDn, fuzz::key::kEnter, fuzz::key::kEsc}, 1000,
                                      [] { return int64_t(FrameStream.Position); }},
                             .watch = fuzz::WatchFrameStream});
}
