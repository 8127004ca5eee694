// An input script (TAVOLIN_INPUT) through the script reader, as a headless run reads it, and a
// short one through the headless monitor onto a machine whose program takes every key and reads
// the mouse until the script runs out. Every input runs as a program of its own, since the
// script drives a whole run.
//
// The checks: a script that reads gives a timeline in time order that ends by its end, with
// pointer places on the screen, a key-up for every key-down, shots that name a listed picture by
// a name of 1..64 letters, digits, '_' and '-', and each event's line within the text; one that
// does not read names a line within the text. Run on the monitor, every event reaches the machine
// and the program ends with the script's exit code, leaving only the shots' pictures.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <variant>

#include "platform/host/headless_monitor.h"
#include "platform/host/script.h"
#include "platform/pc/machine.h"
#include "platform/rtl/exit_chain.h"
#include "platform/textkit/crt.h"
#include "tests/fuzz/fuzz_machine.h"

namespace {

using host::TimelineEvent;
using Kind = TimelineEvent::Kind;

constexpr char kScriptName[] = "S.TXT";
// Scripts run on the monitor only when they are short in machine time and events.
constexpr uint64_t kLongestRunMs = 60000;
constexpr size_t kMostRunEvents = 4000;

size_t Lines(std::string_view text) { return size_t(std::count(text.begin(), text.end(), '\n')) + 1; }

bool ShotName(const std::string& name) {
  return !name.empty() && name.size() <= 64 &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

void CheckTimeline(const host::Timeline& t, size_t lines) {
  uint64_t last = 0;
  std::map<std::pair<bool, uint8_t>, int> keysDown;
  for (const TimelineEvent& e : t.events) {
    fuzz::Check(e.ms >= last && e.ms <= t.endMs, "the timeline is out of time order");
    last = e.ms;
    fuzz::Check(e.line >= 1 && e.line <= lines, "an event comes from a line the script does not have");
    switch (e.kind) {
      case Kind::KeyDown: ++keysDown[{e.named, e.key}]; break;
      case Kind::KeyUp: fuzz::Check(--keysDown[{e.named, e.key}] >= 0, "a key-up before its key-down"); break;
      case Kind::Pointer:
        fuzz::Check((e.x == -1 || (e.x >= 0 && e.x <= 639)) && (e.y == -1 || (e.y >= 0 && e.y <= 349)),
                    "a pointer place off the screen");
        fuzz::Check(e.buttons <= 3, "a pointer button that does not exist");
        break;
      case Kind::Shot:
        fuzz::Check(e.shot < t.shots.size() && ShotName(t.shots[e.shot]), "a shot without a good name");
        break;
      case Kind::ModifierDown:
      case Kind::ModifierUp: break;
    }
  }
  for (const auto& [key, down] : keysDown) fuzz::Check(down == 0, "a key-down without its key-up");
  fuzz::Check(t.endMs <= host::kMaxTimelineMs, "the timeline runs past its limit");
}

void RunOnMonitor(const host::Timeline& t) {
  bool started = false;  // a script that ends at once ends the program before its body
  size_t delivered = 0;
  const int code = fuzz::RunFuzzProgramOn(
      [&t](const pc::Settings& settings) {
        pc::Settings s = settings;
        s.graceMs = 0;
        s.shotsDir = fuzz::Folder::Path().string();
        return std::make_unique<host::HeadlessMonitor>(s, t, true);
      },
      [&started, &delivered] {
        started = true;
        rtl::ExitProc = [&delivered] { delivered = pc::M().Shared().script.nextEvent; };
        for (;;) {
          if (textkit::KeyPressed()) textkit::ReadKey();
          pc::Regs r;
          r.ax = 3;
          pc::M().Intr(0x33, r);
        }
      });
  fuzz::Check(code == host::kScriptEndedCode, "the program did not end with the script");
  fuzz::Check(!started || delivered == t.events.size(), "an event of the script did not reach the machine");
  for (const auto& [name, entry] : fuzz::Folder::List())
    if (name != kScriptName)
      fuzz::Check(std::filesystem::path(name).extension() == ".png" &&
                      std::find(t.shots.begin(), t.shots.end(), std::filesystem::path(name).stem().string()) != t.shots.end(),
                  "the run left a file that is no shot of the script");
}

void ReadScript(fuzz::Input input) {
  const std::string_view text = fuzz::Text(input);
  fuzz::Folder::Empty();
  fuzz::Folder::Put(kScriptName, text);
  const auto read = host::ReadScript(kScriptName);
  if (const auto* error = std::get_if<host::ScriptError>(&read)) {
    fuzz::Check(error->line >= 0 && size_t(error->line) <= Lines(text), "a script error names a line the script does not have");
  } else {
    const host::Timeline& t = std::get<host::Timeline>(read);
    CheckTimeline(t, Lines(text));
    if (t.endMs <= kLongestRunMs && t.events.size() <= kMostRunEvents) RunOnMonitor(t);
  }
  fuzz::Folder::Empty();
}

}  // namespace

int main(int argc, char** argv) { return fuzz::PerInputMain(argc, argv, ReadScript); }
