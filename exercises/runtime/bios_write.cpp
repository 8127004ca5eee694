/*
 * Sends each byte of the text through its own video BIOS interrupt; empty text makes no call.
 */
#include "exercises/runtime/bios_write.h"

#include "platform/pc/machine.h"

namespace exercise {

void BiosWrite(std::string_view text, uint8_t colour) {
  for (const char c : text) {
    pc::Regs r;
    r.ah = 0x0E;
    r.al = uint8_t(c);
    r.bh = 0;
    r.bl = colour;
    pc::M().Intr(0x10, r);
  }
}

}  // namespace exercise
