#pragma once
// The graphics-settings stack: drawing routines bracket their work with PushGraphState and
// PopGraphState, so that their caller finds the graphics library's colour, write mode, fill,
// line and text settings as it left them. Pushes and pops balance; a pop with nothing pushed is a
// programming error that stops the program.

#include <cstdint>
#include <memory>

#include "toolkit/services/lists/collection.h"

namespace toolkit {

// One snapshot, 22 bytes. The user fill pattern's 8 bytes are not kept: a pop leaves the fill
// settings alone when FillPattern is the user pattern (12).
struct GraphState {
  uint8_t Colour;
  uint8_t XorMode;  // 0 copy, 1 XOR
  uint16_t FillPattern;
  uint16_t FillColour;
  uint16_t LineStyle;
  uint16_t LinePattern;
  uint16_t LineThickness;
  uint16_t TextFont;
  uint16_t TextDirection;
  uint16_t TextSize;
  uint16_t TextHoriz;
  uint16_t TextVert;
};
static_assert(sizeof(GraphState) == 22);

// A collection of GraphState items (limit 10, growth 5), which frees what is left on it when it
// goes; there from InitGraphStateStack until the end of the program.
extern std::unique_ptr<Collection> GraphStateStack;

// Whether lines are drawn in XOR mode, which the graphics library cannot be asked: two
// one-pixel lines in colour 2 over a pixel of colour 1 at (0, 0) of the viewport leave 1 only
// in XOR mode. The pixel, the colour and the line settings are put back.
bool WriteModeIsXor();

void PushGraphState();
// Applies the last snapshot (colour, write mode, fill unless pattern 12, line style, text style,
// text justification) and frees it. With nothing pushed: three BEL characters on standard
// output, then run-time error 7.
void PopGraphState();

// Start-up: an empty stack, and an exit procedure that disposes of it.
void InitGraphStateStack();

}  // namespace toolkit
