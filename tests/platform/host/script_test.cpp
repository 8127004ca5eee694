/*
 * Pins down how script text becomes a timeline of timed input events, and how characters and named
 * keys become pairs of scan code and character. Script text goes through ParseScript, which yields
 * either a Timeline or a ScriptError; Parsed unwraps the good result and Events flattens it into
 * rows, so that an expected timeline can be written as a literal table. ReadScript puts a file in
 * front of the same pair of results. The keyboard tests call the compose functions directly,
 * without any script. No state passes from one test to another.
 */
#include "platform/host/script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/host/keyboard.h"

namespace {

using host::ParseScript;
using host::ScriptError;
using host::Timeline;
using Kind = host::TimelineEvent::Kind;

// Unwraps a script that is expected to parse. An error is recorded with ADD_FAILURE, which does
// not stop the test, and an empty Timeline comes back, so the comparison that follows still runs
// and prints its difference.
Timeline Parsed(const std::string& text) {
  auto result = ParseScript(text);
  if (auto* e = std::get_if<ScriptError>(&result)) ADD_FAILURE() << e->what();
  return std::get_if<Timeline>(&result) ? std::get<Timeline>(result) : Timeline{};
}

// A compact view of an event for comparison: time, kind, and what it carries.
struct Seen {
  uint64_t ms;
  Kind kind;
  int a, b, c;  // keys: key, modifiers, named; modifiers: modifier; pointer: x, y, buttons
  // The defaulted comparison covers all five fields, so the slots a kind does not use must be 0 on
  // both sides; Events fills them that way.
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this through the namespace of Seen and prints the rows of a failed comparison
// with it; without it they would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{" << s.ms << " kind " << int(s.kind) << " " << s.a << " " << s.b << " " << s.c << "}";
}

// Row order is event order, so the order of events that share a time is compared too. The script
// line of an event is left out and has to be checked on the Timeline itself.
std::vector<Seen> Events(const Timeline& t) {
  std::vector<Seen> out;
  for (const auto& e : t.events) {
    switch (e.kind) {
      case Kind::KeyDown:
      case Kind::KeyUp: out.push_back({e.ms, e.kind, e.key, e.modifiers, e.named}); break;
      case Kind::ModifierDown:
      case Kind::ModifierUp: out.push_back({e.ms, e.kind, e.modifiers, 0, 0}); break;
      case Kind::Pointer: out.push_back({e.ms, e.kind, e.x, e.y, e.buttons}); break;
      // A shot is compared by its number, 0 for the one shot of the typing test; the names are
      // kept apart in Timeline::shots.
      case Kind::Shot: out.push_back({e.ms, e.kind, int(e.shot), 0, 0}); break;
    }
  }
  return out;
}

// Each script must be refused with the line that caused it, counted from 1, and with a reason that
// contains the given text. Where an error depends on earlier lines, as in a second hold of Shift,
// the later line is the one reported.
TEST(ScriptParse, HostileLinesAreRefusedWithTheirNumber) {
  struct Case {
    std::string script;
    int line;
    std::string why;  // a part of the reason
  };
  // 5005 bytes with the verb, past the 4096 that a line may have.
  const std::string longLine = "type " + std::string(5000, 'a');
  std::string tooLong;
  for (int i = 0; i < 11575; ++i) tooLong += "wait 86400000\n";
  // The script with a NUL byte needs its explicit length of 14, since a string built from the bare
  // literal would end before the NUL. Byte positions in UTF-8 errors count from 1 within the typed
  // text, not the line: in "a\xFF" the bad byte is number 2. Reasons name keys and buttons in
  // their standard spelling, so "hold shift" is answered with "Shift".
  const std::vector<Case> cases = {
      {"wait 10\nfly 3\n", 2, "unknown verb \"fly\""},
      {"Wait 10", 1, "unknown verb"},
      {"wait -5", 1, "expected milliseconds from 0 to 86400000, found \"-5\""},
      {"wait +5", 1, "expected milliseconds"},
      {"wait 99999999999999999999999", 1, "expected milliseconds"},
      {"wait 86400001", 1, "expected milliseconds"},
      {"wait 1x", 1, "expected milliseconds"},
      {"wait", 1, "expected wait MS"},
      {"wait 1 2", 1, "expected wait MS"},
      {tooLong, 11575, "runs past"},
      {"shot ../x", 1, "shot name"},
      {"shot a/b", 1, "shot name"},
      {"shot a.png", 1, "shot name"},
      {"shot caf\xC3\xA9", 1, "found \"caf\\xC3\\xA9\""},
      {"shot " + std::string(65, 'a'), 1, "shot name"},
      {"shot", 1, "expected shot NAME"},
      {"key Foo", 1, "unknown key \"Foo\""},
      {"key F11", 1, "unknown key"},
      {"key Shift+", 1, "unknown key"},
      {"key Shift", 1, "unknown key"},
      {"key Shift+shift+a", 1, "given twice"},
      {"key \xE2\x98\xBA", 1, "no key types"},  // a character without a key
      {"key \xE2\x96\x91", 1, "no key types"},  // a CP866 block without a key
      {"key #", 1, "expected key NAME"},        // the # begins a comment
      {"key a b", 1, "expected key NAME"},
      {"key \x1B[2J", 1, "unknown key \"\\x1B[2J\""},  // shown without its control byte
      {longLine, 1, "longer than 4096 bytes"},
      {std::string("wait 1\nwait 2\0", 14), 2, "NUL byte"},
      {"type a\xFF", 1, "invalid UTF-8 at byte 2"},
      {"type \xC0\xAF", 1, "invalid UTF-8"},      // an overlong slash
      {"type \xED\xA0\x80", 1, "invalid UTF-8"},  // a surrogate
      {"type \xF4\x90\x80\x80", 1, "invalid UTF-8"},  // past U+10FFFF
      {"type \xD0", 1, "invalid UTF-8"},           // cut short
      {"type \xE2\x98\xBA", 1, "has no CP866 code"},
      {"type a\tb", 1, "no key types"},
      {"type", 1, "nothing to type"},
      {"type ", 1, "nothing to type"},
      {"hold Meta", 1, "expected Shift, Ctrl or Alt"},
      {"hold Shift\nhold shift", 2, "Shift is already held"},
      {"let Ctrl", 1, "Ctrl is not held"},
      {"move 640 0", 1, "expected x from 0 to 639"},
      {"move 0 350", 1, "expected y from 0 to 349"},
      {"move -1 0", 1, "expected x"},
      {"move 1", 1, "expected move X Y"},
      {"press middle", 1, "expected left or right"},
      {"press left\npress left", 2, "left is already pressed"},
      {"release right", 1, "right is not pressed"},
      {"press left\nclick left 1 1", 2, "left is already pressed"},
      {"click left 10", 1, "expected click left|right X Y"},
  };
  for (const Case& c : cases) {
    auto result = ParseScript(c.script);
    const auto* error = std::get_if<ScriptError>(&result);
    // Has to be an ASSERT, as the lines below read through the pointer. The script is cut to 60
    // characters because two of the cases are thousands of bytes long.
    ASSERT_NE(error, nullptr) << c.script.substr(0, 60);
    EXPECT_EQ(error->line, c.line) << c.script.substr(0, 60);
    EXPECT_NE(error->why.find(c.why), std::string::npos) << error->why;
    // The full message is built from the other two fields, so line and why must agree with what()
    // in every case.
    EXPECT_EQ(std::string(error->what()), "input script line " + std::to_string(c.line) + ": " + error->why);
  }
}

// Accepts what a hand-written script may contain: CRLF line ends, blank lines, indentation,
// trailing comments and any letter case in key, modifier and button names. In "type a#b" the #
// must not make the line fail.
TEST(ScriptParse, GoodLinesComments) {
  const Timeline t = Parsed(
      "# a comment\r\n"
      "\n"
      "   \t\n"
      "  wait 5   # five\r\n"
      "key ENTER\n"
      "key kp+\n"
      "key Ctrl+alt+Del\n"
      "hold ALT\n"
      "let alt\n"
      "type a#b\n"
      "press LEFT\n"
      "release left\n"
      "shot Menu_2-b\n");
  EXPECT_EQ(t.shots, std::vector<std::string>{"Menu_2-b"});
  EXPECT_FALSE(t.events.empty());
  // Equal neighbours are allowed, since a modifier and the next key may share a time; only a step
  // backwards is wrong.
  for (size_t i = 1; i < t.events.size(); ++i) EXPECT_LE(t.events[i - 1].ms, t.events[i].ms);
  // The wait makes no event of its own, it only moves the first key to 5 ms.
  EXPECT_EQ(t.events.front().ms, 5u);
  EXPECT_EQ(t.events.front().line, 5u);
}

// A plain key goes down, comes up 10 ms later and leaves 20 ms before the next line. With a prefix
// the modifiers go down first, the key follows 1 ms later, and the modifiers come up 100 ms after
// the key in reverse order: 0, 1, 11, 111. The next line starts at that same 111.
TEST(ScriptParse, KeyAndModifierTimes) {
  const uint8_t x = 'x', b = 'b';
  const int sc = host::kShift | host::kCtrl;
  EXPECT_EQ(Events(Parsed("key Shift+Ctrl+x\nkey b")),
            (std::vector<Seen>{{0, Kind::ModifierDown, host::kShift, 0, 0},
                               {0, Kind::ModifierDown, host::kCtrl, 0, 0},
                               {1, Kind::KeyDown, x, sc, 0},
                               {11, Kind::KeyUp, x, sc, 0},
                               {111, Kind::ModifierUp, host::kCtrl, 0, 0},
                               {111, Kind::ModifierUp, host::kShift, 0, 0},
                               {111, Kind::KeyDown, b, 0, 0},
                               {121, Kind::KeyUp, b, 0, 0}}));
  // The prefixed key ends at 111 and the plain one takes 30 ms more, so the timeline runs 20 ms
  // past its last event.
  EXPECT_EQ(Parsed("key Shift+Ctrl+x\nkey b").endMs, 141u);
  // A modifier held by `hold` stays down across a prefixed key and applies to plain ones.
  const uint8_t a = 'a';
  const int enter = int(host::NamedKey::Enter);
  // Shift is already down, so the prefix adds no modifier events, yet the key keeps the prefixed
  // timing and Enter starts at 111. The 1 in the last column marks the key value as a NamedKey and
  // not a character.
  EXPECT_EQ(Events(Parsed("hold Shift\nkey Shift+a\nkey Enter\nlet Shift")),
            (std::vector<Seen>{{0, Kind::ModifierDown, host::kShift, 0, 0},
                               {1, Kind::KeyDown, a, host::kShift, 0},
                               {11, Kind::KeyUp, a, host::kShift, 0},
                               {111, Kind::KeyDown, enter, host::kShift, 1},
                               {121, Kind::KeyUp, enter, host::kShift, 1},
                               {141, Kind::ModifierUp, host::kShift, 0, 0}}));
}

// Four characters from 7 ms on take 4 x 30 ms, which puts the shot at 127. Letters arrive as CP866
// codes, and the capital one comes as its own code 0x86 with no Shift events around it.
TEST(ScriptParse, TypeIsOneKeyPer30Ms) {
  // "жЖ 1" in UTF-8: Cyrillic, a space and a digit.
  const Timeline t = Parsed("wait 7\ntype \xD0\xB6\xD0\x96 1\nshot after");
  EXPECT_EQ(Events(t), (std::vector<Seen>{{7, Kind::KeyDown, 0xA6, 0, 0},
                                          {17, Kind::KeyUp, 0xA6, 0, 0},
                                          {37, Kind::KeyDown, 0x86, 0, 0},
                                          {47, Kind::KeyUp, 0x86, 0, 0},
                                          {67, Kind::KeyDown, ' ', 0, 0},
                                          {77, Kind::KeyUp, ' ', 0, 0},
                                          {97, Kind::KeyDown, '1', 0, 0},
                                          {107, Kind::KeyUp, '1', 0, 0},
                                          {127, Kind::Shot, 0, 0, 0}}));
  // A shot takes no time, so the end is the time of the shot itself.
  EXPECT_EQ(t.endMs, 127u);
  // The text starts after the one blank that follows the verb.
  EXPECT_EQ(Parsed("type  x").events.front().key, ' ');
}

// Shows which pointer lines make events and which take time. A move to the current place makes
// none, so the first click is just a press at 0 and a release at 60, while the second needs a move
// first and then runs from 60 to 120. Buttons are bits, 1 for left and 2 for right, and the
// position is -1, -1 until the first move.
TEST(ScriptParse, PointerLines) {
  const Timeline t = Parsed(
      "press right\n"         // before any move: where the pointer is
      "release right\n"
      "move 10 20\n"
      "move 10 20\n"          // already there: no event
      "click left 10 20\n"    // no move either
      "click right 639 349\n"
      "move 639 349\n");
  EXPECT_EQ(Events(t), (std::vector<Seen>{{0, Kind::Pointer, -1, -1, 2},
                                          {0, Kind::Pointer, -1, -1, 0},
                                          {0, Kind::Pointer, 10, 20, 0},
                                          {0, Kind::Pointer, 10, 20, 1},
                                          {60, Kind::Pointer, 10, 20, 0},
                                          {60, Kind::Pointer, 639, 349, 0},
                                          {60, Kind::Pointer, 639, 349, 2},
                                          {120, Kind::Pointer, 639, 349, 0}}));
  EXPECT_EQ(t.endMs, 120u);
}

TEST(ScriptRead, FileErrorsHaveNoLineNumber) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "script_read";
  std::filesystem::create_directories(dir);
  auto missing = host::ReadScript((dir / "none.txt").string());
  ASSERT_TRUE(std::holds_alternative<ScriptError>(missing));
  EXPECT_EQ(std::get<ScriptError>(missing).line, 0);
  // A result of 0 from rfind with start 0 means that the message begins with this text.
  EXPECT_EQ(std::string(std::get<ScriptError>(missing).what()).rfind("input script: cannot open", 0), 0u);

