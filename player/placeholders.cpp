#include "player/placeholders.h"

namespace player {

void PrintFrame() {}

void HitTestActiveObjects(int16_t, int16_t) {}

}  // namespace player
