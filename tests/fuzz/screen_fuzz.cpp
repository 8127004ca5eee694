// A planar screen file through the screen-file reader, as the player and the toolkit put saved
// screens back: at the viewport's corner and at a place where the rectangle runs past its edges,
// clipped to a viewport of the visible page. What it drew is then saved to a temporary file and
// put back over a cleared screen, as a dialog saves and restores what it covers.
//
// Besides the machine's invariants (fuzz_machine.h): no byte lands outside the viewport or on the
// hidden page, and a rectangle saved and put back gives the same pixels and leaves no file.

#include "platform/graph/graph.h"
#include "tests/fuzz/ega_checks.h"
#include "tests/fuzz/fuzz_machine.h"
#include "tests/fuzz/show_start.h"
#include "toolkit/services/screen/screen_files.h"

namespace {

constexpr char kScreenName[] = "S.SCR";
// Whole bytes across, as the files hold them.
constexpr fuzz::PixelRect kViewport{40, 30, 599, 319};

void PutScreen(fuzz::Input input) { fuzz::Folder::Put(kScreenName, fuzz::Text(input)); }

void PutBack(fuzz::Input) {
  const fuzz::Planes before = fuzz::TakePlanes();
  graph::SetViewPort(kViewport.x1, kViewport.y1, kViewport.x2, kViewport.y2, true);
  bool ok = false;
  toolkit::LoadScreenRect(0, 0, kScreenName, false, ok);
  toolkit::LoadScreenRect(480, 250, kScreenName, false, ok);
  graph::SetViewPort(0, 0, graph::kMaxX, graph::kMaxY, true);
  fuzz::CheckDrawnInside(before, 0, kViewport, "a screen file drew outside the viewport");
  fuzz::CheckDrawnInside(before, 1, fuzz::kNoPixels, "a screen file drew on the hidden page");

  const fuzz::Planes drawn = fuzz::TakePlanes();
  std::string saved;
  toolkit::SaveScreenToTempFile(int16_t(kViewport.x1), int16_t(kViewport.y1), int16_t(kViewport.x2),
                                int16_t(kViewport.y2), "", saved, ok);
  if (!ok) return;
  graph::ClearDevice();
  graph::SetViewPort(kViewport.x1, kViewport.y1, kViewport.x2, kViewport.y2, true);
  toolkit::LoadScreenRect(0, 0, saved, true, ok);
  graph::SetViewPort(0, 0, graph::kMaxX, graph::kMaxY, true);
  fuzz::Check(ok, "a saved rectangle could not be put back");
  fuzz::CheckDrawnInside(drawn, 0, fuzz::kNoPixels, "a saved rectangle came back changed");
}

}  // namespace

int main(int argc, char** argv) {
  return fuzz::ResidentMain(argc, argv,
                            {.setup = fuzz::StartShow,
                             .start = fuzz::StartInput,
                             .put = PutScreen,
                             .run = PutBack,
                             .finish = fuzz::FinishInput});
}
