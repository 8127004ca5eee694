#pragma once
// The objects that run a program and choose the next frame by its exit code. The table maps
// exit codes to frame files; the first entry whose code equals the 16-bit code DOS answers (the
// termination type in its high byte, so only a normal end matches) pushes its frame, taken
// relative to the frame file's directory, onto the go-to stack, and the frame is left. With no
// match, or when the program did not run, the frame's screen comes back.
// - RunAndBranchObject runs the program in text mode with the player's memory parked, split at
//   its first blank into program and parameters, with no command interpreter; afterwards the
//   frame stream is at its end, whatever the outcome.
// - WindowRunAndBranchObject runs it inside a text window on the graphics screen with the player
//   resident; the frame stream stays where it is unless a branch is taken.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/pstring.h"
#include "player/frame/frame_records.h"
#include "player/objects/run_command_object.h"
#include "toolkit/services/lists/collection_kinds.h"

namespace player {

struct ExitBranch {
  uint8_t ExitCode;
  rtl::PString<kBranchNameCapacity> FrameName;
};
static_assert(sizeof(ExitBranch) == 69);

class RunAndBranchObject : public RunCommandObject {
 public:
  explicit RunAndBranchObject(const RunAndBranchRecord& r);

  void Activate() override;

  // The entries in file order (limit 10, growth 10).
  std::unique_ptr<toolkit::ExitBranchList> Branches;

 protected:
  // The first entry whose code is the child's: its frame is pushed and the frame is left (the
  // screen file deleted, the frame stream at its end, FrameCommand "next frame"). False when no
  // entry matches.
  bool TakeBranch(uint16_t exitCode, const std::string& screenFile);
};

class WindowRunAndBranchObject : public RunAndBranchObject {
 public:
  explicit WindowRunAndBranchObject(const RunAndBranchRecord& r) : RunAndBranchObject(r), Window(r.window) {}

  void Activate() override;

  WorldRect Window;  // the corners of the rectangle that receives the program's text
};

}  // namespace player
