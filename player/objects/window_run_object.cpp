#include "player/objects/window_run_object.h"

#include "platform/graph/graph.h"
#include "platform/textkit/crt.h"
#include "player/objects/child_runs.h"
#include "player/show/show_state.h"

namespace player {

void WindowRunObject::Draw() const { DrawObjectMarker(*this); }

void WindowRunObject::Activate() {
  const TextWindowRun run = RunInFrameTextWindow(Window, Command);
  DrainKeyboard();
  // The key that ends the wait does nothing else: an extended key's scan code is taken too.
  if (textkit::ReadKey() == 0) textkit::ReadKey();
  graph::SetVisualPage(0);
  RestoreScreen(run.palette, run.screenFile);
  graph::SetViewPort(run.view.x1, run.view.y1, run.view.x2, run.view.y2, true);
}

}  // namespace player
