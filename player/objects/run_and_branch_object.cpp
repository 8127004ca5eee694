#include "player/objects/run_and_branch_object.h"

#include "platform/graph/graph.h"
#include "platform/rtl/dos_services.h"
#include "player/frame_file.h"
#include "player/objects/child_runs.h"
#include "player/show_paths.h"
#include "player/show_state.h"
#include "toolkit/services/graph_state.h"
#include "toolkit/services/screen_files.h"
#include "toolkit/services/view_math.h"
#include "toolkit/services/windowed_run.h"

namespace player {

namespace {

constexpr int16_t kBranchLimit = 10;
constexpr int16_t kBranchDelta = 10;
constexpr int kCellWidth = 8, kCellHeight = 14;
constexpr double kColumns = 80, kRows = 25;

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
    if (entry->ExitCode != exitCode) continue;
    if (!screenFile.empty()) DeleteFileQuiet(screenFile);
    const std::string frame = ResolveRelativePath(DirectoryPart(FrameStream.FullName()), entry->FrameName);
    GotoStack->Append(toolkit::NewHeapString(frame));
    FrameStream.Seek(FrameStream.Size());
    FrameCommand = kLeaveFrame;
    return true;
  }
  return false;
}

void RunAndBranchObject::Activate() {
  const FullScreenRun run = RunFullScreen(ResolveCommand(Command), false);
  if (!run.screenSaved) return;
  if (!run.ran || !TakeBranch(run.exitCode, run.screenFile)) RestoreScreen(run.palette, run.screenFile);
  if (!run.frameReopened) ReportUnopenedFrame(run.frameName);
}

void WindowRunAndBranchObject::Activate() {
  const graph::ViewSettings view = graph::GetViewSettings();
  graph::SetViewPort(0, 0, graph::kMaxX, graph::kMaxY, true);
  std::string screenFile;
  bool screenSaved = false;
  toolkit::SaveScreenToTempFile(0, 0, graph::kMaxX, graph::kMaxY, "", screenFile, screenSaved);

  const double x1 = toolkit::WorldToScreenX(Window.x1), y1 = toolkit::WorldToScreenY(Window.y1);
  const double x2 = toolkit::WorldToScreenX(Window.x2), y2 = toolkit::WorldToScreenY(Window.y2);
  toolkit::PushGraphState();
  graph::SetFillStyle(graph::kEmptyFill, 0);
  graph::Bar(ClampScaled(x1, graph::kMaxX), ClampScaled(y1, graph::kMaxY), ClampScaled(x2, graph::kMaxX),
             ClampScaled(y2, graph::kMaxY));
  toolkit::PopGraphState();

  const graph::Palette palette = graph::GetPalette();
  const std::string command = ResolveCommand(Command);
  // The cells lie inside the cleared rectangle with a margin of about one cell; the window run
  // counts them from 0.
  toolkit::RunInTextWindow(uint8_t(ClampScaled(x1 / kCellWidth + 1, kColumns)),
                           uint8_t(ClampScaled(y1 / kCellHeight + 1, kRows)),
                           uint8_t(ClampScaled(x2 / kCellWidth - 2, kColumns)),
                           uint8_t(ClampScaled(y2 / kCellHeight - 2, kRows)), command);
  const bool ran = rtl::DosError == 0;
  const uint16_t exitCode = ran ? rtl::DosExitCode() : 0;
  graph::SetVisualPage(0);
  if (!ran || !TakeBranch(exitCode, screenFile)) RestoreScreen(palette, screenFile);
  graph::SetViewPort(view.x1, view.y1, view.x2, view.y2, true);
}

}  // namespace player
