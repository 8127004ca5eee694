#pragma once
// The input script (TAVOLIN_INPUT) that drives a headless run. The whole file is read and
// checked before anything runs; its lines become a timeline of events in machine milliseconds
// from the start of the machine:
//
//   wait MS               MS milliseconds pass (0..86400000)
//   key NAME              a key-down at the line's time, its key-up 10 ms later; the next line
//                         starts 30 ms after the key-down, as one key of `type`
//   key Shift+Ctrl+NAME   prefixes (Shift+, Ctrl+, Alt+, any order, each once): the modifiers go
//                         down at the line's time, the key 1 ms later, its key-up 10 ms after
//                         that; the modifiers go up 100 ms after the key-up, last pressed first
//                         up, and the next line starts there (a modifier already held by `hold`
//                         stays down)
//   hold M / let M        Shift, Ctrl or Alt goes down / up (takes no time)
//   type TEXT             the UTF-8 text after the one blank that follows `type`, to the end of
//                         the line (# included): one key per character, key-downs 30 ms apart,
//                         each key-up 10 ms after its key-down; the line takes 30 ms a character
//   move X Y              the pointer moves (0..639, 0..349); no event when it is already there
//   press B / release B   left or right goes down / up where the pointer is
//   click B X Y           a move, then the button down at once and up 60 ms later, where the
//                         next line starts
//   shot NAME             NAME.png in TAVOLIN_SHOTS; NAME is 1..64 letters, digits, _ and -
//
// NAME of a key: one character (the US layout types Latin letters, digits and signs at the Shift
// state they have there, the Russian layout Cyrillic; a Shift held adds the shift), or Enter,
// Esc, Space, Tab, Backspace, Ins, Del, Home, End, PgUp, PgDn, Up, Down, Left, Right, F1..F10,
// KP0..KP9, KP+, KP-, KP*, KP/, KPEnter in any case. Modifiers held by `hold` apply to every key
// typed while they are down. Words are separated by blanks; a word that begins with # starts a
// comment (outside `type`). Verbs are lower case; key, modifier and button names any case.
// An unreadable line is a ScriptError with its number.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {

struct ScriptError : std::runtime_error {
  // line 0: the file as a whole. what() is "input script line N: WHY" (or "input script: WHY").
  ScriptError(int line, const std::string& why);
  int line;
  std::string why;
};

struct TimelineEvent {
  enum class Kind : uint8_t { KeyDown, KeyUp, ModifierDown, ModifierUp, Pointer, Shot };
  uint64_t ms;
  Kind kind;
  bool named;         // keys: `key` is a NamedKey, else a CP866 character
  uint8_t key;
  uint8_t modifiers;  // keys: the Modifier bits down; modifier events: the one that changes
  int16_t x, y;       // pointer: screen pixels; -1 where the pointer already is
  uint8_t buttons;    // pointer: bit 0 left, bit 1 right
  uint32_t line;      // the script line it comes from
  uint32_t shot;      // shots: index into Timeline::shots
};

struct Timeline {
  std::vector<TimelineEvent> events;  // in time order
  std::vector<std::string> shots;     // names, without ".png"
  uint64_t endMs = 0;                 // when the last line is over
};

constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr size_t kMaxLineBytes = 4096;
constexpr uint64_t kMaxWaitMs = 86400000;
constexpr uint64_t kMaxTimelineMs = 1000000000000;  // about 31 years

std::variant<Timeline, ScriptError> ParseScript(std::string_view text);
// Reads the file (at most kMaxScriptBytes) and parses it.
std::variant<Timeline, ScriptError> ReadScript(const std::string& path);

}  // namespace host
