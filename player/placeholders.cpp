#include "player/placeholders.h"

namespace player {

void PrintFrame() {}

}  // namespace player
