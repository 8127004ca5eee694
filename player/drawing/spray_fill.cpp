/*
 * Fills a rectangle with one bar or with randomly placed pixels, between a push and a pop of the
 * graphics state.
 */
#include "player/drawing/spray_fill.h"

#include "platform/graph/graph.h"
#include "platform/rtl/random.h"
#include "toolkit/services/screen/graph_state.h"

namespace player {

namespace {
constexpr uint8_t kFullDensity = 100;
constexpr uint16_t kColours = 16;
}  // namespace

void SprayFill(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t density, int16_t colourFlag) {
  toolkit::PushGraphState();
  if (density == kFullDensity && colourFlag == 0) {
    graph::Bar(x, y, x + w, y + h);
  } else {
    // A 10 x 10 area at density 25 gets 25 plots; places may repeat, so fewer pixels may change.
    const int64_t count = int64_t(w) * h * density / 100;
    for (int64_t i = 0; i < count; ++i) {
      // Colour, x and y are drawn in this order, which fixes the picture for a given random
      // sequence.
      const uint16_t colour = colourFlag == 0 ? rtl::Random(kColours) : graph::GetColor();
      const int32_t px = x + rtl::Random(uint16_t(w));
      graph::PutPixel(px, y + rtl::Random(uint16_t(h)), colour);
    }
  }
  toolkit::PopGraphState();
}

}  // namespace player
