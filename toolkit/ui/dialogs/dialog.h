#pragma once
// Dialog windows: modal windows on the 640x350 graphics screen with a header (position, frame
// style, title, footer), fields and 3-D push buttons. A field with a visible length of 0 is a
// static text line; any other is a one-line edit box with a label.
//
// The usual order: DialogInit; DialogAddField and DialogAddButton in any number; DialogDraw;
// DialogRun; DialogGetText for the wanted fields; ButtonDone for each button; DialogDone.
// Drawing and running happen inside the drawing bracket with the default 8x8 font, so the
// caller's viewport and drawing settings come back unchanged. One dialog runs at a time.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/pstring.h"
#include "toolkit/services/lists/lists.h"
#include "toolkit/ui/dialogs/dialog_services.h"
#include "toolkit/ui/dialogs/handler_sets.h"
#include "toolkit/ui/dialogs/push_button.h"
#include "toolkit/ui/dialogs/saved_background.h"

namespace toolkit {

// Item 1 of Dialog.Items.
struct DialogHeader {
  int16_t X = 0, Y = 0;  // top-left corner of the window in screen pixels
  // 0: one rectangle inset 4 pixels; 1: two, inset 3 and 5; 2: all three; above 2: none.
  uint8_t FrameStyle = 0;
  ColourSet Body;  // line colour, fill colour, fill pattern, shadow colour
  rtl::PString<80> Title;
  ColourSet TitleColours;  // text colour, bar fill colour, bar pattern
  rtl::PString<80> Footer;
  ColourSet FooterColours;
};

// Items 2 onward. X and Y are relative to the window's top-left corner.
struct DialogField {
  int16_t X = 0, Y = 0;
  rtl::String255 Label;
  ColourSet LabelColours;
  uint8_t Gap = 0;  // pixels between the end of the label and the box
  rtl::String255 Text;
  ColourSet BoxColours;
  uint8_t ReadOnly = 0;  // can take the focus, but its text cannot change
  CharSet Allowed;       // printable keys accepted
  uint8_t Visible = 0;   // width of the box in characters; 0: a static line
  uint8_t MaxLen = 0;
};

// A mouse event handed in by the caller, consumed once by the next run.
struct PendingMouseEvent {
  uint8_t Set = 0;
  int16_t X = 0, Y = 0;
  uint16_t Buttons = 0;

  // The event, consumed; without one, the driver's buttons and position.
  void TakeOrRead(uint16_t& buttons, int16_t& x, int16_t& y);
};

// Everything of a Dialog but its lists, as DialogInit sets it.
struct DialogSettings {
  uint8_t Centre = 1;         // DialogDraw centres the window
  uint8_t SpreadButtons = 1;  // buttons in one row with equal gaps, their own x ignored
  uint16_t PressedButton = 0;       // out: the button activated last by Enter or a click
  uint8_t RememberPosition = 0;     // caret, first character and focus kept for the next run
  uint8_t RestoreAtEnd = 1;         // the run puts the background back when it ends
  int16_t FixedWidth = 0, FixedHeight = 0;  // above 0: replace the computed inner size
  uint8_t KeepTextOnFirstKey = 0;  // 0: the first printable key typed into a field just entered
                                   // by keyboard replaces its text
  uint8_t MoveMouse = 1;  // the mouse goes to button 1 at the start and back at the end
  uint16_t Focus = 1;     // focus at the start of a run; the last focus afterwards
  uint8_t Shadow = 1;
  PendingMouseEvent PendingMouse;
  uint8_t KeepPendingInput = 0;     // 0: the run first empties the keyboard and waits for no
                                    // button held; one-shot
  uint8_t AcceptOutsideClicks = 0;  // 0: a click outside the window acts as Esc
  HandlerSet* Handlers = nullptr;
  uint8_t SaveBackground = 1;
  uint8_t BackgroundSaved = 0;
  uint8_t ShadowDepth = 7;
  SavedBackground Background;
  int16_t Width = 0, Height = 0;  // set by DialogDraw
  uint8_t SavedPositionValid = 0;
  uint8_t SavedCaretColumn = 0, SavedFirstChar = 0, SavedFocus = 0;
};

// The record belongs to the caller; options may be changed between DialogInit and DialogDraw.
struct Dialog : DialogSettings {
  BlockList Items;      // the DialogHeader, then the DialogFields in the order added
  PointerList Buttons;  // the caller's PushButtons; button n is position n
};

// Key codes the run hands back and the buttons put into the keyboard buffer.
constexpr char kEnterChar = 13, kEscChar = 27;
constexpr uint16_t kEnterKeyCode = 0x1C0D, kEscKeyCode = 0x011B;

// During a run: the focus index (1..E the edit fields, E + 1..E + B the buttons), which a
// handler may set to 0 to end the run as Enter; and the line being edited, padded with blanks
// to 255 characters.
extern uint16_t DialogActiveFocus;
extern rtl::String255* DialogEditLine;

// Creates the lists, stores the header (title and footer cut to 80 characters) and sets every
// option to its default; the saved background starts empty.
void DialogInit(int16_t x, int16_t y, uint8_t frameStyle, ColourSet body, std::string_view title,
                ColourSet titleColours, std::string_view footer, ColourSet footerColours, Dialog& dialog);
// Visible is lowered to maxLen when larger; the text is cut to maxLen.
void DialogAddField(int16_t x, int16_t y, std::string_view label, ColourSet labelColours, uint8_t gap,
                    std::string_view text, ColourSet boxColours, bool readOnly, const CharSet& allowed,
                    uint8_t visible, uint8_t maxLen, Dialog& dialog);
void DialogAddButton(PushButton* button, Dialog& dialog);
// Computes the size, places the window, saves the background (once), draws the window, its
// fields and its buttons. A dialog is drawn once per set-up: the buttons' positions become
// screen positions.
void DialogDraw(Dialog& dialog);
// The modal loop; key := 13 (Enter) or 27 (Esc). On Enter the field texts are written back.
void DialogRun(char& key, Dialog& dialog);
// The text of field n (item n + 1).
std::string DialogGetText(uint16_t n, const Dialog& dialog);
// Puts the background back when it is still held, frees it, disposes the lists.
void DialogDone(Dialog& dialog);

// The records of Dialog.Items.
DialogHeader DialogHeaderOf(const Dialog& dialog);
DialogField DialogFieldAt(uint16_t item, const Dialog& dialog);

}  // namespace toolkit
