#pragma once
// The mouse driver's state and the pointer port through which the host's pointer arrives.

#include <cstdint>

namespace pc {

struct MouseDriverState {
  uint8_t installed;  // 0 when there is no driver at all
  // The pointer as the host reports it, in screen pixels (0..639 x 0..349), and its buttons.
  int16_t portX, portY;
  uint8_t portButtons;  // bit 0 left, bit 1 right
  uint8_t portPending;  // 1 while an event waits for the driver
  // Where the host pointer was at the event before: motion is measured against it.
  int16_t lastPortX, lastPortY;
  // Driver coordinates and ranges.
  int16_t x, y;
  int16_t minX, maxX, minY, maxY;
  uint16_t buttons;
  uint16_t pressCount[3], releaseCount[3];
  int16_t pressX[3], pressY[3], releaseX[3], releaseY[3];
  int32_t mickeyX, mickeyY;  // motion since the reset, handed to the event handler in SI, DI
  int16_t hideCounter;       // 0: the driver's pointer shows
  uint32_t eventHandler;     // handler token, 0 for none
  uint16_t eventMask;
  uint16_t page;
  // What the last position read (function 3) answered: an unchanged read lets time pass.
  int16_t readX, readY;
  uint16_t readButtons;
  // The driver's own pointer as drawn into video memory.
  uint8_t pointerDrawn;
  uint8_t drawnMode;  // BIOS video mode it was drawn in: a mode set since then cleared it
  int16_t drawnX, drawnY;
  uint16_t drawnPage;
  uint8_t saved[4][16][3];  // background under the arrow: plane, row, bytes
  uint8_t textSavedAttr;
};

}  // namespace pc
