// A manual check of the window monitor: opens the window with sixteen colour bars (or, with
// "text", a text screen with a blinking cursor and a blinking cell), prints every key and pointer
// event that reaches the machine, sounds a short tone, and runs until the window closes or the
// given seconds have passed.
//
//   window_check [SECONDS] [text]
//   xvfb-run -a -s '-screen 0 1400x800x24 -nolisten tcp' env SDL_AUDIODRIVER=dummy window_check 5

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/window_monitor.h"
#include "platform/pc/machine.h"
#include "platform/pc/terminate.h"

namespace {

constexpr uint8_t kDefaultPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                         0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

void ColourBars(pc::SharedBlock& s) {
  for (int y = 0; y < 350; ++y)
    for (int byte = 0; byte < 80; ++byte) {
      const int colour = byte / 5;
      for (int p = 0; p < 4; ++p) s.ega.planes[p][y * 80 + byte] = (colour >> p) & 1 ? 0xFF : 0x00;
    }
}

void TextScreen(pc::SharedBlock& s) {
  s.low[0x449] = 3;
  const char* line = "Tavolin window check";
  for (int i = 0; line[i]; ++i) {
    s.text[(10 * 80 + 30 + i) * 2] = uint8_t(line[i]);
    s.text[(10 * 80 + 30 + i) * 2 + 1] = 0x1F;
  }
  s.text[(12 * 80 + 30) * 2] = '*';
  s.text[(12 * 80 + 30) * 2 + 1] = 0x8E;  // blinking yellow on black
  s.low[0x450] = 32;  // the cursor: column 32, row 12
  s.low[0x451] = 12;
  s.bios.cursorStart = 12;
  s.bios.cursorEnd = 13;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  const bool text = argc > 2 && std::strcmp(argv[2], "text") == 0;
  pc::Settings settings;
  settings.display = pc::Display::Window;
  host::WindowMonitor monitor(settings, "Tavolin window check");
  auto m = pc::Machine::Create(settings, &monitor);
  pc::SharedBlock& s = m->Shared();
  std::memcpy(s.ega.palette, kDefaultPalette, 16);
  if (text) TextScreen(s);
  else ColourBars(s);
  ++s.ega.generation;

  m->SetIntVec(pc::kKeyboardVector, m->RegisterHandler([&](pc::Regs&) {
    std::printf("key %s scan %02X char %02X modifier %02X\n", s.bios.keyRelease ? "up" : "down", s.bios.keyScan,
                s.bios.keyChar, s.bios.keyModifier);
    std::fflush(stdout);
  }));
  m->SetIntVec(pc::kPointerVector, m->RegisterHandler([&](pc::Regs&) {
    std::printf("pointer %d %d buttons %d\n", s.mouse.portX, s.mouse.portY, s.mouse.portButtons);
    std::fflush(stdout);
  }));
  try {
    monitor.Tone(*m, true, 1193182 / 440);
    m->Delay(300);
    monitor.Tone(*m, false, 0);
    for (int i = 0; i < seconds * 100; ++i) m->Delay(10);
  } catch (const pc::ProgramTerminate& t) {
    std::printf("ended with code %d\n", t.code);
    return t.code;
  }
  std::printf("time is up\n");
  return 0;
}
