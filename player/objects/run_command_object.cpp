/*
 * Runs a command and returns to the same frame. The full-screen object leaves saving and reopening
 * to RunFullScreen, while the configuration object closes the frame file, runs the program and
 * reopens the file at the old position itself.
 */
#include "player/objects/run_command_object.h"

#include "platform/rtl/dos_services.h"
#include "platform/rtl/vectors.h"
#include "player/drawing/frame_viewport.h"
#include "player/frame/frame_file.h"
#include "player/objects/child_runs.h"
#include "player/objects/view_state_file.h"
#include "player/show/show_paths.h"
#include "toolkit/services/children/exec_shrunk.h"
#include "toolkit/services/children/windowed_run.h"
#include "toolkit/services/mouse/mouse_input.h"

namespace player {

void RunCommandObject::Draw() { DrawObjectMarker(*this); }

void RunCommandObject::Activate() {
  const FullScreenRun run = RunFullScreen(ResolveCommand(Command), true);
  if (!run.screenSaved) return;
  RestoreScreen(run.palette, run.screenFile);
  if (!run.frameReopened) ReportUnopenedFrame(run.frameName);
}

void RunWithConfigObject::Activate() {
  toolkit::UnhookClickTimer();
  const int32_t position = FrameStream.Pos();
  // The name is copied before Close because the file is reopened by it.
  const std::string frameName = FrameStream.FileRecord.name;
  FrameStream.Close();
  const bool wasInside = InsideFrameViewport;
  EnterFrameViewport();
  const std::string configFile = SaveViewStateToTempFile();
  // Without a view-state file the program is not started, but the stream and the timer are still
  // put back.
  if (!configFile.empty()) {
    toolkit::HookVideoBios();
    rtl::SwapVectors();
    // With the command "SHOW A" the interpreter gets "/c SHOW A " followed by the file name.
    toolkit::ExecShrunk(rtl::GetEnv("COMSPEC"), "/c " + Command + " " + configFile);
    rtl::SwapVectors();
    toolkit::UnhookVideoBios();
  }
  const bool reopened = OpenFrameStream(frameName);
  if (reopened) FrameStream.Seek(position);
  toolkit::HookClickTimer();
  if (!configFile.empty()) DeleteFileQuiet(configFile);
  if (!wasInside) LeaveFrameViewport();
  if (!reopened) ReportUnopenedFrame(frameName);
}

}  // namespace player
