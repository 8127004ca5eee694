/*
 * Runs external programs for the objects of a frame and puts video mode, mouse and frame stream in
 * order around them. Both runs hand the saved screen and palette back in their result and leave
 * the repainting to the caller, through RestoreScreen. The full-screen run closes the shared
 * FrameStream and takes its command as given; the text-window run keeps the stream open and
 * resolves the command itself. An exit code of 0 means success only when ran is true.
 */
#include "player/objects/child_runs.h"

#include "platform/pc/cp866.h"
#include "platform/rtl/dos_services.h"
#include "platform/textkit/crt.h"
#include "player/frame/frame_file.h"
#include "player/objects/frame_object.h"
#include "player/show/error_box.h"
#include "player/show/mouse_states.h"
#include "player/show/show_paths.h"
#include "player/show/unopened_files.h"
#include "toolkit/services/children/swap_run.h"
#include "toolkit/services/children/windowed_run.h"
#include "toolkit/services/files/temp_names.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/services/screen/screen_files.h"

namespace player {

namespace {

constexpr uint8_t kColourText = 3;
constexpr int kCellWidth = 8, kCellHeight = 14;
constexpr double kColumns = 80, kRows = 25;
constexpr int16_t kFileNotFound = 2, kPathNotFound = 3;

// EXEC refused the command's program as not there: it is told on the host's standard error.
void ReportUnstarted(int16_t dosError, std::string_view command) {
  // Without a space the whole command is named; "demo.exe /s" is reported as "demo.exe".
  if (dosError == kFileNotFound || dosError == kPathNotFound)
    ReportUnopened("program", command.substr(0, command.find(' ')));
}

}  // namespace

std::string ResolveFrameRelative(std::string_view name) {
  // The base is the directory of the frame that FrameStream names at the moment of the call.
  return ResolveRelativePath(DirectoryPart(FrameStream.FullName()), name);
}

std::string ResolveCommand(std::string_view command) {
  if (command.empty()) return {};
  return ResolveFrameRelative(command);
}

void ReportUnopenedFrame(const std::string& name) {
  ReportUnopened("frame", name);
  // The literal is converted from UTF-8 to code page 866; the name is appended as it stands.
  ShowErrorBox(pc::Utf8ToCp866("Не могу открыть ") + name);
}

FullScreenRun RunFullScreen(std::string_view command, bool useShell) {
  FullScreenRun run;
  run.palette = graph::GetPalette();
  toolkit::SaveScreenToTempFile(0, 0, graph::kMaxX, graph::kMaxY, "", run.screenFile, run.screenSaved);
  // The run is given up here, while the mouse, the click timer and the frame stream are still
  // untouched.
  if (!run.screenSaved) {
    graph::SetAllPalette(run.palette);
    return run;
  }
  graph::RestoreCrtMode();
  RestoreTextMouse();
  toolkit::UnhookClickTimer();
  // Copied before the close, because the reopening below needs it.
  run.frameName = FrameStream.FileRecord.name;
  FrameStream.Close();
  const int16_t result = toolkit::RunChildSwapped(command, useShell, toolkit::MakeTempName("tmp"));
  run.ran = result == 0;
  if (run.ran) run.exitCode = rtl::DosExitCode();
  // With useShell the result tells whether the interpreter started, not the program named in the
  // command.
  if (!useShell) ReportUnstarted(result, command);
  textkit::TextMode(kColourText);
  run.frameReopened = OpenFrameStream(run.frameName);
  // At the end of the stream, a reader still working through the frame finds no further record.
  if (run.frameReopened) FrameStream.Seek(FrameStream.Size());
  graph::SetGraphMode(graph::kEgaHighMode);
  RestoreGraphicsMouse();
  toolkit::HookClickTimer();
  return run;
}

void RestoreScreen(const graph::Palette& palette, const std::string& screenFile) {
  graph::SetAllPalette(palette);
  if (screenFile.empty()) return;
  bool loaded = false;
  // The picture lands at the corner of the current viewport, so after a text-window run this must
  // come before run.view is set again.
  toolkit::LoadScreenRect(0, 0, screenFile, true, loaded);
}

TextWindowRun RunInFrameTextWindow(const WorldRect& window, std::string_view command) {
  TextWindowRun run;
  run.view = graph::GetViewSettings();
  graph::SetViewPort(0, 0, graph::kMaxX, graph::kMaxY, true);
  bool saved = false;
  // A failed save does not stop this run, unlike the full-screen one.
  toolkit::SaveScreenToTempFile(0, 0, graph::kMaxX, graph::kMaxY, "", run.screenFile, saved);

  const double x1 = toolkit::WorldToScreenX(window.x1), y1 = toolkit::WorldToScreenY(window.y1);
  const double x2 = toolkit::WorldToScreenX(window.x2), y2 = toolkit::WorldToScreenY(window.y2);
  toolkit::PushGraphState();
  graph::SetFillStyle(graph::kEmptyFill, 0);
  graph::Bar(ClampScaled(x1, graph::kMaxX), ClampScaled(y1, graph::kMaxY), ClampScaled(x2, graph::kMaxX),
             ClampScaled(y2, graph::kMaxY));
  toolkit::PopGraphState();

  run.palette = graph::GetPalette();
  // Screen corners (80, 70) and (400, 280) give columns 11 to 48 and rows 6 to 18, that is pixels
  // 88 to 391 across and 84 to 265 down.
  const std::string resolved = ResolveCommand(command);
  // The cells lie inside the cleared rectangle with a margin of about one cell; the window run
  // counts them from 0.
  toolkit::RunInTextWindow(uint8_t(ClampScaled(x1 / kCellWidth + 1, kColumns)),
                           uint8_t(ClampScaled(y1 / kCellHeight + 1, kRows)),
                           uint8_t(ClampScaled(x2 / kCellWidth - 2, kColumns)),
                           uint8_t(ClampScaled(y2 / kCellHeight - 2, kRows)), resolved);
  run.ran = rtl::DosError == 0;
  if (run.ran) run.exitCode = rtl::DosExitCode();
  else ReportUnstarted(int16_t(rtl::DosError), resolved);
  return run;
}

}  // namespace player
