#pragma once
// The keyboard as both monitors compose it: which BIOS scan code and CP866 character a key gives
// with the modifiers held, on the US layout (Latin letters, digits, signs) or the Russian one
// (Cyrillic). The values are what the BIOS keeps in its buffer; keys of the enhanced keyboard
// that the BIOS marks with E0h (grey arrows, grey Ins/Del/Home/End/PgUp/PgDn) give character 0.

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// Modifiers in effect for one key.
enum Modifier : uint8_t { kShift = 1, kCtrl = 2, kAlt = 4 };

struct Stroke {
  uint8_t scan;
  uint8_t character;
  bool operator==(const Stroke&) const = default;
};

// Keys that are not typed by their character: their code follows the modifiers (and NumLock on
// the keypad).
enum class NamedKey : uint8_t {
  Enter, Esc, Space, Tab, Backspace, Ins, Del, Home, End, PgUp, PgDn, Up, Down, Left, Right,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  KP0, KP1, KP2, KP3, KP4, KP5, KP6, KP7, KP8, KP9,
  KPPlus, KPMinus, KPStar, KPSlash, KPEnter, KPDot,
};

// The input script's names ("Enter", "PgUp", "F10", "KP+", ...), any case. KPDot has no name.
std::optional<NamedKey> NamedKeyFromName(std::string_view name);
// Alt before Ctrl before Shift, as the BIOS decides; on the keypad, Shift inverts NumLock.
Stroke ComposeNamed(NamedKey key, uint8_t modifiers, bool numLock);

// The key that types a CP866 character: its scan code and whether the character is the key's
// upper (shifted) one. Nothing for a character no key of the two layouts types.
struct CharacterKey {
  uint8_t scan;
  bool shifted;
};
std::optional<CharacterKey> FindCharacterKey(uint8_t character);
// A character typed on its key with these modifiers: Shift selects the key's upper character on
// the same layout; Ctrl gives the control code of the key's US letter (or of [ \ ] 6 -, else
// character 0); Alt gives character 0 (the digit row's own Alt codes included). The character
// must have a key (FindCharacterKey).
Stroke ComposeCharacter(uint8_t character, uint8_t modifiers);
// Ctrl or Alt on the character key with this scan code (the window's keys typed without text).
// Nothing for a scan code that is not a character key.
std::optional<Stroke> ComposeControl(uint8_t scan, uint8_t modifiers);

// Modifier keys: scan code and their bit of the shift flags at 0040:0017.
struct ModifierKey {
  uint8_t scan;
  uint8_t flag;
};
constexpr ModifierKey kRightShiftKey{0x36, 0x01};
constexpr ModifierKey kLeftShiftKey{0x2A, 0x02};
constexpr ModifierKey kCtrlKey{0x1D, 0x04};
constexpr ModifierKey kAltKey{0x38, 0x08};
constexpr ModifierKey kScrollLockKey{0x46, 0x10};
constexpr ModifierKey kNumLockKey{0x45, 0x20};
constexpr ModifierKey kCapsLockKey{0x3A, 0x40};
// The shift flags' NumLock bit: the keypad follows it.
constexpr uint8_t kNumLockFlag = 0x20;
constexpr uint32_t kShiftFlagsAddress = 0x417;

// Ctrl-Break: scan 46h with character 0 while Ctrl is held.
constexpr Stroke kCtrlBreak{0x46, 0x00};

}  // namespace host
