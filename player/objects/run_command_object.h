#pragma once
// The objects that run a command and come back to the same frame:
// - RunCommandObject runs it through the command interpreter in text mode with the player's
//   memory parked, and puts the frame's screen back afterwards; the frame stream is then at its
//   end, so an object run while the frame is read ends its drawing;
// - RunWithConfigObject runs it through the command interpreter on the graphics screen with the
//   player resident, handing the program a view-state file as its last word; the frame goes on
//   after it on whatever screen the program left. Its command is used as the frame has it.

#include <cstdint>
#include <string>

#include "player/frame/frame_records.h"
#include "player/objects/frame_object.h"

namespace player {

class RunCommandObject : public FrameObject {
 public:
  explicit RunCommandObject(const RunCommandRecord& r) : FrameObject(r.base), Command(r.command) {}

  // The marker (DrawObjectMarker).
  virtual void Draw();
  void Activate() override;

  std::string Command;
};

class RunWithConfigObject : public RunCommandObject {
 public:
  explicit RunWithConfigObject(const RunWithConfigRecord& r) : RunCommandObject(r.run), RunMode(r.runMode) {}

  void Activate() override;

  uint8_t RunMode;  // 0: runs at once while the frame is read, never placed
};

}  // namespace player
