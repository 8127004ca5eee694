// The picture element's initialisation, in a file of its own: the exercise programs link the
// element for it alone.

#include "platform/picture/display_types.h"
#include "platform/picture/kit.h"
#include "player/elements/picture_element.h"
#include "toolkit/services/screen/transition_effects.h"

namespace player {

void TransitionTableInit() {
  toolkit::TransitionTable = {nullptr,
                              toolkit::WipeEffect,
                              toolkit::InterlaceEffect,
                              toolkit::DissolveEffect,
                              toolkit::DiagonalEffect,
                              toolkit::SpiralEffect,
                              toolkit::SlideEffect,
                              toolkit::RollEffect,
                              toolkit::SplitEffect,
                              toolkit::BlindsEffect,
                              toolkit::BoxEffect};
  picture::KitSetDisplayType(picture::kEga640x350x16);
}

}  // namespace player
