#include "player/view/cursor_3d.h"

#include "toolkit/services/soft_cursor.h"
#include "toolkit/services/view_math.h"

namespace player {

void DrawSoftCursor3D(int16_t x, int16_t y, int16_t z) {
  toolkit::AddObliqueOffset(x, y, z);
  toolkit::DrawSoftCursor(x, y);
}

void EraseSoftCursor3D(int16_t x, int16_t y, int16_t z) {
  toolkit::AddObliqueOffset(x, y, z);
  toolkit::EraseSoftCursor(x, y);
}

}  // namespace player
