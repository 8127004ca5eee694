#pragma once
// One line of text edited in place on the graphics screen, at the current drawing position and
// in the current library font and colour: a filled box `visible` cells wide (a cell is the width
// of "W"), with horizontal scrolling, insert and overwrite, and the minimum and maximum lengths
// enforced with short warnings ("КОРОТКО !", "ДЛИННО !") shown inside the box for 400 ms.
//
// The box spans (x0, y0 - h) to (x0 + w * visible, y0), (x0, y0) being the drawing position at
// the start; the text stands on y0 and shows characters fc .. fc + visible - 2, the last cell
// being left for the caret. The editor is not re-entrant.

#include <cstdint>

#include "platform/rtl/pstring.h"

namespace toolkit {

// Edits s until Enter is accepted, or Esc on an empty text. keepText shows the text with the
// caret after its end, else the edit starts empty; either way the first character typed replaces
// the whole text. Every key code other than the editing keys is taken as a character. The
// graphics settings are pushed at the start and popped at the end; the box and the text stay.
void EditString(rtl::String255& s, uint8_t minLen, uint8_t maxLen, uint8_t visible, uint8_t fillColour,
                uint8_t fillPattern, bool keepText);
// Toggles the caret (two XOR lines in colour 7 under caret column cc) of the edit running.
void DrawEditCaret();

}  // namespace toolkit
