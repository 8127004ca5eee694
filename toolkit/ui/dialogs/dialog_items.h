#pragma once
// Walks over a dialog's fields and buttons, for the dialog unit's own drawing and run.

#include <cstdint>

#include "toolkit/ui/dialogs/dialog.h"

namespace toolkit {

// visit(item number, field) for items 2 onward, in order.
template <class Visit>
void ForEachField(const Dialog& dialog, Visit&& visit) {
  if (dialog.Items.Count() < 2) return;  // First(2) would give the header's node
  DialogField field;
  uint16_t item = 2;
  for (ListCursor cursor = dialog.Items.First(2); dialog.Items.NextBlock(&field, sizeof field, cursor); ++item)
    visit(item, field);
}

// visit(button number, button), from button 1.
template <class Visit>
void ForEachButton(const Dialog& dialog, Visit&& visit) {
  void* item = nullptr;
  uint16_t n = 1;
  for (ListCursor cursor = dialog.Buttons.First(1); dialog.Buttons.Next(item, cursor); ++n)
    visit(n, *static_cast<PushButton*>(item));
}

inline PushButton& DialogButton(const Dialog& dialog, uint16_t n) {
  return *static_cast<PushButton*>(dialog.Buttons.At(n));
}

}  // namespace toolkit
