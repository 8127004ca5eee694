#pragma once
// The clickable objects of a frame: what every type shares. An object remembers where it stands
// in world units and how large its square zone is in screen pixels at the view scale it was
// designed for; the zone and the marker grow and shrink with the current scale.
//
// A design scale of zero or below (a malformed record) is taken as the current scale, so the
// zone and the marker have their design size and nothing divides by it.

#include <cstdint>

#include "platform/rtl/real48.h"
#include "player/frame/frame_records.h"

namespace player {

class FrameObject {
 public:
  explicit FrameObject(const ObjectBaseRecord& base);
  FrameObject(const FrameObject&) = delete;
  FrameObject& operator=(const FrameObject&) = delete;
  virtual ~FrameObject() = default;

  // Activates the object when the point (screen coordinates of the current viewport) lies in its
  // zone: the square from the object's corner, Trunc(Size x Scale / DesignScale) pixels on, both
  // bounds included.
  virtual void HitTest(int16_t x, int16_t y);
  virtual void Activate() = 0;

  // ViewState.Scale / DesignScale: screen pixels per design pixel.
  double Zoom() const;

  rtl::Real48 DesignScale;
  int16_t X, Y;
  int16_t Size;
};

// The marker of the objects that run programs: two rectangles in colour 12 drawn with XOR, so a
// second drawing erases it; 8 x 14 design pixels at the object's corner, the inner one from
// (3, 3) to (5, 11).
void DrawObjectMarker(const FrameObject& object);

// An offset of a marker or an icon kept within +-70000 screen pixels, more than any zone reaches
// across the 16-bit screen, so that sums of offsets stay within 32 bits however small the design
// scale.
int32_t WithinWidestZone(int32_t offset);
// Round(n x zoom) screen pixels, WithinWidestZone.
int32_t ScaledOffset(double zoom, int n);

// A real screen coordinate as a whole one: 1 below 1.0, Round(value) up to max, Round(max) above.
int16_t ClampScaled(double value, double max);

}  // namespace player
