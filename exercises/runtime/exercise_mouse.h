#pragma once
// The exercise programs' own mouse module: a thin layer over the mouse driver (INT 33h) with no
// handlers and no software cursor; the pointer on the screen is the driver's own.

#include <cstdint>

namespace exercise {

// Set by MouseReset from the driver's answer.
extern bool MousePresent;

// Module initialisation: no mouse until MouseReset finds one.
void InitMouseUnit();
// Driver function 0: the button count (BX when the driver answers AX = FFFFh, else 0), as a byte.
// MousePresent := count > 0.
uint8_t MouseReset();
// The exercise's mouse start: MouseReset, and without a driver the message "Ошибка! Не найден
// драйвер мыши." in colour 12 through the BIOS and an error stop, since nothing could be done
// with the exercise.
uint8_t MouseStart();

// Driver functions 1 (show the pointer), 2 (hide it) and 4 (move it to x, y); nothing without a
// driver.
void MouseShow();
void MouseHide();
void MouseMoveTo(int16_t x, int16_t y);
// Driver function 3: buttons := BX (bit 0 left, bit 1 right), x := CX, y := DX. Without a driver
// the three keep their values.
void MouseRead(int16_t& buttons, int16_t& x, int16_t& y);

}  // namespace exercise
