#pragma once
// Reveal effects: a rectangle drawn complete on the hidden EGA page (A800h) is copied to the
// visible page (A000h) piece by piece, in an order that makes a wipe, an interlace, a dissolve,
// a spiral and so on. The effects work on byte cells of 8 pixels across in all four planes.
//
// Every effect takes the rectangle (x1, y1, x2, y2) and a variant. Its strips, cells and bands
// are laid out on the byte cells the rectangle makes when read half-open (rows y1..y2-1, columns
// x1..x2-1): byte columns x1 div 8 onwards, (x2 - x1) div 8 of them, and rows y1 onwards, y2 - y1
// of them. With no columns or no rows nothing is copied, and so it is for a variant outside the
// effect's list. Every copy is cut to the byte cells under the rectangle with its last row and
// column, byte columns x1 div 8 .. x2 div 8 and rows y1..y2 (and to the screen), so the visible
// page outside them is never touched. What the strips leave out (the last byte column and row,
// more when x1 is not on a byte) is the caller's to draw: the picture element, which passes the
// picture's rectangle with its last pixels, draws the picture on the visible page afterwards.
//
// The graphics controller is in write mode 1 only inside each copy, so drawing done between two
// strips, and after the effect, finds write mode 0.

#include <array>
#include <cstdint>

namespace toolkit {

using TransitionEffect = void (*)(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant);

constexpr int kTransitionEffects = 10;
// Entries 1..10, filled by the picture element's initialisation; entry 0 stays empty, since
// effect number 0 means no effect.
extern std::array<TransitionEffect, kTransitionEffects + 1> TransitionTable;

// Milliseconds waited after each strip, cell or step where an effect waits (initially 1).
extern uint16_t TransitionDelay;
// Rows of a spiral segment (initially 8).
extern int16_t SpiralStep;
// Rows a closing box advances per step (initially 8); an opening box sets it to rows div
// columns of its rectangle, which later closing boxes then use.
extern int16_t BoxStep;
// Byte column and row on the hidden page where the slide and the roll take their rows from.
struct SlideOrigin {
  int16_t column, row;
};
extern SlideOrigin SlideSource;

// 1 left to right, 2 right to left, 3 top to bottom, 4 bottom to top: a column or a row at a
// time, with a wait after each.
void WipeEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant);
// Rows counted from 1: the odd ones downwards, and the even ones upwards from the last; variant
// 1 odd rows first, 2 even rows first. A wait after each row.
void InterlaceEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant);
// Single cells in random order, each once, until all but one in 2000 are shown; then the rest at
// once. No wait. The variant is not used.
void DissolveEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant);
// Cells one byte wide and five rows high, diagonal by diagonal: 1 from the top-left corner, 2
// from the bottom-right, 3 from the top-right, 4 from the bottom-left. A wait after each cell.
void DiagonalEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant);
// Rings of cells one byte wide and SpiralStep rows high, from the outside in: 1 clockwise, 2
// counter-clockwise. A wait after each cell; the innermost rest is copied at once.
void SpiralEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant);
// The picture pushed in: 1 from the top, 2 from the bottom, 3 from the left, 4 from the right.
// No wait.
void SlideEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant);
// Each row spread over the part below it (1, unrolling downwards) or above it (2, upwards). No
// wait.
void RollEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant);
// Opening from the centre: 1 rows, 2 columns, two at a time with a wait after each.
void SplitEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant);
// Every eighth row, in eight passes, with a wait after each row. The variant is not used.
void BlindsEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant);
// 1 a box closing from the edges by BoxStep rows and a column a side per step; 2 a box opening
// from the centre. A wait after each step; then the whole rectangle at once.
void BoxEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant);

}  // namespace toolkit
