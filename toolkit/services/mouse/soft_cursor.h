#pragma once
// The arrow cursor drawn in software on the 640x350 graphics screen: an AND mask and an XOR
// image of 11x16 pixels over saved pixels. Near the right and bottom edges a mirrored arrow keeps
// its tip at the mouse position and the whole arrow on the screen. Positions are screen pixels,
// drawn through the graphics library on its active page and relative to its viewport, which the
// callers keep at the full screen.
//
// The player's loops erase and redraw the arrow themselves; while a dialog or menu runs,
// CursorMoveHandler takes the driver over from MouseButtonHandler and redraws it on every
// movement. Apart from PrepareSoftCursor, every operation does nothing without a mouse driver.

#include <cstdint>

#include "platform/pc/regs.h"
#include "toolkit/services/mouse/mouse_state.h"

namespace toolkit {

// Builds the four arrows and the background buffer; later calls do nothing.
void PrepareSoftCursor();

// Draws the arrow with its tip at (x, y), saving the pixels under it; nothing when it is drawn
// already or when (x, y) lies off the screen.
void DrawSoftCursor(int16_t x, int16_t y);
// Puts the saved pixels back where the arrow was drawn (whatever position the caller believes it
// at); nothing when it is not drawn.
void EraseSoftCursor(int16_t x, int16_t y);
void EraseSoftCursorLast();

// Driver function 3; CursorX, CursorY := the position.
void ReadMouseRaw(uint16_t& buttons, int16_t& x, int16_t& y);

// The bracket around drawing on the visible page, only in BIOS mode 10h: SoftCursorHide takes
// the arrow off and answers whether it was drawn; the caller then calls SoftCursorShow, which
// draws it at the mouse position, only when it was.
void SoftCursorShow();
bool SoftCursorHide();
// Moves the mouse and the arrow (in any mode).
void SoftCursorMoveTo(int16_t x, int16_t y);
bool IsEgaHiResMode();

// For dialogs and menus: MouseState.BeforeHandlerInstall is called, then CursorMoveHandler
// takes the driver's place of the handler it held (kept in MouseState.PrevMoveHandler) with
// movement only. Removing gives that handler back, also from the exit chain when the program
// ends inside a dialog.
void InstallCursorMoveHandler();
void UninstallCursorMoveHandler();
void RemoveCursorMoveHandler();
void CursorMoveHandler(pc::Regs& r);

}  // namespace toolkit
