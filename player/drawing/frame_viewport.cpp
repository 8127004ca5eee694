/*
 * Switches drawing between the whole screen and the frame window, moving the view's origin along
 * with the viewport. The flag does not count: after two enters a single leave restores the screen.
 */
#include "player/drawing/frame_viewport.h"

#include "platform/graph/graph.h"
#include "player/show/show_state.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/maths/view_math.h"

namespace player {

bool InsideFrameViewport = false;

namespace {

// Round(v / Scale) in the 6-byte real, as the origin keeps it: the low 16 bits.
int16_t WorldShift(int16_t v) {
  // At Scale 0.5 a window corner at 100 shifts the origin by 200; a Scale of 0 shifts nothing.
  const double scale = rtl::ToDouble(toolkit::ViewState.Scale);
  const double shift = scale == 0.0 ? 0.0 : toolkit::AsReal48(v / scale);
  return int16_t(uint16_t(uint32_t(rtl::RoundSaturating(shift))));
}

void ShiftOrigin(int sign) {
  toolkit::ViewState.OriginX = int16_t(toolkit::ViewState.OriginX + sign * WorldShift(FrameWindow.x1));
  toolkit::ViewState.OriginY = int16_t(toolkit::ViewState.OriginY - sign * WorldShift(FrameWindow.y1));
}

}  // namespace

void EnterFrameViewport() {
  if (InsideFrameViewport) return;
  graph::SetViewPort(FrameWindow.x1, FrameWindow.y1, FrameWindow.x2, FrameWindow.y2, true);
  ShiftOrigin(+1);
  InsideFrameViewport = true;
}

void LeaveFrameViewport() {
  if (!InsideFrameViewport) return;
  graph::SetViewPort(0, 0, graph::kMaxX, graph::kMaxY, true);
  // The shift is computed anew, not remembered, so it cancels the first one only while Scale and
  // FrameWindow are unchanged.
  ShiftOrigin(-1);
  InsideFrameViewport = false;
}

}  // namespace player
