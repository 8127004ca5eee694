/*
 * Holds the state through which key reading, the control loop and the frame's lists work together,
 * and sets it up. ShowStateInit must run before the object and figure lists are used, as they are
 * null until then; it leaves GotoStack null.
 */
#include "player/show/show_state.h"

#include "platform/textkit/crt.h"
#include "player/view/show_cursor.h"
#include "toolkit/ui/dialogs/dialog_services.h"
#include "toolkit/ui/menus/file_chooser.h"

namespace player {

namespace {
constexpr int16_t kListLimit = 5;
constexpr int16_t kListDelta = 5;
constexpr int kButtonColourSet = 8;
constexpr uint8_t kBlue = 1;
}  // namespace

uint8_t FrameCommand = kStayOnFrame;
std::unique_ptr<toolkit::StrItemCollection> GotoStack;
std::unique_ptr<ObjectList> ActiveObjects;
std::unique_ptr<toolkit::CursorCollection> FigureList;
ScreenRect FrameWindow{1, 1, 639, 329};
ScreenRect FullCursorWindow{1, 1, 639, 349};
bool MapMode = false;

bool EndsShow(uint8_t command) { return command == kEndShow || command == kEndShowD; }

// An extended key gives 0 and then its scan code in two turns of the loop, so the scan code is
// what remains. With no key waiting FrameCommand is unchanged.
void DrainKeyboard() {
  while (textkit::KeyPressed()) FrameCommand = textkit::ReadKey();
}

// The stack must not be empty, or the index would be -1; the control loop tests Count first.
void PopGotoStack() { GotoStack->FreeAt(int16_t(GotoStack->Count() - 1)); }

void ReadCommandKey() {
  FrameCommand = textkit::ReadKey();
  // Without this second read the scan code of an extended key would be taken for the next key: F1
  // arrives as 0, 3Bh.
  if (FrameCommand == 0) FrameCommand = textkit::ReadKey();
}

void ShowStateInit() {
  ResetFrameLists();
  toolkit::UiColours[kButtonColourSet].Colour = kBlue;
  toolkit::SetCursorInstallHook(DialogIdleHook);
  toolkit::ChooserOptions.FullPath = 1;
}

void ResetFrameLists() {
  ActiveObjects = std::make_unique<ObjectList>(kListLimit, kListDelta);
  FigureList = std::make_unique<toolkit::CursorCollection>(kListLimit, kListDelta);
}

}  // namespace player
