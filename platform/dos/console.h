#pragma once
// The console (CON). Output from the program started from the shell goes to the host terminal
// (CP866 -> UTF-8, CR LF -> LF; a BEL also sounds the BIOS teletype's tone); a child's goes
// through INT 10h teletype onto the machine's screen. Input is the machine's keyboard through
// INT 16h; Ctrl-C during console input raises INT 23h.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pc/machine.h"
#include "platform/pc/regs.h"

namespace dos {

// `stream` is the host stream of the handle: 1 standard output, 2 standard error.
void ConsoleWrite(pc::Machine& m, int stream, std::string_view bytes);
// Writes out a carriage return still held back at the end of the program.
void FlushConsole();
// A cooked read of handle 0: a line edited with echo (Backspace, Esc), ended by Enter as CR LF;
// what the caller does not take stays for the next read.
size_t ConsoleRead(pc::Machine& m, uint8_t* out, size_t n);

// INT 21h 01h, 02h, 06h, 07h, 08h, 09h and 0Bh.
void ConsoleFunction(pc::Machine& m, pc::Regs& r);

}  // namespace dos
