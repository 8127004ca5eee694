#pragma once
// Handler sets: the caller's procedures attached to a dialog or a pick-list menu, called on mouse
// clicks in given areas, on given keys, and when the focus enters or leaves an item. The owner of
// the dialog or menu owns the set; the dialog or menu holds a pointer to it.
//
// Handlers take no arguments; they reach the run through the module variables below and those
// of the dialog (DialogActiveFocus, DialogEditLine) and menu units.

#include <cstdint>

#include "toolkit/services/lists/lists.h"

namespace toolkit {

using HandlerProc = void (*)();

// The entries of the four lists, as blocks.
struct MouseAreaHandler {
  int16_t X, Y, W, H;  // the area holds x..x + w and y..y + h
  HandlerProc Handler;
};
struct KeyHandler {
  uint8_t Key;
  HandlerProc Handler;
  uint8_t Extended;  // 0: the character alone matches, whether or not the key came extended
};
struct FocusHandler {
  uint16_t Item;
  HandlerProc Handler;
};

struct HandlerSet {
  BlockList MouseAreas;  // of MouseAreaHandler, added with Add directly
  BlockList Keys;        // of KeyHandler
  BlockList FocusEnter;  // of FocusHandler, added with Add directly
  BlockList FocusLeave;
};

enum FocusChange : uint8_t { kFocusEnter = 1, kFocusLeave = 2 };

// Set to 0 before a click is dispatched (and, in a dialog, before a key is); a handler that sets
// it to 1 lets the dialog or menu also act on what it handled.
extern uint8_t HandlerContinue;
// The click being dispatched, set before each mouse-area test.
struct ClickPositionRecord {
  int16_t X = 0, Y = 0;
  uint16_t Buttons = 0;
};
extern ClickPositionRecord ClickPosition;

// Empties the four lists.
void HandlerSetInit(HandlerSet& set);
// A key entry with extended byte 0.
void AddKeyHandler(uint8_t key, HandlerProc handler, HandlerSet& set);

// Calls a handler with the soft cursor hidden and the cursor's movement handler off the driver;
// afterwards the movement handler is installed and the cursor shown.
void CallHandler(HandlerProc handler);

// Every entry whose area holds (x, y) is called, in list order, each followed by FlushInput;
// true when one was.
bool DispatchMouseArea(uint16_t buttons, int16_t x, int16_t y, const HandlerSet& set);
// Every entry matching the key is called; true when one was.
bool DispatchKey(uint8_t extended, uint8_t key, const HandlerSet& set);
// Every focus-enter (kFocusEnter) or focus-leave entry of the item is called; true when one was.
bool DispatchFocus(uint16_t item, uint8_t which, const HandlerSet& set);
bool FocusEntered(uint16_t item, const HandlerSet& set);
bool FocusLeft(uint16_t item, const HandlerSet& set);

}  // namespace toolkit
