/*
 * Computes the picture's rectangle in the output, and maps output points back through such a
 * rectangle to screen pixels.
 */
#include "platform/host/picture_place.h"

#include <algorithm>
#include <cmath>

#include "platform/host/screen.h"

namespace host {
namespace {

Place Centred(int width, int height, int pictureWidth, int pictureHeight) {
  return Place{(width - pictureWidth) / 2, (height - pictureHeight) / 2, pictureWidth, pictureHeight};
}

Place Fitted(int width, int height) {
  // The tighter side decides: 1000 x 600 gives 800 x 600 at (100, 0).
  const int w = std::min(width, height * 4 / 3);
  return Centred(width, height, w, w * 3 / 4);
}

bool NearFourByThree(int a, int b) {
  const double shape = double(kScreenWidth * a) / double(kScreenHeight * b);
  return std::abs(shape * 3 / 4 - 1) <= 0.1;
}

}  // namespace

Place PicturePlace(int width, int height, pc::Scale scale) {
  if (scale == pc::Scale::Fit || width < kScreenWidth || height < kScreenHeight) return Fitted(width, height);
  const int maxA = width / kScreenWidth, maxB = height / kScreenHeight;
  int bestA = 0, bestB = 0;
  // In 1920 x 1080 both factors reach 3; 2 x 3 wins, about 0.086 off 4:3, giving 1280 x 1050 at
  // (320, 15).
  for (int a = 1; a <= maxA; ++a)
    for (int b = 1; b <= maxB; ++b)
      if (NearFourByThree(a, b) && a * b > bestA * bestB) bestA = a, bestB = b;
  // In 1280 x 720 no pair is near 4:3, so 2 x 2 gives 1280 x 700.
  if (!bestA) bestA = bestB = std::min(maxA, maxB);
  return Centred(width, height, kScreenWidth * bestA, kScreenHeight * bestB);
}

std::pair<int16_t, int16_t> ScreenPixelAt(const Place& place, int x, int y) {
  // An empty place would make the mapping divide by zero.
  if (place.width <= 0 || place.height <= 0) return {0, 0};
  const auto along = [](int at, int start, int length, int pixels) {
    // The product is taken in 64 bits; points on the black bars clamp to the nearest edge pixel.
    return int16_t(std::clamp(int((int64_t(at) - start) * pixels / length), 0, pixels - 1));
  };
  return {along(x, place.x, place.width, kScreenWidth), along(y, place.y, place.height, kScreenHeight)};
}

}  // namespace host
