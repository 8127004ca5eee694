#pragma once
// The text toolkit's screen and keyboard: text mode, the cursor and the text attribute, writing
// text, reading and testing keys, putting keys into the BIOS keyboard buffer, delays and the
// speaker. Every operation is a poll point.
//
// Screen output starts direct: characters go into video memory at B800h and the cursor into the
// CRTC's cursor registers and the BIOS data area. A text-window run switches it to the BIOS
// (INT 10h), so that a hook on INT 10h sees every cursor move and character; it stays so.
// Cells and the cursor are those of the 80 x 25 text screen, page 0.

#include <cstdint>
#include <string_view>

namespace textkit {

// INT 10h function 00h; mode 3 is 80 x 25 colour text.
void TextMode(uint8_t mode);

void UseBiosOutput();
bool DirectVideo();

// Column x 1..80, row y 1..25 of the screen; a place off the screen is ignored.
void GotoXY(int x, int y);
int WhereX();
int WhereY();

// The attribute of the cells written: background in bits 4..7, foreground in bits 0..3.
uint8_t TextAttr();
void SetTextAttr(uint8_t attribute);
// Foreground 0..15 (and 16..31: blinking); background 0..7.
void TextColor(uint8_t colour);
void TextBackground(uint8_t colour);

// Writes CP866 text at the cursor in TextAttr, moving the cursor on and scrolling the screen up
// at the bottom; CR, LF and backspace move the cursor, BEL sounds through the BIOS.
void WriteText(std::string_view text);

// The next key, waiting for one: its character, or 0 and then, at the next call, its scan code.
uint8_t ReadKey();
// A key is waiting (an empty test lets a little time pass).
bool KeyPressed();
// Puts scan << 8 | character into the BIOS keyboard buffer (INT 16h function 05h); false when
// the buffer is full and the key is dropped.
bool StuffKey(uint16_t key);

void Delay(uint32_t ms);
// The speaker at hz (PIT channel 2 as a square wave, port 61h gates on); 0 is silence.
void Sound(uint16_t hz);
void NoSound();

}  // namespace textkit
