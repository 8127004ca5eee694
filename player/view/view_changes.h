#pragma once
// Changes of the view the viewer makes on a frame: scrolling by a step, a new scale that keeps
// the screen's centre point, and the clamp that keeps the view inside the world's +-32000. The
// settings they use live for the whole run.

#include <cstdint>

#include "platform/rtl/real48.h"

namespace player {

extern uint16_t ScrollStep;     // world units a scroll moves; 100
extern rtl::Real48 MapScale;    // the overview map's scale; 0.005

// The origin corrected so that the view at that scale stays inside +-32000. A scale that is not
// above 0 leaves the origin alone.
void ClampOrigin(rtl::Real48 scale);

// Scale := scale, the origin moved so that the world point at the screen's centre (320, 175)
// stays there, then ClampOrigin. FixedScale is left to the caller.
void ScaleAboutScreenCentre(rtl::Real48 scale);

enum class ScrollDirection { kUp, kDown, kLeft, kRight };
// The origin moves by ScrollStep when the view's far edge stays within +-32000 (each test in
// real arithmetic, rounded); false when it stays.
bool ScrollView(ScrollDirection direction);

}  // namespace player