  const auto big = dir / "big.txt";
  // The temporary stream closes at the end of the statement, so the bytes are on disk before
  // ReadScript opens the file. Blank lines are valid script, which leaves the size as the only
  // reason to refuse it.
  std::ofstream(big) << std::string(host::kMaxScriptBytes + 1, '\n');
  auto tooBig = host::ReadScript(big.string());
  ASSERT_TRUE(std::holds_alternative<ScriptError>(tooBig));
  EXPECT_NE(std::get<ScriptError>(tooBig).why.find("larger than"), std::string::npos);

  // A directory exists but is no script; it must give an error and not an empty timeline.
  auto directory = host::ReadScript(dir.string());
  ASSERT_TRUE(std::holds_alternative<ScriptError>(directory));
  EXPECT_EQ(std::get<ScriptError>(directory).line, 0);

  const auto good = dir / "good.txt";
  std::ofstream(good) << "wait 3\nshot x\n";
  auto read = host::ReadScript(good.string());
  ASSERT_TRUE(std::holds_alternative<Timeline>(read));
  EXPECT_EQ(std::get<Timeline>(read).endMs, 3u);
}

// Shift on a capital leaves it a capital. Ctrl gives a letter its place in the alphabet, so Z
// becomes 0x1A, and Alt clears a letter's character and wins over Ctrl. Alt with a digit changes
// the scan code too, 0x02 to 0x78 for 1. Ctrl on a Cyrillic letter goes by the key it sits on:
// 0xE1 shares scan 0x2E with C and gives 0x03.
TEST(Keyboard, CharacterKeys) {
  struct Case {
    uint8_t character, modifiers;
    host::Stroke stroke;
  };
  using host::kAlt, host::kCtrl, host::kShift;
  const std::vector<Case> cases = {
      {'a', 0, {0x1E, 'a'}},           {'A', 0, {0x1E, 'A'}},
      {'a', kShift, {0x1E, 'A'}},      {'A', kShift, {0x1E, 'A'}},
      {'1', kShift, {0x02, '!'}},      {'!', 0, {0x02, '!'}},
      {'/', 0, {0x35, '/'}},           {'"', 0, {0x28, '"'}},
      {'a', kCtrl, {0x1E, 0x01}},      {'Z', kCtrl, {0x2C, 0x1A}},
      {'[', kCtrl, {0x1A, 0x1B}},      {'-', kCtrl, {0x0C, 0x1F}},
      {'1', kCtrl, {0x02, 0}},         {'a', kAlt, {0x1E, 0}},
      {'1', kAlt, {0x78, 0}},          {'0', kAlt, {0x81, 0}},
      {'a', kCtrl | kAlt, {0x1E, 0}},  {' ', 0, {0x39, ' '}},
      {' ', kAlt, {0x39, ' '}},        {0xA6, 0, {0x27, 0xA6}},    // ж
      {0xA6, kShift, {0x27, 0x86}},    {0x86, 0, {0x27, 0x86}},    // Ж
      {0xE1, kCtrl, {0x2E, 0x03}},     {0xF1, 0, {0x29, 0xF1}},    // с, ё
      {0xFC, 0, {0x04, 0xFC}},                                      // №
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::ComposeCharacter(c.character, c.modifiers), c.stroke)
        << "character " << int(c.character) << " modifiers " << int(c.modifiers);
  }
  // The lookup must report that there is no key. Tab is reached by its name instead, in the next
  // test.
  EXPECT_FALSE(host::FindCharacterKey(0xB0));  // a block character
  EXPECT_FALSE(host::FindCharacterKey('\t'));
  EXPECT_FALSE(host::FindCharacterKey(0));
}

