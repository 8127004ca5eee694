#pragma once
// The state of the show shared by the film loop, the frame interpreter, the control loop and the
// frame objects: the one command byte through which they decide what comes next, the go-to
// stack of frames pushed by branches and links, the frame's object and figure lists and the
// show's window rectangles.

#include <cstdint>
#include <memory>

#include "player/objects/object_list.h"
#include "toolkit/services/lists/collection_kinds.h"

namespace player {

// FrameCommand values. Any value not named here leaves the frame, as kLeaveFrame does.
constexpr uint8_t kStayOnFrame = 1;
constexpr uint8_t kLeaveFrame = 2;
constexpr uint8_t kActivate = 13;       // Enter
constexpr uint8_t kActivateSpace = 32;  // Space
constexpr uint8_t kPrintFrame = 16;
constexpr uint8_t kLeaveBranch = 27;    // Esc: the top of the go-to stack was removed
constexpr uint8_t kEndShow = 0x2D;      // '-'
constexpr uint8_t kEndShowD = 0x44;     // 'D'
constexpr uint8_t kStackEmptied = 0x47; // Home: the go-to stack was emptied

// The last key code or command of the show; the film loop reads it only between frames.
extern uint8_t FrameCommand;

bool EndsShow(uint8_t command);
// Reads every key waiting; the last code read is left in FrameCommand.
void DrainKeyboard();
// Removes the top of the go-to stack and frees its name.
void PopGotoStack();
// Reads the next key into FrameCommand as one byte: its character, or for an extended key its
// scan code (a scan code and the character of the same value act alike).
void ReadCommandKey();

// Frame file names pushed by branch and link objects (heap strings); the last item is the top.
extern std::unique_ptr<toolkit::StrItemCollection> GotoStack;
// The clickable objects and the figures of the frame on the screen.
extern std::unique_ptr<ObjectList> ActiveObjects;
extern std::unique_ptr<toolkit::CursorCollection> FigureList;

struct ScreenRect {
  int16_t x1, y1, x2, y2;
};
// The viewport of frame drawing and the show cursor's whole window, set by the film loop.
extern ScreenRect FrameWindow;
extern ScreenRect FullCursorWindow;

// Set while the overview map is drawn: flood fills and rotations are skipped, pictures are drawn
// as crossed boxes and the cursor read-out stays as it is.
extern bool MapMode;

// Module initialisation: the object and figure lists, empty; the dialogs' push buttons with blue
// text, the show cursor erased before a dialog takes the mouse, and the file chooser answering
// full names.
void ShowStateInit();
// Destroys the frame's objects and figures; both lists start again empty (limit 5, growth 5).
void ResetFrameLists();

}  // namespace player
