/*
 * Projects a point with depth onto the screen and passes it to the flat soft cursor; the offset
 * changes only the by-value parameters, so the caller's coordinates stay unprojected.
 */
#include "player/view/cursor_3d.h"

#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/mouse/soft_cursor.h"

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
