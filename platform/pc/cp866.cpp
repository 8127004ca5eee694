/*
 * Converts text between code page 866 and UTF-8 and changes letter case directly on code page
 * bytes. Bytes below 80h are ASCII and map to themselves; the rest go through one table, indexed
 * when decoding and searched when encoding. UTF-8 input is read one code point at a time, and the
 * two encoders differ only in what they do with a character that is malformed or not in the table.
 */
#include "platform/pc/cp866.h"

#include <array>

namespace pc {
namespace {

// 80h..FFh.
constexpr std::array<char16_t, 128> kHigh = {
    u'А', u'Б', u'В', u'Г', u'Д', u'Е', u'Ж', u'З', u'И', u'Й', u'К', u'Л', u'М', u'Н', u'О', u'П',
    u'Р', u'С', u'Т', u'У', u'Ф', u'Х', u'Ц', u'Ч', u'Ш', u'Щ', u'Ъ', u'Ы', u'Ь', u'Э', u'Ю', u'Я',
    u'а', u'б', u'в', u'г', u'д', u'е', u'ж', u'з', u'и', u'й', u'к', u'л', u'м', u'н', u'о', u'п',
    u'░', u'▒', u'▓', u'│', u'┤', u'╡', u'╢', u'╖', u'╕', u'╣', u'║', u'╗', u'╝', u'╜', u'╛', u'┐',
    u'└', u'┴', u'┬', u'├', u'─', u'┼', u'╞', u'╟', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'╧',
    u'╨', u'╤', u'╥', u'╙', u'╘', u'╒', u'╓', u'╫', u'╪', u'┘', u'┌', u'█', u'▄', u'▌', u'▐', u'▀',
    u'р', u'с', u'т', u'у', u'ф', u'х', u'ц', u'ч', u'ш', u'щ', u'ъ', u'ы', u'ь', u'э', u'ю', u'я',
    u'Ё', u'ё', u'Є', u'є', u'Ї', u'ї', u'Ў', u'ў', u'°', u'∙', u'·', u'√', u'№', u'¤', u'■', u'\u00A0',
};

// Three bytes are enough, as the table holds 16-bit values. U+0410 becomes D0 90 and U+2500
// becomes E2 94 80.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += char(u);
  } else if (u < 0x800) {
    out += char(0xC0 | (u >> 6));
    out += char(0x80 | (u & 0x3F));
  } else {
    out += char(0xE0 | (u >> 12));
    out += char(0x80 | ((u >> 6) & 0x3F));
    out += char(0x80 | (u & 0x3F));
  }
}

// Reads one code point; nothing for malformed input (the position still moves on).
std::optional<char32_t> NextCodePoint(std::string_view s, size_t& i) {
  const uint8_t c = uint8_t(s[i++]);
  if (c < 0x80) return c;
  int extra = 0;
  char32_t u = 0;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    u = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    u = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    u = c & 0x07;
  } else {
    return std::nullopt;
  }
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed, so it is read next as a start of its own:
    // D0 41 gives one failure and then the letter A.
    if (i >= s.size() || (uint8_t(s[i]) & 0xC0) != 0x80) return std::nullopt;
    u = (u << 6) | (uint8_t(s[i++]) & 0x3F);
  }
  // Overlong forms (C0 AF for '/'), surrogates and values beyond Unicode are malformed: a name
  // must never gain a separator on its way in.
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (u < kSmallest[extra] || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) return std::nullopt;
  return u;
}

}  // namespace

char32_t Cp866ToUnicode(uint8_t c) { return c < 0x80 ? char32_t(c) : char32_t(kHigh[c - 0x80]); }

std::optional<uint8_t> UnicodeToCp866(char32_t u) {
  if (u < 0x80) return uint8_t(u);
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == u) return uint8_t(0x80 + i);
  return std::nullopt;
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  // Cyrillic letters take two bytes each; line-drawing characters take three, and the string then
  // grows if needed.
  out.reserve(cp866.size() * 2);
  for (char c : cp866) AppendUtf8(out, Cp866ToUnicode(uint8_t(c)));
  return out;
}

// Never fails: each malformed piece or character outside the code page becomes one question mark,
// so different inputs can give the same result.
std::string Utf8ToCp866(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto u = NextCodePoint(utf8, i);
    const auto c = u ? UnicodeToCp866(*u) : std::nullopt;
    out += c ? char(*c) : '?';
  }
  return out;
}

// Gives nothing at the first character that cannot be converted, so a result stands for exactly
// the input text.
std::optional<std::string> Utf8ToCp866Strict(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto u = NextCodePoint(utf8, i);
    if (!u) return std::nullopt;
    const auto c = UnicodeToCp866(*u);
    if (!c) return std::nullopt;
    out += char(*c);
  }
  return out;
}

// The small Cyrillic letters lie in two blocks with different distances to the capitals: A0h goes
// to 80h, but E0h goes to 90h. From F0h to F7h capital and small alternate, the small one odd, so
// F1h goes to F0h. Other bytes stay as they are.
uint8_t UpCase866(uint8_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xA0 && c <= 0xAF) return c - 0x20;  // а..п
  if (c >= 0xE0 && c <= 0xEF) return c - 0x50;  // р..я
  if (c >= 0xF0 && c <= 0xF7 && (c & 1)) return c - 1;  // ё є ї ў
  return c;
}

// The exact inverse, block by block: 9Fh goes to EFh, and F0h to F1h.
uint8_t LowCase866(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0x80 && c <= 0x8F) return c + 0x20;
  if (c >= 0x90 && c <= 0x9F) return c + 0x50;
  if (c >= 0xF0 && c <= 0xF7 && !(c & 1)) return c + 1;
  return c;
}

std::string UpCase866(std::string_view s) {
  std::string out(s);
  // One byte is one character here, so the length stays the same.
  for (char& c : out) c = char(UpCase866(uint8_t(c)));
  return out;
}

}  // namespace pc
