#include "player/objects/frame_object.h"

#include <algorithm>
#include <cstdint>

#include "platform/graph/graph.h"
#include "player/drawing/frame_geometry.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"

namespace player {

namespace {

constexpr uint16_t kMarkerColour = 12;
// More than any zone reaches across the 16-bit screen, so the sums stay within 32 bits.
constexpr int32_t kWidestZone = 70000;

// A corner beyond the 16-bit range holds the same 16-bit points as one at its edge.
int16_t Within16(int32_t v) { return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

FrameObject::FrameObject(const ObjectBaseRecord& base)
    : DesignScale(base.designScale), X(base.x), Y(base.y), Size(base.size) {}

double FrameObject::Zoom() const {
  const double design = rtl::ToDouble(DesignScale);
  if (design <= 0.0) return 1.0;
  return toolkit::AsReal48(rtl::ToDouble(toolkit::ViewState.Scale) / design);
}

void FrameObject::HitTest(int16_t x, int16_t y) {
  const int16_t sx = toolkit::WorldToScreenX(X);
  const int16_t sy = toolkit::WorldToScreenY(Y);
  const double design = rtl::ToDouble(DesignScale);
  const double scaled = toolkit::AsReal48(Size * rtl::ToDouble(toolkit::ViewState.Scale));
  const int32_t w = std::clamp(rtl::TruncSaturating(design > 0.0 ? toolkit::AsReal48(scaled / design) : double(Size)),
                               -kWidestZone, kWidestZone);
  if (PointInRect(sx, sy, Within16(sx + w), Within16(sy + w), x, y)) Activate();
}

void DrawObjectMarker(const FrameObject& object) {
  const double k = object.Zoom();
  const auto at = [k](int32_t from, int n) { return int(from + ScaledOffset(k, n)); };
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

int32_t WithinWidestZone(int32_t offset) { return std::clamp(offset, -kWidestZone, kWidestZone); }

int32_t ScaledOffset(double zoom, int n) {
  // The product is a 6-byte real before it is rounded, so a half lands where it did.
  return WithinWidestZone(rtl::RoundSaturating(toolkit::AsReal48(n * zoom)));
}

int16_t ClampScaled(double value, double max) {
  if (value < 1.0) return 1;
  return int16_t(rtl::Round(std::min(value, max)));
}

}  // namespace player
