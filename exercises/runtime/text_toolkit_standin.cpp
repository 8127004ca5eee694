#include "exercises/runtime/text_toolkit_standin.h"

#include <algorithm>
#include <array>

#include "platform/pc/machine.h"

namespace exercise::standin {
namespace {

// 81h..A7h in code page 437: ü é â ä à å ç ê ë è ï î ì Ä Å É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ á í ó ú ñ Ñ ª º
constexpr std::array<uint8_t, 0xA8 - 0x81> kCp437Capitals = {
    0x9A, 0x90, 'A',  0x8E, 'A',  0x8F, 0x80, 'E',  'E',  'E',  'I',  'I',  'I',  0x8E,
    0x8F, 0x90, 0x92, 0x92, 'O',  0x99, 'O',  'U',  'U',  'Y',  0x99, 0x9A, 0x9B, 0x9C,
    0x9D, 0x9E, 0x9F, 'A',  'I',  'O',  'U',  0xA5, 0xA5, 0xA6, 0xA7,
};

constexpr uint32_t kPitHz = 1193182;

uint8_t UpcaseChar(uint8_t c) {
  if (c >= 'a' && c <= 'z') return uint8_t(c - 'a' + 'A');
  if (c >= 0x81 && c <= 0xA7) return kCp437Capitals[size_t(c - 0x81)];
  return c;
}

}  // namespace

std::string StUpcase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(UpcaseChar(uint8_t(c)));
  return out;
}

void TextMode(uint8_t mode) {
  pc::Regs r;
  r.ah = 0x00;
  r.al = mode;
  pc::M().Intr(0x10, r);
}

void Sound(uint16_t hz) {
  if (hz == 0) return NoSound();
  pc::Machine& m = pc::M();
  const uint16_t divisor = uint16_t(std::min<uint32_t>(kPitHz / hz, 0xFFFF));
  m.Out(0x43, 0xB6);  // channel 2, low byte then high byte, square wave
  m.Out(0x42, uint8_t(divisor));
  m.Out(0x42, uint8_t(divisor >> 8));
  m.Out(0x61, uint8_t(m.In(0x61) | 0x03));
}

void NoSound() {
  pc::Machine& m = pc::M();
  m.Out(0x61, uint8_t(m.In(0x61) & ~0x03));
}

}  // namespace exercise::standin
