/*
 * Runs the player from start to exit: the modules are initialised, the parameters read, the screen
 * and mouse set up, the film played and the text mode brought back. The order matters, since the
 * mouse check made at initialisation decides whether StartShowScreen saves the text-mode state,
 * and the options have to be known before PlayFilm starts.
 */
#include "player/show/player_main.h"

#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/picture/kit.h"
#include "platform/rtl/parameters.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/text_file.h"
#include "platform/textkit/crt.h"
#include "platform/textkit/file_names.h"
#include "player/elements/picture_element.h"
#include "player/elements/trailing_block.h"
#include "player/show/command_line.h"
#include "player/show/film_loop.h"
#include "player/show/mouse_states.h"
#include "player/show/show_state.h"
#include "toolkit/services/children/swap_run.h"
#include "toolkit/services/children/vector_restore.h"
#include "toolkit/services/children/windowed_run.h"
#include "toolkit/services/maths/degree_trig.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/services/mouse/soft_cursor.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace player {

namespace {

constexpr uint8_t kColourText = 3;
constexpr uint8_t kNoParameterExit = 1;
constexpr uint8_t kNoDriverExit = 1;
constexpr uint8_t kNoFilmExit = 1;

bool TextMouseDriverFound = false;
uint16_t MouseButtonCount = 0;

void WriteLines(const std::vector<std::string>& utf8Lines) {
  for (const std::string& line : utf8Lines) rtl::WriteLn(rtl::Output(), pc::Utf8ToCp866(line));
}

std::vector<std::string> Options() {
  std::vector<std::string> options;
  // Parameter 1 is the film's name, so the options begin at 2.
  for (int i = 2; i <= rtl::ParamCount(); ++i) options.push_back(rtl::ParamStr(i));
  return options;
}

}  // namespace

void InitialiseModules() {
  TextMouseDriverFound = DetectMouseDriver();  // the text screen's mouse support
  toolkit::InitGraphStateStack();
  toolkit::InitViewMath();
  toolkit::BuildCosTable();
  picture::KitInit();
  TransitionTableInit();
  TrailingBlockInit();
  toolkit::InitWindowedRun();
  toolkit::InitSwapRun();
  ShowStateInit();
  toolkit::InitVectorRestore();
}

void StartShowScreen() {
  textkit::TextMode(kColourText);
  // This has to come before InitGraph, while the text mode is still set. Without a driver the
  // buffer stays nil, and the later restores then do nothing.
  if (TextMouseDriverFound) MouseStateBuffers.textMode = SaveMouseDriverState();
  // The linked driver is registered before InitGraph, which can then use it from memory. A
  // negative result means that the registration failed.
  if (graph::RegisterGraphDriver(graph::kLinkedEgaDriver) < 0) rtl::Halt(kNoDriverExit);
  int16_t driver = graph::kEgaDriver;
  int16_t mode = graph::kEgaHighMode;
  graph::InitGraph(driver, mode, "");
  toolkit::PrepareSoftCursor();
  toolkit::MouseInit(MouseButtonCount);
  // Saved only after MouseInit, so that the block holds the driver as it was set up for the
  // graphics screen.
  if (toolkit::MouseState.Present) MouseStateBuffers.graphicsMode = SaveMouseDriverState();
  toolkit::ResetStrokeFont();
}

void PlayerMain() {
  InitialiseModules();
  WriteLines({"Belmarix Tavolin v1.30"});
  // Tested before StartShowScreen, so that the usage lines appear without a change of the screen
  // mode.
  if (rtl::ParamCount() == 0) {
    WriteLines({"Запуск: Tavolin  имя_фильма [опции]", "Опции: -tвремя - задержка в миллисекундах",
                "       -kномер - начальный кадр"});
    rtl::Halt(kNoParameterExit);
  }
  ReadOptions(Options());
  StartShowScreen();
  FilmName = textkit::DefaultExtension(rtl::ParamStr(1), "glb");
  const bool played = PlayFilm(FilmName, StartFrame);
  // Halt does not return, so the text mode is set before the result is tested; a film that could
  // not be opened also leaves the graphics screen this way.
  textkit::TextMode(kColourText);
  if (!played) rtl::Halt(kNoFilmExit);
}

}  // namespace player