// Names match in any letter case. On the keypad Shift reverses Num Lock: KP8 with Num Lock gives
// the arrow code 0x4800 under Shift, and without Num Lock it gives the digit, 0x4838. The separate
// Del key ignores Num Lock.
TEST(Keyboard, NamedKeys) {
  struct Case {
    const char* name;
    uint8_t modifiers;
    bool numLock;
    uint16_t code;  // scan << 8 | character
  };
  using host::kAlt, host::kCtrl, host::kShift;
  const std::vector<Case> cases = {
      {"Enter", 0, false, 0x1C0D},   {"enter", kCtrl, false, 0x1C0A}, {"Esc", 0, false, 0x011B},
      {"Space", kShift, false, 0x3920}, {"Tab", 0, false, 0x0F09},    {"Tab", kShift, false, 0x0F00},
      {"Backspace", 0, false, 0x0E08}, {"Up", 0, false, 0x4800},      {"Up", kShift, false, 0x4800},
      {"Left", kCtrl, false, 0x7300}, {"PGUP", 0, false, 0x4900},     {"Home", kCtrl, false, 0x7700},
      {"Del", 0, true, 0x5300},      {"F1", 0, false, 0x3B00},        {"F1", kShift, false, 0x5400},
      {"f10", kAlt, false, 0x7100},  {"F10", kCtrl, false, 0x6700},
      {"KP5", 0, true, 0x4C35},      {"KP5", 0, false, 0x4C00},       {"KP8", kShift, true, 0x4800},
      {"KP8", kShift, false, 0x4838}, {"KP0", 0, true, 0x5230},       {"KP1", kCtrl, true, 0x7500},
      {"KP+", 0, false, 0x4E2B},     {"kp-", 0, true, 0x4A2D},        {"KP*", 0, false, 0x372A},
      {"KP/", 0, false, 0x352F},     {"KPEnter", 0, false, 0x1C0D},
  };
  for (const Case& c : cases) {
    const auto key = host::NamedKeyFromName(c.name);
    // The key is dereferenced below, so an unknown name has to end the test here.
    ASSERT_TRUE(key) << c.name;
    const host::Stroke s = host::ComposeNamed(*key, c.modifiers, c.numLock);
    // The shift binds tighter than the |, so scan 0x1C and character 0x0D give 0x1C0D.
    EXPECT_EQ(s.scan << 8 | s.character, c.code) << c.name << " modifiers " << int(c.modifiers);
  }
  EXPECT_FALSE(host::NamedKeyFromName("KPDot"));
  EXPECT_FALSE(host::NamedKeyFromName("F11"));
  EXPECT_FALSE(host::NamedKeyFromName(""));
  // This function starts from a scan code instead of a character: 0x2E is the C key, and Ctrl
  // makes it 0x03.
  EXPECT_EQ(host::ComposeControl(0x2E, host::kCtrl), (host::Stroke{0x2E, 0x03}));
  EXPECT_FALSE(host::ComposeControl(0x1C, host::kCtrl));  // Enter is not a character key
}

}  // namespace
