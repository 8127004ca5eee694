// A small program on the machine, for the machine's own tests: it sets the graphics mode, draws
// through the EGA registers and the BIOS, echoes the keys it reads and marks the places clicked,
// and ends at Esc with the number of other keys as its exit code.

#include <cstdint>
#include <string>

#include "platform/host/make_monitor.h"
#include "platform/pc/machine.h"
#include "platform/pc/cp866.h"
#include "platform/rtl/program.h"
#include "platform/rtl/run_error.h"

namespace {

void Int(uint8_t vector, pc::Regs& r) { pc::M().Intr(vector, r); }

void SetGraphicsController(uint8_t index, uint8_t value) {
  pc::M().Out(0x3CE, index);
  pc::M().Out(0x3CF, value);
}

// A filled box through set/reset: every plane written from the colour, all bits of each byte.
void FillBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  SetGraphicsController(0, colour);
  SetGraphicsController(1, 0x0F);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      SetGraphicsController(8, uint8_t(0x80 >> (x & 7)));
      const uint32_t at = pc::kVideoBase + uint32_t(y * 80 + x / 8);
      pc::M().Peek(at);  // load the latches, so the other bits of the byte stay
      pc::M().Poke(at, 0xFF);
    }
  SetGraphicsController(1, 0);
  SetGraphicsController(8, 0xFF);
}

void PutText(int row, int column, const std::string& utf8, uint8_t colour) {
  pc::Regs r;
  r.ah = 0x02;
  r.bh = 0;
  r.dh = uint8_t(row);
  r.dl = uint8_t(column);
  Int(0x10, r);
  for (char c : pc::Utf8ToCp866(utf8)) {
    pc::Regs t;
    t.ah = 0x0E;
    t.al = uint8_t(c);
    t.bl = colour;
    Int(0x10, t);
  }
}

void Body() {
  pc::Regs r;
  r.ax = 0x0010;
  Int(0x10, r);
  for (int i = 0; i < 16; ++i) FillBox(i * 40, 0, i * 40 + 39, 49, uint8_t(i));
  PutText(5, 2, "Машина готова: клавиши и мышь", 14);

  pc::Regs mouse;
  mouse.ax = 0;
  Int(0x33, mouse);

  int keys = 0;
  int column = 2;
  for (;;) {
    pc::Regs peek;
    peek.ah = 0x01;
    Int(0x16, peek);
    if (!peek.Zero()) {
      pc::Regs read;
      read.ah = 0x00;
      Int(0x16, read);
      if (read.al == 27) break;
      ++keys;
      PutText(8, column++, std::string(1, char(read.al ? read.al : '#')), 15);
      continue;
    }
    pc::Regs press;
    press.ax = 5;
    press.bx = 0;  // left button
    Int(0x33, press);
    if (press.bx > 0) FillBox(press.cx - 2, press.dx - 2, press.cx + 2, press.dx + 2, 12);
  }
  rtl::Halt(uint8_t(keys));
}

}  // namespace

int main(int argc, char** argv) {
  return rtl::RunProgram(argc, argv, rtl::ProgramInfo{"MACHINE.EXE"}, host::MakeMonitor, Body);
}
