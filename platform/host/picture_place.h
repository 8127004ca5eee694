#pragma once
// Where the window shows the 640x350 picture, and which screen pixel lies under a point of it.

#include <cstdint>
#include <utility>

#include "platform/pc/settings.h"

namespace host {

struct Place {
  int x = 0, y = 0, width = 0, height = 0;
};

// The picture in an output of width x height pixels, centred, black bars round it:
// - fit: the largest 4:3 rectangle;
// - integer: every EGA pixel a block of whole numbers of output pixels, a wide and b high. The
//   largest picture whose shape is within a tenth of 4:3 (a x b = 2 x 3, 3 x 4, 4 x 5 ...); where
//   none fits, a = b, the largest that fits; where not even the picture at its own size fits, fit.
Place PicturePlace(int width, int height, pc::Scale scale);

// The screen pixel under output point (x, y), held inside the screen.
std::pair<int16_t, int16_t> ScreenPixelAt(const Place& place, int x, int y);

}  // namespace host
