#include "player/objects/frame_object.h"

#include <algorithm>

#include "platform/graph/graph.h"
#include "toolkit/services/graph_state.h"
#include "toolkit/services/real48_steps.h"
#include "toolkit/services/view_math.h"

namespace player {

namespace {

constexpr uint16_t kMarkerColour = 12;
// More than any zone reaches across the 16-bit screen, so the sums stay within 32 bits.
constexpr int32_t kWidestZone = 70000;

}  // namespace

FrameObject::FrameObject(const ObjectBaseRecord& base)
    : DesignScale(base.designScale), X(base.x), Y(base.y), Size(base.size) {}

double FrameObject::Zoom() const {
  const double design = rtl::ToDouble(DesignScale);
  if (design <= 0.0) return 1.0;
  return toolkit::AsReal48(rtl::ToDouble(toolkit::ViewState.Scale) / design);
}

void FrameObject::HitTest(int16_t x, int16_t y) {
  const int32_t sx = toolkit::WorldToScreenX(X);
  const int32_t sy = toolkit::WorldToScreenY(Y);
  const double design = rtl::ToDouble(DesignScale);
  const double scaled = toolkit::AsReal48(Size * rtl::ToDouble(toolkit::ViewState.Scale));
  const int32_t w = std::clamp(rtl::TruncSaturating(design > 0.0 ? toolkit::AsReal48(scaled / design) : double(Size)),
                               -kWidestZone, kWidestZone);
  if (PointInRect(sx, sy, sx + w, sy + w, x, y)) Activate();
}

void DrawObjectMarker(const FrameObject& object) {
  const double k = object.Zoom();
  const auto at = [k](int32_t from, int n) {
    return int(from + std::clamp(rtl::RoundSaturating(n * k), -kWidestZone, kWidestZone));
  };
  const int32_t sx = toolkit::WorldToScreenX(object.X);
  const int32_t sy = toolkit::WorldToScreenY(object.Y);
  toolkit::PushGraphState();
  graph::SetColor(kMarkerColour);
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
  graph::SetWriteMode(graph::kXorMode);
  graph::Rectangle(sx, sy, at(sx, 8), at(sy, 14));
  graph::Rectangle(at(sx, 3), at(sy, 3), at(sx, 5), at(sy, 11));
  toolkit::PopGraphState();
}

int16_t ClampScaled(double value, double max) {
  if (value < 1.0) return 1;
  return int16_t(rtl::Round(std::min(value, max)));
}

bool PointInRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py) {
  return std::min(x1, x2) <= px && px <= std::max(x1, x2) && std::min(y1, y2) <= py && py <= std::max(y1, y2);
}

}  // namespace player
