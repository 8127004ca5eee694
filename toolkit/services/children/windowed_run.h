#pragma once
// Running a child on the graphics screen with its BIOS text output kept inside a window of text
// cells: INT 10h is redirected to TextWindowHook while it runs.
//
// The window is four BIOS text cells counted from 0, both corners inclusive, absolute on the
// 80 x 25 cells of the screen (8 x 14 pixels each in 640 x 350). It starts as the single top-left
// cell and stays set after a run. Whenever it is set it is also written to the four bytes of the
// inter-application area at 0000:04F0 (left, top, right, bottom) for the child to read.
//
// The hook, by the function in AH (registers a function does not return come back as passed):
//   00h set mode, 0Bh palette/border, 10h palette registers: ignored
//   02h set cursor: DL, DH count from the window's corner; a column past the right edge goes to
//       the next row, a row past the bottom scrolls the window; the cursor (0040:0050/0051) is
//       then kept inside the window
//   03h get cursor: DL, DH relative to the window's corner
//   06h, 07h scroll: the rectangle moved into the window, clamped to it, then scrolled
//   0Eh teletype: 08h steps back and blanks the cell (nothing at the left edge); 0Ah goes to the
//       left edge; 0Dh goes down a row, scrolling on the bottom row; any other character is
//       written in BL's colour and the cursor moves on, wrapping and scrolling inside the window
//   0Fh get mode: the BIOS's answer with CX = 1234h, DX = 5678h, by which a child can tell that
//       it runs inside a text window
//   anything else: the BIOS's own handling
// Scrolling moves the window up one line and clears its bottom line to colour 0; nothing outside
// the window changes. A carriage return and line feed pair thus ends at the left column of the
// next row: 0Dh moves down and 0Ah to the left edge.

#include <cstdint>
#include <string_view>

#include "platform/pc/regs.h"

namespace toolkit {

constexpr uint32_t kChildWindowMirror = 0x4F0;
constexpr uint16_t kWindowHookCx = 0x1234, kWindowHookDx = 0x5678;

// Module start: the INT 10h vector found now is the one the hook passes on to and the one
// UnhookVideoBios puts back; the window is the top-left cell.
void InitWindowedRun();

// The window, its corners put in order and kept within 0..79 x 0..24, also into 0000:04F0..04F3.
void SetTextWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
void HookVideoBios();
void UnhookVideoBios();
void TextWindowHook(pc::Regs& r);

// Switches the text toolkit to BIOS output (for good), sets the window, hooks INT 10h, puts the
// cursor on the window's top-left cell and runs the command with ExecShrunk: split at its first
// blank into the program and the parameters (without that blank). Then INT 10h is given back.
// rtl::DosError tells whether the program started.
void RunInTextWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, std::string_view commandLine);

}  // namespace toolkit
