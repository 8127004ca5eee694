/*
 * Runs a machine without a window and checks that scripted keys, clicks, screenshots and tones
 * happen at exact machine times. A script is parsed into a timeline, the monitor queues its events
 * as the clock reaches them, and handlers on the keyboard and pointer vectors record what arrives.
 * How far the script has got is kept in the machine's shared block, so a second monitor can go on
 * from there. The tests move the clock with Delay or IdleAdvance instead of waiting, which makes
 * the millisecond values repeatable.
 */
#include "platform/host/headless_monitor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/keyboard.h"
#include "platform/host/make_monitor.h"
#include "platform/host/sound_log.h"
#include "platform/pc/machine.h"
#include "platform/pc/terminate.h"

namespace {

using pc::FromMs;
using pc::ToMs;

std::filesystem::path FreshDir(const std::string& name) {
  const auto dir = std::filesystem::path(testing::TempDir()) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// std::get throws if parsing gave an error, so a mistake in a test's script fails at once.
host::Timeline Script(const std::string& text) { return std::get<host::Timeline>(host::ParseScript(text)); }

// A headless machine driven by a script, recording what reaches the keyboard and pointer vectors.
struct ScriptedRun {
  // The handlers keep a pointer to this object, so it must stay where it was built.
  explicit ScriptedRun(const std::string& script, pc::Settings s = {})
      : settings(s), monitor(settings, Script(script), true), m(pc::Machine::Create(settings, &monitor)) {
    m->SetIntVec(pc::kKeyboardVector, m->RegisterHandler([this](pc::Regs&) {
      const pc::BiosState& b = m->Shared().bios;
      keys.push_back({ToMs(m->Now()), b.keyScan, b.keyChar, b.keyRelease, b.keyModifier});
    }));
    m->SetIntVec(pc::kPointerVector, m->RegisterHandler([this](pc::Regs&) {
      const pc::MouseDriverState& p = m->Shared().mouse;
      pointer.push_back({ToMs(m->Now()), p.portX, p.portY, p.portButtons, 0});
    }));
  }
  // Lets machine time pass until the script has ended the run; the code it ended with.
  int RunToEnd(uint32_t stepMs = 10) {
    // The end of the script comes as an exception out of Delay. The step limit stops a run that
    // never ends, which then returns -1.
    try {
      for (int i = 0; i < 1000000; ++i) m->Delay(stepMs);
    } catch (const pc::ProgramTerminate& t) {
      return t.code;
    }
    return -1;
  }

  // For a key, a to d are scan code, character, release flag and modifier; for the pointer they
  // are x, y, buttons and 0.
  struct Event {
    uint64_t ms;
    int a, b, c, d;
    bool operator==(const Event&) const = default;
  };
  // The order matters: the monitor is built from settings and the machine from both, and the
  // machine is destroyed before the monitor it was given.
  pc::Settings settings;
  host::HeadlessMonitor monitor;
  std::unique_ptr<pc::Machine> m;
  std::vector<Event> keys, pointer;
};

std::ostream& operator<<(std::ostream& out, const ScriptedRun::Event& e) {
  return out << "{" << e.ms << ": " << e.a << " " << e.b << " " << e.c << " " << e.d << "}";
}

TEST(HeadlessMonitor, EventsArriveAtTheirTimes) {
  ScriptedRun run("wait 100\nkey Shift+a\nclick left 5 6\nkey Esc\n");
  run.m->Delay(1000);
  // Shift goes down as its line falls due, a follows 1 ms later and stays down 10 ms, and Shift is
  // let go 100 ms after that, at 211. The click begins at that same moment and holds the button
  // for 60 ms, so Esc comes at 271.
  EXPECT_EQ(run.keys, (std::vector<ScriptedRun::Event>{{100, 0x2A, 0, 0, 0x02},
                                               {101, 0x1E, 'A', 0, 0},
                                               {111, 0x1E, 'A', 1, 0},
                                               {211, 0x2A, 0, 1, 0x02},
                                               {271, 0x01, 0x1B, 0, 0},
                                               {281, 0x01, 0x1B, 1, 0}}));
  EXPECT_EQ(run.pointer, (std::vector<ScriptedRun::Event>{{211, 5, 6, 0, 0}, {211, 5, 6, 1, 0}, {271, 5, 6, 0, 0}}));
}

TEST(HeadlessMonitor, ABusyLoopReachesAScriptedKeyAtItsMillisecond) {
  ScriptedRun run("wait 37\ntype q\n");
  while (run.keys.empty()) {
    run.m->IdleAdvance();
    run.m->Poll();
  }
  // Exactly 37: the idle steps must not carry the clock past an event that falls due.
  EXPECT_EQ(run.m->Now(), FromMs(37));
  EXPECT_EQ(run.keys.front(), (ScriptedRun::Event{37, 0x10, 'q', 0, 0}));
}

TEST(HeadlessMonitor, KeypadFollowsNumLockWhenTheKeyFallsDue) {
  ScriptedRun run("key KP5\nwait 100\nkey KP5\n");
  run.m->Delay(50);
  // The first KP5 has arrived by now. The flag changes after the script was parsed, so the second
  // one shows that the character is chosen on delivery.
  run.m->Shared().low[host::kShiftFlagsAddress] |= host::kNumLockFlag;
  run.m->Delay(200);
  ASSERT_EQ(run.keys.size(), 4u);
  EXPECT_EQ(run.keys[0], (ScriptedRun::Event{0, 0x4C, 0, 0, 0}));
  // A key line takes 30 ms, so the second KP5 comes at 30 + 100 = 130; keys[1] is the first one's
  // release.
  EXPECT_EQ(run.keys[2], (ScriptedRun::Event{130, 0x4C, '5', 0, 0}));
}

TEST(HeadlessMonitor, PressWithoutAMoveUsesWhereThePointerIs) {
  ScriptedRun run("press left\nrelease left\n");
  run.m->Shared().mouse.portX = 300;
  run.m->Shared().mouse.portY = 200;
  run.m->Delay(5);
  EXPECT_EQ(run.pointer, (std::vector<ScriptedRun::Event>{{0, 300, 200, 1, 0}, {0, 300, 200, 0, 0}}));
}

TEST(HeadlessMonitor, GraceAfterTheLastLineThenExitCode124) {
  pc::Settings s;
  s.graceMs = 200;
  ScriptedRun run("wait 50\nkey x\n", s);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.RunToEnd(7), host::kScriptEndedCode);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "input script ended\n");
  EXPECT_EQ(run.m->Now(), FromMs(80 + 200));  // the key line ends at 80 ms
  EXPECT_TRUE(run.m->Shared().script.ended);
  EXPECT_EQ(run.m->Shared().endAllCode, 124);
}

