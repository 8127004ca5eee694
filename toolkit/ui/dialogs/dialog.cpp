// The dialog record: building it, reading its texts, disposing of it.

#include "toolkit/ui/dialogs/dialog.h"

#include <algorithm>

namespace toolkit {

// Builds a dialog as a list of copied records, reads texts back from it and tears it down. Item 1
// is the header and the fields follow, so field n is item n + 1. Readers hand out copies, and a
// change counts once the record is put back with Replace. A pending mouse event is delivered a
// single time; after that the driver is read.
void PendingMouseEvent::TakeOrRead(uint16_t& buttons, int16_t& x, int16_t& y) {
  if (!Set) {
    DialogReadMouse(buttons, x, y);
    return;
  }
  Set = 0;
  buttons = Buttons;
  x = X;
  y = Y;
}

void DialogInit(int16_t x, int16_t y, uint8_t frameStyle, ColourSet body, std::string_view title,
                ColourSet titleColours, std::string_view footer, ColourSet footerColours, Dialog& dialog) {
  dialog.Items.Done();
  dialog.Buttons.Done();
  // Assigns just the settings part, so the options return to their defaults while the two lists,
  // emptied above, are left alone.
  static_cast<DialogSettings&>(dialog) = DialogSettings{};
  DialogHeader header;
  header.X = x;
  header.Y = y;
  header.FrameStyle = frameStyle;
  header.Body = body;
  header.Title = title;
  header.TitleColours = titleColours;
  header.Footer = footer;
  header.FooterColours = footerColours;
  dialog.Items.Add(&header, sizeof header);
}

void DialogAddField(int16_t x, int16_t y, std::string_view label, ColourSet labelColours, uint8_t gap,
                    std::string_view text, ColourSet boxColours, bool readOnly, const CharSet& allowed,
                    uint8_t visible, uint8_t maxLen, Dialog& dialog) {
  DialogField field;
  field.X = x;
  field.Y = y;
  field.Label = label;
  field.LabelColours = labelColours;
  field.Gap = gap;
  // With maxLen 5, "ABCDEFG" is stored as "ABCDE".
  field.Text = text.substr(0, std::min<size_t>(text.size(), maxLen));
  field.BoxColours = boxColours;
  field.ReadOnly = readOnly;
  field.Allowed = allowed;
  field.Visible = std::min(visible, maxLen);
  field.MaxLen = maxLen;
  dialog.Items.Add(&field, sizeof field);
}

void DialogAddButton(PushButton* button, Dialog& dialog) { dialog.Buttons.Append(button); }

std::string DialogGetText(uint16_t n, const Dialog& dialog) {
  return DialogFieldAt(uint16_t(n + 1), dialog).Text.str();
}

void DialogDone(Dialog& dialog) {
  // A run that has already put the background back clears BackgroundSaved, so it is not drawn
  // twice. The header must be read before the list goes.
  if (dialog.SaveBackground && dialog.BackgroundSaved) {
    const DialogHeader header = DialogHeaderOf(dialog);
    BackgroundRestore(header.X, header.Y, dialog.Background);
  }
  BackgroundFree(dialog.Background);
  dialog.BackgroundSaved = 0;
  dialog.Items.Done();
  dialog.Buttons.Done();
}

DialogHeader DialogHeaderOf(const Dialog& dialog) {
  DialogHeader header;
  dialog.Items.Get(&header, sizeof header, 1);
  return header;
}

DialogField DialogFieldAt(uint16_t item, const Dialog& dialog) {
  DialogField field;
  // Item 1 has the header's layout, so a number below 2 gives a default field with empty text.
  if (item >= 2) dialog.Items.Get(&field, sizeof field, item);
  return field;
}

}  // namespace toolkit
