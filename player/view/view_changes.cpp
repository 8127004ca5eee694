/*
 * Moves and rescales the view by editing the shared ViewState record. The visible area is taken to
 * run from OriginX right by 640 / Scale and from OriginY down by 350 / Scale, so larger Y is
 * higher up. ScaleAboutScreenCentre ends in ClampOrigin, which pulls an overshooting view back,
 * while ScrollView refuses a whole step that would pass the limit.
 */
#include "player/view/view_changes.h"

#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/maths/view_math.h"

namespace player {

uint16_t ScrollStep = 100;
rtl::Real48 MapScale = rtl::ToReal48(0.005);

namespace {

using toolkit::AsReal48;

constexpr int32_t kWorldLimit = 32000;
constexpr int16_t kCentreX = 320, kCentreY = 175;
constexpr double kScreenWidth = 640, kScreenHeight = 350;

toolkit::ViewStateRecord& View() { return toolkit::ViewState; }

double ScaleNow() { return rtl::ToDouble(View().Scale); }

int32_t Rounded(double v) { return rtl::RoundSaturating(AsReal48(v)); }

}  // namespace

void ClampOrigin(rtl::Real48 scale) {
  const double s = rtl::ToDouble(scale);
  if (!(s > 0.0)) return;
  const double width = AsReal48(kScreenWidth / s);
  const double height = AsReal48(kScreenHeight / s);
  if (Rounded(width + View().OriginX) > kWorldLimit) {
    // A view wider than the world would push the origin past the left limit, so it stops there: at
    // scale 0.005 the width is 128000, 32000 - 128000 gives -96000, and OriginX becomes -32000.
    const int32_t x = Rounded(kWorldLimit - width);
    View().OriginX = int16_t(x > -kWorldLimit ? x : -kWorldLimit);
  }
  if (Rounded(View().OriginY - height) < -kWorldLimit) {
    const int32_t y = Rounded(height - kWorldLimit);
    View().OriginY = int16_t(y < kWorldLimit ? y : kWorldLimit);
  }
}

void ScaleAboutScreenCentre(rtl::Real48 scale) {
  // The centre's world point must be read before Scale changes; the second reading below then
  // shows how far it drifted.
  const int16_t oldX = toolkit::ScreenToWorldX(kCentreX);
  const int16_t oldY = toolkit::ScreenToWorldY(kCentreY);
  View().Scale = scale;
  const int16_t newX = toolkit::ScreenToWorldX(kCentreX);
  const int16_t newY = toolkit::ScreenToWorldY(kCentreY);
  View().OriginX = int16_t(View().OriginX - newX + oldX);
  View().OriginY = int16_t(View().OriginY + newY - oldY);
  ClampOrigin(scale);
}

bool ScrollView(ScrollDirection direction) {
  toolkit::ViewStateRecord& view = View();
  const double step = ScrollStep;
  switch (direction) {
    case ScrollDirection::kUp:
      if (view.OriginY + step > kWorldLimit) return false;
      view.OriginY = int16_t(view.OriginY + ScrollStep);
      return true;
    case ScrollDirection::kRight:
      // At scale 1 with a step of 100, an OriginX of 31260 still scrolls (31260 + 640 + 100 =
      // 32000), but 31261 does not.
      if (Rounded(AsReal48(view.OriginX + AsReal48(kScreenWidth / ScaleNow())) + step) > kWorldLimit) return false;
      view.OriginX = int16_t(view.OriginX + ScrollStep);
      return true;
    case ScrollDirection::kLeft:
      if (view.OriginX - step < -kWorldLimit) return false;
      view.OriginX = int16_t(view.OriginX - ScrollStep);
      return true;
    case ScrollDirection::kDown:
      if (Rounded(AsReal48(view.OriginY - AsReal48(kScreenHeight / ScaleNow())) - step) < -kWorldLimit) return false;
      view.OriginY = int16_t(view.OriginY - ScrollStep);
      return true;
  }
  return false;
}

}  // namespace player
