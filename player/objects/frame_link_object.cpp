/*
 * Marks a link zone on the screen and, when a point hits it, leaves for the frame it names.
 * Activate works only through shared state: a name on GotoStack, FrameStream at its end and
 * FrameCommand. The zone stays in world units and is converted at each call, so marks and hit area
 * follow the current view.
 */
#include "player/objects/frame_link_object.h"

#include "platform/graph/graph.h"
#include "player/drawing/frame_geometry.h"
#include "player/drawing/frame_viewport.h"
#include "player/frame/frame_file.h"
#include "player/objects/child_runs.h"
#include "player/show/show_state.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"

namespace player {

namespace {

constexpr uint16_t kLinkColour = 11;
constexpr int kTick = 5;

}  // namespace

void FrameLinkObject::Draw() const {
  toolkit::PushGraphState();
  EnterFrameViewport();
  graph::SetColor(kLinkColour);
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
  const int x1 = toolkit::WorldToScreenX(Zone.x1), y1 = toolkit::WorldToScreenY(Zone.y1);
  const int x2 = toolkit::WorldToScreenX(Zone.x2), y2 = toolkit::WorldToScreenY(Zone.y2);
  // With corners at x 100 and 200 the horizontal ticks run from 100 to 105 and from 200 back to
  // 195.
  graph::Line(x1, y1, x1 + kTick, y1);
  graph::Line(x1, y1, x1, y1 + kTick);
  graph::Line(x1, y2, x1, y2 - kTick);
  graph::Line(x1, y2, x1 + kTick, y2);
  graph::Line(x2, y1, x2 - kTick, y1);
  graph::Line(x2, y1, x2, y1 + kTick);
  graph::Line(x2, y2, x2, y2 - kTick);
  graph::Line(x2, y2, x2 - kTick, y2);
  LeaveFrameViewport();
  toolkit::PopGraphState();
}

void FrameLinkObject::HitTest(int16_t x, int16_t y) {
  if (PointInRect(toolkit::WorldToScreenX(Zone.x1), toolkit::WorldToScreenY(Zone.y1), toolkit::WorldToScreenX(Zone.x2),
                  toolkit::WorldToScreenY(Zone.y2), x, y))
    Activate();
}

void FrameLinkObject::Activate() {
  // Resolved now, while FrameStream still names the frame the link belongs to.
  GotoStack->Append(toolkit::NewHeapString(ResolveFrameRelative(FrameName)));
  FrameStream.Seek(FrameStream.Size());
  FrameCommand = kLeaveFrame;
}

}  // namespace player
