/*
 * Chooses a display type by searching the mode table, or by fixed rules when only the format is
 * known. Planes and bits must match exactly; size then decides among the modes left.
 */
#include "platform/picture/display_types.h"

#include "platform/picture/results.h"

namespace picture {
namespace {

uint64_t Area(const DisplayMode& m) { return uint64_t(m.width) * m.height; }

const DisplayMode* ModeOf(int16_t type) {
  for (const DisplayMode& m : kDisplayModes)
    if (m.type == type) return &m;
  return nullptr;
}

}  // namespace

int16_t DisplayTypeOfPicture(const PcxHeader& h, int16_t displayTypeInUse) {
  const uint32_t width = PcxWidth(h), height = PcxHeight(h);
  const auto sameFormat = [&h](const DisplayMode& m) {
    return m.planes == h.planes && m.bitsPerPixel == h.bitsPerPixel;
  };
  const auto holds = [width, height](const DisplayMode& m) { return m.width >= width && m.height >= height; };
  const DisplayMode* smallestHolding = nullptr;
  const DisplayMode* largest = nullptr;
  for (const DisplayMode& m : kDisplayModes) {
    if (!sameFormat(m)) continue;
    // An exact fit wins even over the type in use: 320 x 200 in 4 planes is type 2 while type 5
    // shows.
    if (m.width == width && m.height == height) return m.type;
    if (holds(m) && (!smallestHolding || Area(m) < Area(*smallestHolding))) smallestHolding = &m;
    if (!largest || Area(m) > Area(*largest)) largest = &m;
  }
  // The first mode of the format sets largest, so null means that no mode has the format.
  if (!largest) return kKitUnsupported;
  const DisplayMode* inUse = ModeOf(displayTypeInUse);
  // A 300 x 200 picture in 4 planes stays on type 5 if that is in use, though type 2 is the
  // smallest that holds it.
  if (inUse && sameFormat(*inUse) && holds(*inUse)) return inUse->type;
  return smallestHolding ? smallestHolding->type : largest->type;
}

int16_t DisplayTypeOfFormat(int planes, int bitsPerPixel) {
  if (planes == 4 && bitsPerPixel == 1) return kEga640x350x16;
  if (planes == 1 && bitsPerPixel == 1) return 4;
  if (planes == 1 && bitsPerPixel == 2) return 0;
  if (planes == 1 && bitsPerPixel == 8) return 8;
  return kKitUnsupported;
}

bool AdapterShows(int16_t type) { return type >= 0 && type <= kEga640x350x16; }

}  // namespace picture
