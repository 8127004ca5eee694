/*
 * Runs a program and turns its exit code into the next frame. Both activations share TakeBranch,
 * which either queues the frame and ends the current one or answers false, and then the caller
 * restores the screen. A taken branch therefore skips the restoring and has to dispose of the
 * screen file itself.
 */
#include "player/objects/run_and_branch_object.h"

#include "platform/graph/graph.h"
#include "player/frame/frame_file.h"
#include "player/objects/child_runs.h"
#include "player/show/show_paths.h"
#include "player/show/show_state.h"

namespace player {

namespace {

constexpr int16_t kBranchLimit = 10;
constexpr int16_t kBranchDelta = 10;

}  // namespace

RunAndBranchObject::RunAndBranchObject(const RunAndBranchRecord& r)
    : RunCommandObject({r.base, r.command}),
      Branches(std::make_unique<toolkit::ExitBranchList>(kBranchLimit, kBranchDelta)) {
  for (const ExitBranchRecord& entry : r.branches)
    Branches->Append(new ExitBranch{entry.exitCode, std::string_view(entry.frameName)});
}

bool RunAndBranchObject::TakeBranch(uint16_t exitCode, const std::string& screenFile) {
  for (int16_t i = 0; i < Branches->Count(); ++i) {
    const auto* entry = static_cast<const ExitBranch*>(Branches->At(i));
    // The stored byte is compared with the whole word: entry 3 matches 0x0003 but not 0x0103,
    // whose high byte is 1.
    if (entry->ExitCode != exitCode) continue;
    if (!screenFile.empty()) DeleteFileQuiet(screenFile);
    const std::string frame = ResolveFrameRelative(entry->FrameName);
    GotoStack->Append(toolkit::NewHeapString(frame));
    // At its end the stream has no more records, so a frame still being read stops here.
    FrameStream.Seek(FrameStream.Size());
    FrameCommand = kLeaveFrame;
    return true;
  }
  return false;
}

void RunAndBranchObject::Activate() {
  const FullScreenRun run = RunFullScreen(ResolveCommand(Command), false);
  if (!run.screenSaved) return;
  // The exit code is looked at only if the program ran.
  if (!run.ran || !TakeBranch(run.exitCode, run.screenFile)) RestoreScreen(run.palette, run.screenFile);
  if (!run.frameReopened) ReportUnopenedFrame(run.frameName);
}

void WindowRunAndBranchObject::Activate() {
  const TextWindowRun run = RunInFrameTextWindow(Window, Command);
  graph::SetVisualPage(0);
  if (!run.ran || !TakeBranch(run.exitCode, run.screenFile)) RestoreScreen(run.palette, run.screenFile);
  graph::SetViewPort(run.view.x1, run.view.y1, run.view.x2, run.view.y2, true);
}

}  // namespace player
