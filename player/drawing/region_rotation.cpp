#include "player/drawing/region_rotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graph/graph.h"
#include "player/drawing/frame_images.h"
#include "player/drawing/frame_viewport.h"
#include "player/show/show_state.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/maths/view_math.h"

namespace player {

namespace {

// The EGA pixel is higher than wide: y distances are stretched by 330/256 before the turn and
// shrunk by 198/256 after it.
constexpr int16_t kStretch = 330;
constexpr int16_t kShrink = 198;

// Trunc(v * 256) of a sine or cosine, as the 6-byte real computes it.
int16_t Fixed(double v) { return int16_t(rtl::TruncSaturating(toolkit::AsReal48(toolkit::AsReal48(v) * 256))); }

}  // namespace

void RotateRegion(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t cx, int16_t cy, rtl::Real48 degrees) {
  using toolkit::FixMul;
  EnterFrameViewport();
  const int16_t left = FrameWindow.x1, top = FrameWindow.y1;
  x1 = int16_t(x1 - left), x2 = int16_t(x2 - left), cx = int16_t(cx - left);
  y1 = int16_t(y1 - top), y2 = int16_t(y2 - top), cy = int16_t(cy - top);
  const double radians =
      toolkit::AsReal48(toolkit::AsReal48(rtl::ToDouble(degrees) / 180) * toolkit::AsReal48(std::numbers::pi));
  const int16_t s = Fixed(std::sin(radians)), c = Fixed(std::cos(radians));

  if (AllocImageBuffer(x1, y1, x2, y2)) {
    const graph::Point at = GetImageClipped(x1, y1, x2, y2);
    graph::PutImage(at.x, at.y, ImageBufferBytes(), graph::kXorPut);  // clears the source to colour 0
    const uint8_t* source = ImageBufferBytes();
    for (int i = std::min(x1, x2); i <= std::max(x1, x2); ++i)
      for (int j = std::min(y1, y2); j <= std::max(y1, y2); ++j) {
        const int16_t dx = int16_t(i - cx), dy = int16_t(j - cy);
        const int16_t x = int16_t(cx + FixMul(dx, c) + FixMul(FixMul(dy, s), kStretch));
        const int16_t y = int16_t(cy + FixMul(int16_t(FixMul(FixMul(dy, kStretch), c) - FixMul(dx, s)), kShrink));
        graph::PutPixel(x, y, ImagePixel(source, i - at.x, j - at.y));
      }
    FreeImageBuffer();
  }
  LeaveFrameViewport();
}

}  // namespace player
