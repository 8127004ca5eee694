#pragma once
// The object that runs a program inside a text window on the graphics screen and comes back to
// the frame: the program's text goes into the cells inside the window's rectangle, then a key is
// awaited and the frame's screen put back. The frame stream stays open where it is, so an
// object run while the frame is read lets the drawing go on after it. Keys typed during the run
// are read afterwards; the last of them stays in FrameCommand.

#include <string>

#include "player/frame/frame_records.h"
#include "player/objects/frame_object.h"

namespace player {

class WindowRunObject : public FrameObject {
 public:
  explicit WindowRunObject(const WindowRunRecord& r) : FrameObject(r.base), Window(r.window), Command(r.command) {}

  // The marker (DrawObjectMarker).
  void Draw() const;
  void Activate() override;

  WorldRect Window;  // the corners of the rectangle that receives the program's text
  std::string Command;
};

}  // namespace player
