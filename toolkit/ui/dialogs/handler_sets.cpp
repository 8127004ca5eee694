/*
 * Runs the caller's handlers that match a click, a key or a focus change. Each dispatcher walks
 * one list of the set through CallMatching, which passes the matching handlers to CallHandler in
 * list order and reports whether there was one. ClickPosition carries the click to the handlers.
 * HandlerContinue is only defined here, so the code that dispatches has to reset it first.
 */
#include "toolkit/ui/dialogs/handler_sets.h"

#include "toolkit/services/mouse/mouse_state.h"
#include "toolkit/services/mouse/soft_cursor.h"
#include "toolkit/ui/dialogs/dialog_services.h"

namespace toolkit {

uint8_t HandlerContinue = 0;
ClickPositionRecord ClickPosition;

namespace {

// Calls the handler of every entry of the list that `matches`, each followed by `after`; true
// when one was called.
template <class Entry, class Matches>
bool CallMatching(const BlockList& list, Matches&& matches, void (*after)() = nullptr) {
  bool called = false;
  Entry entry{};
  for (ListCursor cursor = list.First(1); list.NextBlock(&entry, sizeof entry, cursor);) {
    if (!matches(entry)) continue;
    called = true;
    CallHandler(entry.Handler);
    if (after) after();
  }
  return called;
}

}  // namespace

void HandlerSetInit(HandlerSet& set) {
  set.MouseAreas.Done();
  set.Keys.Done();
  set.FocusEnter.Done();
  set.FocusLeave.Done();
}

void AddKeyHandler(uint8_t key, HandlerProc handler, HandlerSet& set) {
  const KeyHandler entry{key, handler, 0};
  set.Keys.Add(&entry, sizeof entry);
}

void CallHandler(HandlerProc handler) {
  // Hiding comes before the removal and showing after the installation, because both cursor calls
  // do nothing while the movement handler is not installed.
  CursorHideIfInstalled();
  if (MouseState.MoveHandlerInstalled) RemoveCursorMoveHandler();
  handler();
  // The test skips the installation when the called procedure has left the movement handler
  // installed itself.
  if (!MouseState.MoveHandlerInstalled) InstallCursorMoveHandler();
  CursorShowIfInstalled();
}

bool DispatchMouseArea(uint16_t buttons, int16_t x, int16_t y, const HandlerSet& set) {
  if (set.MouseAreas.Count() == 0) return false;
  const bool wasVisible = SoftCursorHide();
  const bool called = CallMatching<MouseAreaHandler>(
      set.MouseAreas,
      [&](const MouseAreaHandler& area) {
        // Written again for every entry, since a handler called for an earlier area may have
        // changed it. The bounds are inclusive: X 10 with W 20 takes 10 to 30.
        ClickPosition = {x, y, buttons};
        return InRange(x, area.X, area.X + area.W) && InRange(y, area.Y, area.Y + area.H);
      },
      FlushInput);
  if (wasVisible) SoftCursorShow();
  return called;
}

bool DispatchKey(uint8_t extended, uint8_t key, const HandlerSet& set) {
  return CallMatching<KeyHandler>(set.Keys, [&](const KeyHandler& entry) {
    return entry.Key == key && (entry.Extended == 0 || entry.Extended == extended);
  });
}

bool DispatchFocus(uint16_t item, uint8_t which, const HandlerSet& set) {
  // Every value other than kFocusEnter selects the leave list.
  const BlockList& list = which == kFocusEnter ? set.FocusEnter : set.FocusLeave;
  return CallMatching<FocusHandler>(list, [&](const FocusHandler& entry) { return entry.Item == item; });
}

bool FocusEntered(uint16_t item, const HandlerSet& set) { return DispatchFocus(item, kFocusEnter, set); }

bool FocusLeft(uint16_t item, const HandlerSet& set) { return DispatchFocus(item, kFocusLeave, set); }

}  // namespace toolkit
