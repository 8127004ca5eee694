#include "platform/host/keyboard.h"

#include <array>

#include "platform/pc/cp866.h"

namespace host {
namespace {

// Codes as scan << 8 | character.
struct NamedCodes {
  const char* name;  // nullptr: no script name
  uint16_t plain, shifted, ctrl, alt;
  uint16_t numLocked;  // keypad digits: the code with NumLock on; 0 for every other key
};

constexpr std::array<NamedCodes, 41> kNamed = {{
    {"Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00, 0},
    {"Esc", 0x011B, 0x011B, 0x011B, 0x0100, 0},
    {"Space", 0x3920, 0x3920, 0x3920, 0x3920, 0},
    {"Tab", 0x0F09, 0x0F00, 0x9400, 0xA500, 0},
    {"Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00, 0},
    {"Ins", 0x5200, 0x5200, 0x9200, 0xA200, 0},
    {"Del", 0x5300, 0x5300, 0x9300, 0xA300, 0},
    {"Home", 0x4700, 0x4700, 0x7700, 0x9700, 0},
    {"End", 0x4F00, 0x4F00, 0x7500, 0x9F00, 0},
    {"PgUp", 0x4900, 0x4900, 0x8400, 0x9900, 0},
    {"PgDn", 0x5100, 0x5100, 0x7600, 0xA100, 0},
    {"Up", 0x4800, 0x4800, 0x8D00, 0x9800, 0},
    {"Down", 0x5000, 0x5000, 0x9100, 0xA000, 0},
    {"Left", 0x4B00, 0x4B00, 0x7300, 0x9B00, 0},
    {"Right", 0x4D00, 0x4D00, 0x7400, 0x9D00, 0},
    {"F1", 0x3B00, 0x5400, 0x5E00, 0x6800, 0},
    {"F2", 0x3C00, 0x5500, 0x5F00, 0x6900, 0},
    {"F3", 0x3D00, 0x5600, 0x6000, 0x6A00, 0},
    {"F4", 0x3E00, 0x5700, 0x6100, 0x6B00, 0},
    {"F5", 0x3F00, 0x5800, 0x6200, 0x6C00, 0},
    {"F6", 0x4000, 0x5900, 0x6300, 0x6D00, 0},
    {"F7", 0x4100, 0x5A00, 0x6400, 0x6E00, 0},
    {"F8", 0x4200, 0x5B00, 0x6500, 0x6F00, 0},
    {"F9", 0x4300, 0x5C00, 0x6600, 0x7000, 0},
    {"F10", 0x4400, 0x5D00, 0x6700, 0x7100, 0},
    // The keypad digits: without NumLock (or with NumLock and Shift) the cursor keys.
    {"KP0", 0x5200, 0x5200, 0x9200, 0x5200, 0x5230},
    {"KP1", 0x4F00, 0x4F00, 0x7500, 0x4F00, 0x4F31},
    {"KP2", 0x5000, 0x5000, 0x9100, 0x5000, 0x5032},
    {"KP3", 0x5100, 0x5100, 0x7600, 0x5100, 0x5133},
    {"KP4", 0x4B00, 0x4B00, 0x7300, 0x4B00, 0x4B34},
    {"KP5", 0x4C00, 0x4C00, 0x8F00, 0x4C00, 0x4C35},
    {"KP6", 0x4D00, 0x4D00, 0x7400, 0x4D00, 0x4D36},
    {"KP7", 0x4700, 0x4700, 0x7700, 0x4700, 0x4737},
    {"KP8", 0x4800, 0x4800, 0x8D00, 0x4800, 0x4838},
    {"KP9", 0x4900, 0x4900, 0x8400, 0x4900, 0x4939},
    {"KP+", 0x4E2B, 0x4E2B, 0x9000, 0x4E00, 0},
    {"KP-", 0x4A2D, 0x4A2D, 0x8E00, 0x4A00, 0},
    {"KP*", 0x372A, 0x372A, 0x9600, 0x3700, 0},
    {"KP/", 0x352F, 0x352F, 0x9500, 0xA400, 0},
    {"KPEnter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00, 0},
    {nullptr, 0x5300, 0x5300, 0x9300, 0x5300, 0x532E},  // KPDot
}};

// A character key: its scan code and its lower and upper characters on the US and the Russian
// layout (CP866; 0 where the Russian layout is not needed: the US one types it).
struct Position {
  uint8_t scan;
  uint8_t usLower, usUpper;
  uint8_t ruLower, ruUpper;
};

constexpr std::array<Position, 48> kPositions = {{
    {0x29, '`', '~', 0xF1, 0xF0},  // ё Ё
    {0x02, '1', '!', 0, 0},
    {0x03, '2', '@', 0, 0},
    {0x04, '3', '#', 0, 0xFC},  // №
    {0x05, '4', '$', 0, 0},
    {0x06, '5', '%', 0, 0},
    {0x07, '6', '^', 0, 0},
    {0x08, '7', '&', 0, 0},
    {0x09, '8', '*', 0, 0},
    {0x0A, '9', '(', 0, 0},
    {0x0B, '0', ')', 0, 0},
    {0x0C, '-', '_', 0, 0},
    {0x0D, '=', '+', 0, 0},
    {0x10, 'q', 'Q', 0xA9, 0x89},  // й Й
    {0x11, 'w', 'W', 0xE6, 0x96},  // ц Ц
    {0x12, 'e', 'E', 0xE3, 0x93},  // у У
    {0x13, 'r', 'R', 0xAA, 0x8A},  // к К
    {0x14, 't', 'T', 0xA5, 0x85},  // е Е
    {0x15, 'y', 'Y', 0xAD, 0x8D},  // н Н
    {0x16, 'u', 'U', 0xA3, 0x83},  // г Г
    {0x17, 'i', 'I', 0xE8, 0x98},  // ш Ш
    {0x18, 'o', 'O', 0xE9, 0x99},  // щ Щ
    {0x19, 'p', 'P', 0xA7, 0x87},  // з З
    {0x1A, '[', '{', 0xE5, 0x95},  // х Х
    {0x1B, ']', '}', 0xEA, 0x9A},  // ъ Ъ
    {0x2B, '\\', '|', 0, 0},
    {0x1E, 'a', 'A', 0xE4, 0x94},  // ф Ф
    {0x1F, 's', 'S', 0xEB, 0x9B},  // ы Ы
    {0x20, 'd', 'D', 0xA2, 0x82},  // в В
    {0x21, 'f', 'F', 0xA0, 0x80},  // а А
    {0x22, 'g', 'G', 0xAF, 0x8F},  // п П
    {0x23, 'h', 'H', 0xE0, 0x90},  // р Р
    {0x24, 'j', 'J', 0xAE, 0x8E},  // о О
    {0x25, 'k', 'K', 0xAB, 0x8B},  // л Л
    {0x26, 'l', 'L', 0xA4, 0x84},  // д Д
    {0x27, ';', ':', 0xA6, 0x86},  // ж Ж
    {0x28, '\'', '"', 0xED, 0x9D},  // э Э
    {0x2C, 'z', 'Z', 0xEF, 0x9F},  // я Я
    {0x2D, 'x', 'X', 0xE7, 0x97},  // ч Ч
    {0x2E, 'c', 'C', 0xE1, 0x91},  // с С
    {0x2F, 'v', 'V', 0xAC, 0x8C},  // м М
    {0x30, 'b', 'B', 0xA8, 0x88},  // и И
    {0x31, 'n', 'N', 0xE2, 0x92},  // т Т
    {0x32, 'm', 'M', 0xEC, 0x9C},  // ь Ь
    {0x33, ',', '<', 0xA1, 0x81},  // б Б
    {0x34, '.', '>', 0xEE, 0x9E},  // ю Ю
    {0x35, '/', '?', 0, 0},
    {0x39, ' ', ' ', 0, 0},
}};

struct Found {
  const Position* position;
  bool russian;
  bool shifted;
};

std::optional<Found> Locate(uint8_t character) {
  if (character == 0) return std::nullopt;
  for (const Position& p : kPositions) {
    if (p.usLower == character) return Found{&p, false, false};
    if (p.usUpper == character) return Found{&p, false, true};
  }
  for (const Position& p : kPositions) {
    if (p.ruLower == character) return Found{&p, true, false};
    if (p.ruUpper == character) return Found{&p, true, true};
  }
  return std::nullopt;
}

const Position* PositionOfScan(uint8_t scan) {
  for (const Position& p : kPositions)
    if (p.scan == scan) return &p;
  return nullptr;
}

Stroke FromCode(uint16_t code) { return Stroke{uint8_t(code >> 8), uint8_t(code)}; }

// Ctrl and Alt act on the key's US character, whatever the layout.
Stroke ControlOf(const Position& p, uint8_t modifiers) {
  const uint8_t us = p.usLower;
  if (us == ' ') return Stroke{p.scan, ' '};
  if (modifiers & kAlt) {
    if (us >= '1' && us <= '9') return Stroke{uint8_t(0x78 + (us - '1')), 0};
    if (us == '0') return Stroke{0x81, 0};
    if (us == '-') return Stroke{0x82, 0};
    if (us == '=') return Stroke{0x83, 0};
    return Stroke{p.scan, 0};
  }
  if (us >= 'a' && us <= 'z') return Stroke{p.scan, uint8_t(us & 0x1F)};
  switch (us) {
    case '[': return Stroke{p.scan, 0x1B};
    case '\\': return Stroke{p.scan, 0x1C};
    case ']': return Stroke{p.scan, 0x1D};
    case '6': return Stroke{p.scan, 0x1E};
    case '-': return Stroke{p.scan, 0x1F};
    default: return Stroke{p.scan, 0};
  }
}

}  // namespace

std::optional<NamedKey> NamedKeyFromName(std::string_view name) {
  const std::string wanted = pc::UpCase866(name);
  for (size_t i = 0; i < kNamed.size(); ++i)
    if (kNamed[i].name && pc::UpCase866(kNamed[i].name) == wanted) return NamedKey(i);
  return std::nullopt;
}

Stroke ComposeNamed(NamedKey key, uint8_t modifiers, bool numLock) {
  const NamedCodes& codes = kNamed[size_t(key)];
  if (modifiers & kAlt) return FromCode(codes.alt);
  if (modifiers & kCtrl) return FromCode(codes.ctrl);
  const bool shift = modifiers & kShift;
  if (codes.numLocked) return FromCode(numLock != shift ? codes.numLocked : codes.plain);
  return FromCode(shift ? codes.shifted : codes.plain);
}

std::optional<CharacterKey> FindCharacterKey(uint8_t character) {
  const auto found = Locate(character);
  if (!found) return std::nullopt;
  return CharacterKey{found->position->scan, found->shifted};
}

Stroke ComposeCharacter(uint8_t character, uint8_t modifiers) {
  const auto found = Locate(character);
  if (!found) return Stroke{0, character};
  const Position& p = *found->position;
  if (modifiers & (kAlt | kCtrl)) return ControlOf(p, modifiers);
  if (!(modifiers & kShift) || found->shifted) return Stroke{p.scan, character};
  return Stroke{p.scan, found->russian ? p.ruUpper : p.usUpper};
}

std::optional<Stroke> ComposeControl(uint8_t scan, uint8_t modifiers) {
  const Position* p = PositionOfScan(scan);
  if (!p) return std::nullopt;
  return ControlOf(*p, modifiers);
}

}  // namespace host
