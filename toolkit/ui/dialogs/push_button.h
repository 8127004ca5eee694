#pragma once
// Push buttons: 3-D buttons drawn raised with a shadow. Pressing one is animated step by step
// with click tones, and it puts key codes into the BIOS keyboard buffer (dropped when the buffer
// is full), so that whatever loop reads the keyboard sees the button as a key press.
//
// Drawing uses the default 8x8 font; the soft cursor is hidden while pixels change.

#include <cstdint>
#include <string_view>

#include "platform/pc/far_ptr.h"
#include "platform/rtl/pstring.h"
#include "toolkit/ui/dialogs/dialog_services.h"
#include "toolkit/ui/dialogs/saved_background.h"

namespace toolkit {

// The record belongs to the caller; a dialog turns X and Y from window-relative into screen
// coordinates when it draws the button.
struct PushButton {
  int16_t Width = 0, Height = 0;  // the body spans X to X + Width and Y to Y + Height
  int16_t X = 0, Y = 0;
  uint16_t PressKey = 0;    // scan << 8 | character put into the buffer going down; 0 none
  uint16_t ReleaseKey = 0;  // the same coming up
  uint8_t Depth = 0;        // raised height in pixels
  uint8_t UnderColour = 255;  // the pixel at (X, Y + 1) when the button was shown
  uint8_t Pressed = 0;
  const void* Image = nullptr;  // GetImage layout, or nil for a caption button
  uint8_t ClickSound = 1;
  uint16_t StepTime = 1;  // milliseconds of one animation step
  rtl::String255 Caption;
  ColourSet CaptionColours;  // caption text colour, caption bar fill and pattern
  ColourSet BodyColours;     // frame colour, body fill and pattern, shadow colour
  pc::FarPtr Under = 0;      // heap copy of the area under the button; without it no animation
  uint16_t UnderSize = 0;
  SavedBackground Background;
  uint8_t PadX = 6, PadY = 6;  // added to the caption's width and height
  uint8_t BackgroundSaved = 0;
};

// Sets every field. A caption button is TextWidth(caption) + PadX by TextHeight(caption) + PadY
// in the default font; an image button takes the image's first two words.
void ButtonInit(int16_t x, int16_t y, std::string_view caption, ColourSet captionColours, ColourSet bodyColours,
                uint16_t pressKey, uint16_t releaseKey, const void* image, uint8_t depth, PushButton& button);
// Frees the saved background without drawing it, and the under-copy.
void ButtonDone(PushButton& button);
// Saves the background (once), reads the colour under the button, keeps the under-copy when
// it takes less than half of the largest free heap block, and draws the button raised (or
// down when Pressed). The soft cursor is left hidden.
void ButtonShow(PushButton& button);
// The body at (x, y) with that many shadow lines.
void ButtonPaint(int16_t x, int16_t y, int shadowCount, const PushButton& button);
// Animates the button down and puts its press key into the buffer; nothing when it is down
// already or has no under-copy.
void ButtonPress(PushButton& button);
// Animates it up and puts its release key into the buffer; nothing when it is up or has no
// under-copy.
void ButtonRelease(PushButton& button);
// Strictly inside: X < x < X + Width + Depth and Y < y < Y + Height + Depth.
bool ButtonHit(int16_t x, int16_t y, const PushButton& button);

}  // namespace toolkit