TEST(HeadlessMonitor, NoScriptNoDeadline) {
  pc::Settings s;
  host::HeadlessMonitor monitor(s, std::nullopt, true);
  auto m = pc::Machine::Create(s, &monitor);
  EXPECT_EQ(monitor.NextDue(*m), pc::kNever);
  EXPECT_NO_THROW(m->Delay(60 * 60 * 1000));
  EXPECT_FALSE(m->Shared().endAll);
}

TEST(HeadlessMonitor, AnotherProgramOnTheMachineGoesOnFromTheSharedCursor) {
  const std::string script = "key a\nkey b\nwait 1000\n";
  ScriptedRun run(script);
  run.m->Delay(35);  // a's down and up, b's down
  ASSERT_EQ(run.keys.size(), 3u);
  // The cursor counts events, not script lines.
  const uint32_t cursor = run.m->Shared().script.nextEvent;
  EXPECT_EQ(cursor, 3u);
  // A second monitor on the same timeline (a child's) starts where the first stood.
  host::HeadlessMonitor child(run.settings, Script(script), false);
  EXPECT_EQ(child.NextDue(*run.m), FromMs(40));  // b's key-up
  // Setting the clock directly passes b's key-up at 40 ms without the first monitor sending it, as
  // Delay would make it do.
  run.m->Shared().clock.now = FromMs(45);
  const uint32_t queuedBefore = run.m->Shared().input.tail;
  child.Service(*run.m);
  EXPECT_EQ(run.m->Shared().input.tail, queuedBefore + 1);
  EXPECT_EQ(run.m->Shared().script.nextEvent, cursor + 1);
}

