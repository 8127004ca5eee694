#include "player/objects/child_runs.h"

#include "platform/pc/cp866.h"
#include "platform/rtl/dos_services.h"
#include "platform/textkit/crt.h"
#include "player/error_box.h"
#include "player/frame_file.h"
#include "player/mouse_states.h"
#include "player/show_paths.h"
#include "toolkit/services/mouse_input.h"
#include "toolkit/services/screen_files.h"
#include "toolkit/services/swap_run.h"
#include "toolkit/services/temp_names.h"

namespace player {

namespace {

constexpr uint8_t kColourText = 3;

}  // namespace

std::string ResolveCommand(std::string_view command) {
  if (command.empty()) return {};
  return ResolveRelativePath(DirectoryPart(FrameStream.FullName()), command);
}

void ReportUnopenedFrame(const std::string& name) {
  ShowErrorBox(pc::Utf8ToCp866("Не могу открыть ") + name);
}

FullScreenRun RunFullScreen(std::string_view command, bool useShell) {
  FullScreenRun run;
  run.palette = graph::GetPalette();
  toolkit::SaveScreenToTempFile(0, 0, graph::kMaxX, graph::kMaxY, "", run.screenFile, run.screenSaved);
  if (!run.screenSaved) {
    graph::SetAllPalette(run.palette);
    return run;
  }
  graph::RestoreCrtMode();
  RestoreTextMouse();
  toolkit::UnhookClickTimer();
  run.frameName = FrameStream.FileRecord.name;
  FrameStream.Close();
  const int16_t result = toolkit::RunChildSwapped(command, useShell, toolkit::MakeTempName("tmp"));
  run.ran = result == 0;
  if (run.ran) run.exitCode = rtl::DosExitCode();
  textkit::TextMode(kColourText);
  run.frameReopened = OpenFrameStream(run.frameName);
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
  toolkit::LoadScreenRect(0, 0, screenFile, true, loaded);
}

}  // namespace player
