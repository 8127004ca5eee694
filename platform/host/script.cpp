/*
 * Turns the text of an input script into a Timeline. ReadScript loads the file within a size limit
 * and passes it to ParseScript, which feeds numbered lines to one Builder. The Builder carries a
 * running time, the held modifiers, the pressed buttons and the last pointer position from line to
 * line, and appends events stamped from that time. Helpers that meet bad input throw Refused,
 * which ParseScript catches and joins with the line number, so the caller gets either a whole
 * timeline or an error.
 */
#include "platform/host/script.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include "platform/host/keyboard.h"
#include "platform/pc/cp866.h"

namespace host {
namespace {

using Kind = TimelineEvent::Kind;

constexpr uint64_t kKeyDownMs = 10;      // a key-down to its key-up
// Must stay longer than kKeyDownMs, or the next key would go down before this one is up and the
// events would leave time order.
constexpr uint64_t kKeySlotMs = 30;      // one key of `type`, or a plain `key` line
constexpr uint64_t kModifierLeadMs = 1;  // modifiers down before their key
// From the key's release to the release of the modifiers pressed for it.
constexpr uint64_t kModifierTailMs = 100;
constexpr uint64_t kClickMs = 60;
constexpr size_t kMaxShotName = 64;

// Holds the reason alone; ParseScript knows the line and adds it.
struct Refused {
  std::string why;
};

// A word as it may be shown on a terminal: bytes outside printable ASCII as \xNN.
std::string Shown(std::string_view word) {
  std::string out = "\"";
  for (const char c : word) {
    // Plain char may be signed, which would make bytes from 0x80 up negative in the comparison.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      // Room for the backslash, the x, two hex digits and the closing NUL.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out + "\"";
}

bool SameIgnoringCase(std::string_view a, std::string_view b) { return pc::UpCase866(a) == pc::UpCase866(b); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One code point of well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
std::optional<char32_t> DecodeOne(std::string_view s, size_t& i) {
  // The index moves only on success, past the whole sequence; on failure it still points at the
  // lead byte.
  if (i >= s.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(s[i]);
  struct Form {
    unsigned char mask, bits;
    int extra;
    char32_t least;
  };
  static constexpr std::array<Form, 4> kForms = {{
      {0x80, 0x00, 0, 0}, {0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}}};
  for (const Form& f : kForms) {
    if ((lead & f.mask) != f.bits) continue;
    // Keeps the lead byte's payload bits. For the bytes D0 96, the lead gives 0x10 and the second
    // byte 0x16, so u becomes 0x10 << 6 | 0x16 = 0x416, the letter Ж.
    char32_t u = lead & char32_t(~f.mask & 0xFF);
    // The sequence is cut off by the end of the text.
    if (i + f.extra >= s.size()) return std::nullopt;
    for (int k = 1; k <= f.extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      u = (u << 6) | (next & 0x3F);
    }
    // The least value per length catches overlong forms: C0 80 decodes to 0, below the 0x80 that
    // two bytes must reach.
    if (u < f.least || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
    i += f.extra + 1;
    return u;
  }
  // A stray continuation byte (80 to BF) or a lead from F8 up fits none of the forms.
  return std::nullopt;
}

// The CP866 characters of UTF-8 text, each typed by a key.
std::string TypedCharacters(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const auto u = DecodeOne(text, i);
    if (!u) throw Refused{"invalid UTF-8 at byte " + std::to_string(at + 1) + " of " + Shown(text)};
    const auto c = pc::UnicodeToCp866(*u);
    const std::string_view one = text.substr(at, i - at);
    if (!c) throw Refused{Shown(one) + " has no CP866 code"};
    // ComposeCharacter requires a character that has a key. Checking here reports the fault with
    // its line, before anything runs.
    if (!FindCharacterKey(*c)) throw Refused{"no key types " + Shown(one)};
    out += char(*c);
  }
  return out;
}

uint64_t Number(std::string_view word, uint64_t max, const char* what) {
  uint64_t v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // from_chars stops at the first character that is not a digit, so the end must be the word's
  // end: "12ms" is refused, and so are signs, values that overflow and an empty word.
  if (word.empty() || ec != std::errc() || end != word.data() + word.size() || v > max)
    throw Refused{std::string("expected ") + what + " from 0 to " + std::to_string(max) + ", found " + Shown(word)};
  return v;
}

uint8_t ModifierOf(std::string_view word) {
  if (SameIgnoringCase(word, "Shift")) return kShift;
  if (SameIgnoringCase(word, "Ctrl")) return kCtrl;
  if (SameIgnoringCase(word, "Alt")) return kAlt;
  throw Refused{"expected Shift, Ctrl or Alt, found " + Shown(word)};
}

uint8_t ButtonOf(std::string_view word) {
  // The values are separate bits, so both buttons can be held in one mask.
  if (SameIgnoringCase(word, "left")) return 1;
  if (SameIgnoringCase(word, "right")) return 2;
  throw Refused{"expected left or right, found " + Shown(word)};
}

const char* ButtonName(uint8_t button) { return button == 1 ? "left" : "right"; }
const char* ModifierName(uint8_t m) { return m == kShift ? "Shift" : m == kCtrl ? "Ctrl" : "Alt"; }

struct KeyName {
  bool named;
  uint8_t key;
  uint8_t prefixes;
  std::vector<uint8_t> order;  // prefixes as given
};

// Strips modifier prefixes, then reads what is left as a single character or, failing that, as a
// key name.
KeyName ParseKeyName(std::string_view word) {
  KeyName k{false, 0, 0, {}};
  static constexpr std::array<std::pair<std::string_view, uint8_t>, 3> kPrefixes = {
      {{"Shift+", kShift}, {"Ctrl+", kCtrl}, {"Alt+", kAlt}}};
  // Passes repeat until one strips nothing, so prefixes may come in any order: "Alt+Shift+x" loses
  // Alt+ in the first pass and Shift+ in the second.
  for (bool more = true; more;) {
    more = false;
    for (const auto& [prefix, bit] : kPrefixes) {
      // A prefix must leave at least one character for the key itself, so "Ctrl++" is Ctrl with
      // the plus key.
      if (word.size() <= prefix.size() || !SameIgnoringCase(word.substr(0, prefix.size()), prefix)) continue;
      if (k.prefixes & bit) throw Refused{std::string(prefix) + " is given twice"};
      k.prefixes |= bit;
      k.order.push_back(bit);
      word.remove_prefix(prefix.size());
      more = true;
    }
  }
  size_t i = 0;
  const auto single = DecodeOne(word, i);
  // One code point filling the whole word is a character, with its case kept; longer words are
  // looked up as names.
  if (single && i == word.size()) {
    const auto c = pc::UnicodeToCp866(*single);
    if (!c || !FindCharacterKey(*c)) throw Refused{"no key types " + Shown(word)};
    k.key = *c;
    return k;
  }
  const auto named = NamedKeyFromName(word);
  if (!named) throw Refused{"unknown key " + Shown(word)};
  k.named = true;
  // The enum value shares the field with CP866 characters; the named flag tells the two apart, and
  // Compose casts it back.
  k.key = uint8_t(*named);
  return k;
}

// The headless monitor builds a file path from this name, so separators and dots are not accepted.
bool ValidShotName(std::string_view name) {
  if (name.empty() || name.size() > kMaxShotName) return false;
  for (const char c : name)
    if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && c != '_' && c != '-')
      return false;
  return true;
}

// Serves one script from start to end. Lines must come in order, since each depends on the time
// and state left by those before, and a Builder whose Line has thrown may be half changed and is
// dropped.
class Builder {
 public:
  void Line(std::string_view line, uint32_t number);
  Timeline Finish() {
    // The end is the running time, not the last event's, so a closing `wait` also postpones the
    // deadline.
    timeline_.endMs = now_;
    return std::move(timeline_);
  }

 private:
  // The returned reference holds only until the next Add, which may move the vector's storage.
  TimelineEvent& Add(uint64_t ms, Kind kind) {
    TimelineEvent e{};
    e.ms = ms;
    e.kind = kind;
    e.line = line_;
    timeline_.events.push_back(e);
    return timeline_.events.back();
  }
  void Advance(uint64_t ms) {
    // Compared by subtraction so that a large ms cannot wrap the sum; now_ never exceeds the
    // limit, so the difference cannot wrap either.
    if (ms > kMaxTimelineMs - now_)
      throw Refused{"the script runs past " + std::to_string(kMaxTimelineMs) + " ms"};
    now_ += ms;
  }
  void Key(uint64_t at, bool named, uint8_t key, uint8_t modifiers) {
    for (const Kind kind : {Kind::KeyDown, Kind::KeyUp}) {
      TimelineEvent& e = Add(kind == Kind::KeyDown ? at : at + kKeyDownMs, kind);
      e.named = named;
      e.key = key;
      e.modifiers = modifiers;
    }
  }
  void Modifier(uint64_t at, Kind kind, uint8_t modifier) { Add(at, kind).modifiers = modifier; }
  // Each pointer event carries the full state, position and buttons, whichever of them changed.
  // The position is -1 until the script's first move.
  void Pointer() {
    TimelineEvent& e = Add(now_, Kind::Pointer);
    e.x = pointer_ ? pointer_->first : -1;
    e.y = pointer_ ? pointer_->second : -1;
    e.buttons = buttons_;
  }
  void Move(std::string_view xWord, std::string_view yWord) {
    const auto x = int16_t(Number(xWord, 639, "x"));
    const auto y = int16_t(Number(yWord, 349, "y"));
    // Moving to the position already set adds no event.
    if (pointer_ && *pointer_ == std::pair(x, y)) return;
    pointer_ = std::pair(x, y);
    Pointer();
  }
  void Press(uint8_t button) {
    if (buttons_ & button) throw Refused{std::string(ButtonName(button)) + " is already pressed"};
    buttons_ |= button;
    Pointer();
  }
  // `key Shift+F1` at 0 ms gives Shift down at 0, F1 down at 1, F1 up at 11 and Shift up at 111,
  // where the next line starts.
  void PressedKey(const KeyName& k) {
    if (!k.prefixes) {
      Key(now_, k.named, k.key, held_);
      Advance(kKeySlotMs);
      return;
    }
    std::vector<uint8_t> pressed;
    for (const uint8_t m : k.order)
      if (!(held_ & m)) {
        Modifier(now_, Kind::ModifierDown, m);
        pressed.push_back(m);
      }
    Advance(kModifierLeadMs);
    Key(now_, k.named, k.key, uint8_t(held_ | k.prefixes));
    Advance(kKeyDownMs + kModifierTailMs);
    // Released in the reverse of the order pressed.
    for (auto m = pressed.rbegin(); m != pressed.rend(); ++m) Modifier(now_, Kind::ModifierUp, *m);
  }
  // A capital letter gets no Shift events: the character itself is stored, and ComposeCharacter
  // gives it back as it is when no modifier is held.
  void Type(std::string_view text) {
    for (const char c : TypedCharacters(text)) {
      Key(now_, false, uint8_t(c), held_);
      Advance(kKeySlotMs);
    }
  }

  Timeline timeline_;
  uint64_t now_ = 0;
  uint32_t line_ = 0;
  // Changed by `hold` and `let` alone; the prefixes of a `key` line do not enter it.
  uint8_t held_ = 0;
  uint8_t buttons_ = 0;
  std::optional<std::pair<int16_t, int16_t>> pointer_;
};

void Builder::Line(std::string_view line, uint32_t number) {
  line_ = number;
  if (line.size() > kMaxLineBytes) throw Refused{"the line is longer than " + std::to_string(kMaxLineBytes) + " bytes"};
  if (line.find('\0') != std::string_view::npos) throw Refused{"the line holds a NUL byte"};
  size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  size_t verbEnd = at;
  while (verbEnd < line.size() && !IsBlank(line[verbEnd])) ++verbEnd;
  const std::string_view verb = line.substr(at, verbEnd - at);
  if (verb.empty() || verb[0] == '#') return;

  if (verb == "type") {
    // Just one blank separates the verb from its text. Further blanks and # signs are typed, so
    // "type  a" with two blanks types a space and then a.
    if (verbEnd + 1 >= line.size()) throw Refused{"nothing to type"};
    Type(line.substr(verbEnd + 1));
    return;
  }
  std::vector<std::string_view> words;
  for (size_t i = verbEnd; i < line.size();) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    // A # starts a comment only at the beginning of a word; inside one, as in `key Shift+#`, it is
    // kept.
    if (end == i || line[i] == '#') break;
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  struct Verb {
    std::string_view name;
    size_t words;
    const char* usage;
  };
  static constexpr std::array<Verb, 9> kVerbs = {{
      {"wait", 1, "wait MS"},
      {"key", 1, "key NAME"},
      {"hold", 1, "hold Shift|Ctrl|Alt"},
      {"let", 1, "let Shift|Ctrl|Alt"},
      {"move", 2, "move X Y"},
      {"press", 1, "press left|right"},
      {"release", 1, "release left|right"},
      {"click", 3, "click left|right X Y"},
      {"shot", 1, "shot NAME"},
  }};
  const Verb* v = nullptr;
  for (const Verb& candidate : kVerbs)
    if (candidate.name == verb) v = &candidate;
  if (!v) throw Refused{"unknown verb " + Shown(verb)};
  // The exact count is what lets the branches below index words without checking.
  if (words.size() != v->words) throw Refused{std::string("expected ") + v->usage};

  if (verb == "wait") {
    Advance(Number(words[0], kMaxWaitMs, "milliseconds"));
  } else if (verb == "key") {
    PressedKey(ParseKeyName(words[0]));
  } else if (verb == "hold" || verb == "let") {
    const uint8_t m = ModifierOf(words[0]);
    const bool down = verb == "hold";
    // Refuses both a second `hold` and a `let` without one, so downs and ups stay paired.
    if (bool(held_ & m) == down)
      throw Refused{std::string(ModifierName(m)) + (down ? " is already held" : " is not held")};
    held_ = uint8_t(down ? held_ | m : held_ & ~m);
    Modifier(now_, down ? Kind::ModifierDown : Kind::ModifierUp, m);
  } else if (verb == "move") {
    Move(words[0], words[1]);
  } else if (verb == "press") {
    Press(ButtonOf(words[0]));
  } else if (verb == "release") {
    const uint8_t b = ButtonOf(words[0]);
    if (!(buttons_ & b)) throw Refused{std::string(ButtonName(b)) + " is not pressed"};
    buttons_ = uint8_t(buttons_ & ~b);
    Pointer();
  } else if (verb == "click") {
    const uint8_t b = ButtonOf(words[0]);
    if (buttons_ & b) throw Refused{std::string(ButtonName(b)) + " is already pressed"};
    // `click left 10 20` at 0 ms moves and presses at 0 and releases at 60; the move event is left
    // out if the pointer is already there.
    Move(words[1], words[2]);
    Press(b);
    Advance(kClickMs);
    buttons_ = uint8_t(buttons_ & ~b);
    Pointer();
  } else {
    if (!ValidShotName(words[0]))
      throw Refused{"a shot name is 1 to 64 letters, digits, _ and -, found " + Shown(words[0])};
    // The index is taken before the name is appended, so it is the one the new name will get.
    Add(now_, Kind::Shot).shot = uint32_t(timeline_.shots.size());
    timeline_.shots.emplace_back(words[0]);
  }
}

}  // namespace

ScriptError::ScriptError(int line, const std::string& why)
    : std::runtime_error(line > 0 ? "input script line " + std::to_string(line) + ": " + why
                                  : "input script: " + why),
      line(line),
      why(why) {}

std::variant<Timeline, ScriptError> ParseScript(std::string_view text) {
  Builder builder;
  uint32_t number = 0;
  try {
    for (size_t at = 0; at < text.size();) {
      // Counted before the line is parsed, so that a refusal reports the line it came from,
      // starting at 1.
      ++number;
      size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(at, end - at);
      // Accepts CRLF line ends; otherwise the CR would become part of the last word or of the
      // typed text.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      builder.Line(line, number);
      // After a final newline this equals the text's size, so no empty extra line is parsed.
      at = end + 1;
    }
  } catch (const Refused& r) {
    return ScriptError(int(number), r.why);
  }
  return builder.Finish();
}

std::variant<Timeline, ScriptError> ReadScript(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ScriptError(0, "cannot open " + path + ": " + std::strerror(errno));
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close may overwrite errno.
      const int error = errno;
      close(fd);
      return ScriptError(0, "cannot read " + path + ": " + std::strerror(error));
    }
    if (n == 0) break;
    // Checked before appending, so text never grows past the limit, however long the input is.
    if (text.size() + size_t(n) > kMaxScriptBytes) {
      close(fd);
      return ScriptError(0, path + " is larger than " + std::to_string(kMaxScriptBytes) + " bytes");
    }
    text.append(buffer, size_t(n));
  }
  close(fd);
  return ParseScript(text);
}

}  // namespace host
