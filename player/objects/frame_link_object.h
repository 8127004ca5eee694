#pragma once
// The object that leads to another frame: a rectangle of the frame, marked at its corners, that
// pushes the named frame (relative to the frame file's directory) onto the go-to stack and
// leaves the frame when the viewer activates it. It has no base fields and is never tested
// while the frame is read.

#include <cstdint>
#include <string>

#include "player/frame/frame_records.h"
#include "player/objects/frame_object.h"

namespace player {

class FrameLinkObject : public FrameObject {
 public:
  explicit FrameLinkObject(const FrameLinkRecord& r) : FrameObject({}), Zone(r.zone), FrameName(r.frameName) {}

  // Colour 11 in the current write mode, in the frame viewport: at each corner of the zone two
  // ticks of 5 screen pixels along its edges towards the corner opposite (the ticks point
  // outwards when the corners are given the other way round). The viewport is left afterwards.
  void Draw() const;
  // The zone's screen rectangle, corners in any order, both bounds included.
  void HitTest(int16_t x, int16_t y) override;
  void Activate() override;

  WorldRect Zone;
  std::string FrameName;
};

}  // namespace player