TEST(HeadlessMonitor, ShotsAreWrittenIdenticallyAndBadFoldersReported) {
  const auto dir = FreshDir("shots");
  std::string first;
  for (int round = 0; round < 2; ++round) {
    pc::Settings s;
    s.shotsDir = dir.string();
    ScriptedRun run("wait 10\nshot frame-1\n", s);
    for (int i = 0; i < 16; ++i) run.m->Shared().ega.palette[i] = uint8_t(i);
    run.m->Shared().ega.planes[0][0] = 0xF0;
    run.m->Shared().ega.planes[2][100] = 0x81;
    run.m->Delay(20);
    const std::string bytes = ReadFile(dir / "frame-1.png");
    ASSERT_FALSE(bytes.empty());
    if (round == 0) first = bytes;
    else EXPECT_EQ(bytes, first);
    // Removed so that the second round can't compare the first round's file with itself.
    std::filesystem::remove(dir / "frame-1.png");
  }
  pc::Settings s;
  s.shotsDir = (dir / "missing").string();
  ScriptedRun run("shot x\n", s);
  testing::internal::CaptureStderr();
  run.m->Delay(1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("input script line 1: cannot write " + (dir / "missing" / "x.png").string()), std::string::npos) << err;
}

TEST(SoundLog, OneLinePerTone) {
  const auto dir = FreshDir("sound");
  const auto log = dir / "tones.txt";
  // This line must be gone at the end: true starts the log afresh, while false below appends.
  std::ofstream(log) << "old line\n";
  {
    host::SoundLog sound(log.string(), true);
    // A log line holds the start in ms, the frequency in Hz and the length in ms. The frequency is
    // the PC timer's 1193182 Hz over the divisor: 1193182 / 2711 gives 440, and 65536 gives 18.
    sound.Tone(FromMs(100), true, 1193);   // 1000 Hz
    sound.Tone(FromMs(350), false, 1193);
    sound.Tone(FromMs(400), false, 1193);  // already off: nothing
    sound.Tone(FromMs(400), true, 2711);   // 440 Hz
    sound.Tone(FromMs(410), true, 2711);   // the same tone goes on
    sound.Tone(FromMs(500), true, 0);      // a new divisor: the next tone (0 is 65536)
    // Gives the tone still sounding its end: 512 - 500 = 12 whole ms, the 5 units over being
    // dropped.
    sound.Seen(FromMs(512) + 5);
  }  // still on at the end: written with its length so far
  {
    host::SoundLog next(log.string(), false);  // a child's log appends
    next.Tone(FromMs(600), true, 100);
    next.Tone(FromMs(601), false, 100);
  }
  EXPECT_EQ(ReadFile(log), "100 1000 250\n400 440 100\n500 18 12\n600 11932 1\n");
  EXPECT_THROW(host::SoundLog((dir / "no" / "such").string(), true), std::runtime_error);
}

TEST(SoundLog, TheHeadlessMonitorLogsOnMachineTime) {
  const auto dir = FreshDir("sound_machine");
  pc::Settings s;
  s.soundLog = (dir / "log").string();
  {
    // The script is over after 1 ms; the other 154 ms must fit into the default grace time.
    ScriptedRun run("wait 1\n", s);
    run.m->Delay(30);
    run.monitor.Tone(*run.m, true, 1356);  // 879.9 Hz
    run.m->Delay(125);
    run.monitor.Tone(*run.m, false, 0);
  }
  EXPECT_EQ(ReadFile(dir / "log"), "30 880 125\n");
}

TEST(MakeMonitor, ABadScriptIsRefusedBeforeAnythingRuns) {
  const auto dir = FreshDir("make_monitor");
  // The bad verb stands on the third line, so the reported number shows that lines are counted.
  std::ofstream(dir / "bad.txt") << "wait 1\nwait 2\njump\n";
  pc::Settings s;
  s.display = pc::Display::Headless;
  s.inputScript = (dir / "bad.txt").string();
  try {
    host::MakeMonitor(s);
    FAIL() << "the script should be refused";
  } catch (const host::ScriptError& e) {
    EXPECT_EQ(e.line, 3);
    EXPECT_STREQ(e.what(), "input script line 3: unknown verb \"jump\"");
  }
  s.inputScript = (dir / "absent.txt").string();
  EXPECT_THROW(host::MakeMonitor(s), host::ScriptError);
  s.inputScript.reset();
  const auto monitor = host::MakeMonitor(s);
  EXPECT_TRUE(monitor->Headless());
}

}  // namespace
