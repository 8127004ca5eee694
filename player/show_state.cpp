#include "player/show_state.h"

#include "platform/textkit/crt.h"

namespace player {

namespace {
constexpr int16_t kListLimit = 5;
constexpr int16_t kListDelta = 5;
}  // namespace

uint8_t FrameCommand = kStayOnFrame;
std::unique_ptr<toolkit::StrItemCollection> GotoStack;
std::unique_ptr<ObjectList> ActiveObjects;
std::unique_ptr<toolkit::CursorCollection> FigureList;
ScreenRect FrameWindow{1, 1, 639, 329};
ScreenRect FullCursorWindow{1, 1, 639, 349};
bool MapMode = false;

bool EndsShow(uint8_t command) { return command == kEndShow || command == kEndShowD; }

void DrainKeyboard() {
  while (textkit::KeyPressed()) FrameCommand = textkit::ReadKey();
}

void ShowStateInit() {
  // The dialog unit's button text colour, the dialogs' idle hook and the file chooser's full
  // names are set here as well once those modules are part of the player.
  ResetFrameLists();
}

void ResetFrameLists() {
  ActiveObjects = std::make_unique<ObjectList>(kListLimit, kListDelta);
  FigureList = std::make_unique<toolkit::CursorCollection>(kListLimit, kListDelta);
}

}  // namespace player
