#include "platform/textkit/strings.h"

#include <algorithm>
#include <array>

#include "platform/pc/cp866.h"
#include "platform/rtl/numbers.h"

namespace textkit {
namespace {

// 81h..A7h in code page 437: ü é â ä à å ç ê ë è ï î ì Ä Å É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ á í ó ú ñ Ñ ª º
constexpr std::array<uint8_t, 0xA8 - 0x81> kCp437Capitals = {
    0x9A, 0x90, 'A',  0x8E, 'A',  0x8F, 0x80, 'E',  'E',  'E',  'I',  'I',  'I',  0x8E,
    0x8F, 0x90, 0x92, 0x92, 'O',  0x99, 'O',  'U',  'U',  'Y',  0x99, 0x9A, 0x9B, 0x9C,
    0x9D, 0x9E, 0x9F, 'A',  'I',  'O',  'U',  0xA5, 0xA5, 0xA6, 0xA7,
};

template <class Map>
std::string MapBytes(std::string_view s, Map map) {
  std::string out(s);
  for (char& c : out) c = char(map(uint8_t(c)));
  return out;
}

}  // namespace

uint8_t UpcaseChar(uint8_t c) {
  if (c >= 'a' && c <= 'z') return uint8_t(c - 'a' + 'A');
  if (c >= 0x81 && c <= 0xA7) return kCp437Capitals[size_t(c - 0x81)];
  return c;
}

std::string StUpcase(std::string_view s) { return MapBytes(s, UpcaseChar); }

std::string StLocase(std::string_view s) {
  return MapBytes(s, [](uint8_t c) { return c >= 'A' && c <= 'Z' ? uint8_t(c - 'A' + 'a') : c; });
}

int CompString(std::string_view a, std::string_view b) {
  // As unsigned bytes: the Cyrillic letters (80h and up) come after the Latin ones.
  const auto less = [](char x, char y) { return uint8_t(x) < uint8_t(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less)) return -1;
  return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less) ? 1 : 0;
}

int CompUCString(std::string_view a, std::string_view b) {
  return CompString(pc::UpCase866(a), pc::UpCase866(b));
}

std::string Long2Str(int32_t value) { return rtl::Str(value); }

std::string LeftPad(std::string_view s, size_t width) {
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + std::string(s);
}

std::string Pad(std::string_view s, size_t width) {
  return std::string(s) + std::string(width > s.size() ? width - s.size() : 0, ' ');
}

}  // namespace textkit
