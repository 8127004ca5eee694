/*
 * Shows the frame at the map scale, lets the viewer place a rectangle and turns its position into
 * the view's origin. The window's corner is taken in world units before the scale changes,
 * converted to map pixels for the rectangle, and the chosen place is converted back before the
 * saved scale returns.
 */
#include "player/view/frame_map.h"

#include <algorithm>
#include <cstdint>

#include "player/frame/frame_interpreter.h"
#include "player/show/show_state.h"
#include "player/view/view_changes.h"
#include "player/view/view_rectangle.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"

namespace player {

namespace {

constexpr uint8_t kEsc = 27;

// A span of the frame window in world units at the scale: Round(pixels / scale), kept within 16
// bits.
int16_t WorldSpan(int pixels, double scale) {
  const int32_t span = rtl::RoundSaturating(toolkit::AsReal48(pixels / scale));
  // A width of 638 pixels at scale 0.01 is 63800 world units; it is held at 32767, where a plain
  // cast would wrap to a negative span.
  return int16_t(std::clamp<int32_t>(span, INT16_MIN, INT16_MAX));
}

}  // namespace

void ShowMap() {
  toolkit::PushGraphState();
  toolkit::ViewStateRecord& view = toolkit::ViewState;
  const toolkit::ViewStateRecord saved = view;
  const int16_t cornerX = int16_t(view.OriginX + toolkit::ScreenToWorldLength(FrameWindow.x1));
  // OriginY has the opposite sign to the Y of the world-to-screen functions, hence the subtraction
  // here and the negations further down.
  const int16_t cornerY = int16_t(view.OriginY - toolkit::ScreenToWorldLength(FrameWindow.y1));

  ScaleAboutScreenCentre(MapScale);
  MapMode = true;
  InterpretFrame(false, false);
  int16_t x = toolkit::WorldToScreenX(cornerX);
  int16_t y = toolkit::WorldToScreenY(int16_t(-cornerY));
  const double savedScale = rtl::ToDouble(saved.Scale);
  // The size is measured at the view's scale and drawn at the map's: 638 pixels at scale 1 make a
  // rectangle about 160 wide on a map of scale 0.25.
  const int16_t w = toolkit::WorldToScreenLength(WorldSpan(FrameWindow.x2 - FrameWindow.x1, savedScale));
  const int16_t h = toolkit::WorldToScreenLength(WorldSpan(FrameWindow.y2 - FrameWindow.y1, savedScale));
  uint8_t key = 0;
  PickViewRectangle(x, y, w, h, key);
  FrameCommand = key;
  MapMode = false;

  // The map was drawn through the same ViewState, so the origin has to be put back along with the
  // scale.
  if (key == kEsc) {
    view.OriginX = saved.OriginX;
    view.OriginY = saved.OriginY;
    view.Scale = saved.Scale;
  } else {
    view.OriginX = toolkit::ScreenToWorldX(x);
    view.OriginY = int16_t(-toolkit::ScreenToWorldY(y));
    view.Scale = saved.Scale;
    view.OriginX = int16_t(view.OriginX - toolkit::ScreenToWorldLength(FrameWindow.x1));
    view.OriginY = int16_t(view.OriginY + toolkit::ScreenToWorldLength(FrameWindow.y1));
  }
  InterpretFrame(false, false);
  toolkit::PopGraphState();
}

}  // namespace player
