#pragma once
// Pick-list menus on the 640x350 graphics screen: a framed window with a title bar and a footer
// bar, a column of item rows of which one is highlighted, optional scroll arrows, check marks and
// sideways scrolling of long texts. The caller builds the menu (MenuInit, MenuAddItem, options),
// draws it (MenuDraw), runs it (MenuRun, any number of times) and disposes it (MenuDone).
//
// Keys are one code space: an extended key counts by its scan code, so "H" acts as Up, "P" as
// Down, "I" as PgUp, "Q" as PgDn, "G" as Home, "O" as End, "K" as Left and "M" as Right, typed
// as letters or as cursor keys. Mouse clicks become such keys in the keyboard buffer. One menu
// runs at a time.

#include <cstdint>
#include <string_view>

#include "platform/rtl/pstring.h"
#include "toolkit/services/lists/lists.h"
#include "toolkit/ui/dialogs/dialog.h"
#include "toolkit/ui/dialogs/dialog_services.h"
#include "toolkit/ui/dialogs/handler_sets.h"
#include "toolkit/ui/dialogs/saved_background.h"

namespace toolkit {

struct MenuItem {
  rtl::String255 Text;
  uint8_t Checked = 0;
  uint8_t OwnColour = 0;  // set: an underline in Colour
  uint8_t Colour = 0;
  uint16_t Number = 0;  // its position when it was added
};

// The last row DrawMenuRow drew; a row drawn again with the same colours and offset is skipped.
struct MenuRowCache {
  uint8_t Valid = 0;
  uint16_t Row = 0;
  ColourSet Colours;
  uint8_t Offset = 0;
};

// Highlighted row and first row, kept by RememberPosition for the next run.
struct MenuPosition {
  uint8_t Valid = 0;
  uint16_t Row = 0, Top = 0;
};

// Everything of a GraphMenu but its item list, as MenuInit sets it.
struct GraphMenuSettings {
  uint8_t MarkerChar = 4;   // shown before a checked item
  uint8_t LineSpacing = 2;  // added to the text height to give the row height
  ColourSet HighlightColours = UiColours[3];  // text colour, bar fill, bar pattern
  ColourSet ItemColours = UiColours[1];
  ColourSet BodyColours = UiColours[2];  // body fill and pattern, frame and arrow colour, shadow
  ColourSet TitleColours = UiColours[5];
  ColourSet FooterColours = UiColours[5];
  uint8_t Centre = 1;      // MenuDraw centres the window
  uint8_t BlitScroll = 0;  // scrolling by one row moves the other rows' pixels
  uint16_t FixedWidth = 0;  // above 0: row text width in pixels; longer texts scroll sideways
  uint8_t Shadow = 1;
  uint8_t ShadowDepth = 7;
  uint16_t InitialSelection = 1;  // item highlighted when a run starts (0 counts as 1)
  uint16_t VisibleRows = 0;       // 0: the item count, at most 10
  uint8_t ScrollArrows = 1;       // turned off by MenuDraw for fewer than 10 rows
  uint8_t ForceFixedWidth = 0;    // FixedWidth even when every text is narrower
  uint16_t ItemCount = 0;         // kept by MenuAddItem
  uint8_t DrawRowsInDraw = 0;  // MenuDraw draws the rows; the run then neither redraws them nor
                               // moves the mouse
  uint8_t SaveBackground = 1;  // MenuDraw saves the screen under the window
  uint8_t RememberPosition = 0;
  PendingMouseEvent PendingMouse;  // consumed once by the next run
  SavedBackground Background;
  int16_t Width = 0, Height = 0;  // text width and rows height, margins not included
  int16_t RowHeight = 0;          // TextHeight("W") + LineSpacing
  uint8_t RowGap = 1;             // row pitch = RowHeight + RowGap
  uint8_t BackgroundSaved = 0;
  int16_t X = 0, Y = 0;  // top-left corner of the window
  uint8_t DoubleFrame = 0;  // a second rectangle inset 2
  rtl::PString<80> Title, Footer;
  uint16_t Font = 0, CharSize = 1;
  uint8_t ExtraWidth = 24, ExtraHeight = 20;  // margins around the text width and rows height
  uint8_t MarkerMode = 0;  // 1: check marks shown and changed by Space, "+", "-"; 2: shown only
  uint8_t HorizontalOffset = 1;  // first character shown in fixed-width rows
  MenuPosition Remembered;
  HandlerSet* Handlers = nullptr;
  MenuRowCache RowCache;
};

// The record belongs to the caller; options may change between MenuInit and MenuDraw.
struct GraphMenu : GraphMenuSettings {
  BlockList Items;  // of MenuItem
};

// During a run: the highlighted item, which a handler may set to 0 to end the run as Enter; and
// the copy of the item a focus-enter handler may change before it replaces the item.
extern uint16_t MenuActiveIndex;
extern MenuItem* MenuItemPtr;

// Empties the item list and sets every field; title and footer are cut to 80 characters.
void MenuInit(int16_t x, int16_t y, std::string_view title, std::string_view footer, GraphMenu& menu);
// Appends an unchecked item numbered count + 1.
void MenuAddItem(std::string_view text, GraphMenu& menu);
bool MenuItemChecked(uint16_t n, const GraphMenu& menu);
void SetMenuItemChecked(uint16_t n, bool value, GraphMenu& menu);
// When n <= the count: item n is underlined in that colour.
void SetMenuItemColour(uint16_t n, uint8_t colour, GraphMenu& menu);
void SetMenuHandlers(HandlerSet* handlers, GraphMenu& menu);
// Sizes, places and draws the window (saving the screen under it the first time), with the soft
// cursor off the screen meanwhile.
void MenuDraw(GraphMenu& menu);
// The modal loop: key := 13 (Enter) or 27 (Esc); index := the highlighted item, also on Esc.
void MenuRun(char& key, uint16_t& index, GraphMenu& menu);
// Disposes the items; puts the saved background back when it is held and frees it.
void MenuDone(GraphMenu& menu);

// Item n (an empty item when there is none).
MenuItem MenuItemAt(uint16_t n, const GraphMenu& menu);

}  // namespace toolkit
