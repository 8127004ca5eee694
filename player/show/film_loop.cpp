#include "player/show/film_loop.h"

#include <string>

#include "platform/pc/cp866.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/text_file.h"
#include "player/elements/trailing_block.h"
#include "player/frame/frame_file.h"
#include "player/frame/frame_interpreter.h"
#include "player/show/read_only.h"
#include "player/show/show_dialogs.h"
#include "player/show/show_paths.h"
#include "player/show/show_state.h"
#include "player/show/unopened_files.h"
#include "player/view/control_loop.h"
#include "player/view/show_cursor.h"
#include "toolkit/services/lists/collection_kinds.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/ui/dialogs/dialog.h"

namespace player {

rtl::TypedFile<FilmRecord> FilmFile;
int16_t StackedFrameIndex = -1;

namespace {

constexpr int16_t kStackLimit = 5;
constexpr int16_t kStackDelta = 5;

bool OpenFilm(std::string_view name) {
  rtl::IOResult();
  rtl::Assign(FilmFile, name);
  {
    ReadOnlyFileMode readOnly;
    rtl::Reset(FilmFile);
  }
  return rtl::IOResult() == 0;
}

// The next non-empty record's frame name, resolved against the film's directory; false at the
// end of the film (a partial record at the end is never read).
bool ReadFilmFrame(std::string_view filmDirectory, std::string& frameName) {
  while (rtl::FilePos(FilmFile) < rtl::FileSize(FilmFile)) {
    FilmRecord record;
    rtl::IOResult();  // what the frame left pending is not the film's
    rtl::Read(FilmFile, record);
    if (rtl::IOResult() != 0) return false;
    if (record.empty()) continue;
    frameName = ResolveRelativePath(filmDirectory, record.view());
    return true;
  }
  return false;
}

std::string TopOfGotoStack() { return std::string(toolkit::HeapStringText(GotoStack->At(GotoStack->Count() - 1))); }

// Shows one frame until a command leaves it; false when the viewer ends the show at the
// missing-frame dialog.
bool ShowFrame(std::string_view filmName, const std::string& name, bool stacked) {
  if (!OpenFrameStream(name)) {
    BeginShowing(filmName);
    ReportUnopened("frame", name);
    if (!AskContinue(pc::Utf8ToCp866("Нет файла ") + name)) return false;
    if (stacked) PopGotoStack();
    return true;
  }
  BeginShowing(name);
  StackedFrameIndex = stacked ? int16_t(GotoStack->Count() - 1) : int16_t(-1);
  ReadFrameHeader();
  if (!stacked && FrameStream.Size() == 0) SetDefaultView();
  InterpretFrame(true, true);
  ControlFrame();
  ClearTrailingBlock();  // the frame's block was only read, never cut off: nothing goes back
  FrameStream.Close();
  return true;
}

void Play(std::string_view filmName) {
  const std::string filmDirectory = DirectoryPart(filmName);
  std::string filmFrame;
  while (ReadFilmFrame(filmDirectory, filmFrame)) {
    // The top of the go-to stack comes before the film, each time its frame is left, until a
    // command removes it; '-' or 'D' skip the film's frames to its end.
    do {
      const bool stacked = GotoStack->Count() > 0;
      if (!stacked && EndsShow(FrameCommand)) continue;
      if (!ShowFrame(filmName, stacked ? TopOfGotoStack() : filmFrame, stacked)) return;
    } while (GotoStack->Count() > 0);
  }
}

}  // namespace

bool PlayFilm(std::string_view filmName, int16_t startFrame) {
  FrameCommand = kStayOnFrame;
  if (!OpenFilm(filmName)) {
    rtl::WriteLn(rtl::Output(), pc::Utf8ToCp866("Не могу открыть ") + std::string(filmName));
    return false;
  }
  if (uint16_t(startFrame) < rtl::FileSize(FilmFile)) rtl::Seek(FilmFile, uint16_t(startFrame));
  SetShowWindows();
  GotoStack = std::make_unique<toolkit::StrItemCollection>(kStackLimit, kStackDelta);
  Play(filmName);
  rtl::Close(FilmFile);
  GotoStack.reset();
  return true;
}

void SetShowWindows() {
  toolkit::SetMouseRange(0, 0, 639, 349);
  FrameWindow = {1, 1, 639, 329};
  FullCursorWindow = {1, 1, 639, 349};
}

void PositionFilmAtEnd() { rtl::Seek(FilmFile, rtl::FileSize(FilmFile)); }

bool AskContinue(std::string_view message) {
  EraseShowCursor();
  const std::string text = " " + std::string(message);
  const DialogLine line{10, 6, text};
  const std::string goOn = pc::Utf8ToCp866("Продолжить"), quit = pc::Utf8ToCp866("Выйти");
  const DialogButton buttons[] = {{0, 30, goOn, toolkit::kEnterKeyCode}, {100, 30, quit, toolkit::kEscKeyCode}};
  FrameCommand = RunShowDialog("", "", {&line, 1}, buttons);
  return FrameCommand == kActivate;
}

}  // namespace player
