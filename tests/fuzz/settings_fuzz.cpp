// The host settings (TAVOLIN_*) through the settings reader, as every program reads its
// environment, and those that shape the machine (expanded memory, the mouse, the start date and
// time, the disk's free space) on a machine made with them. Every input runs as a program of its
// own, since the settings are a program's start.
//
// The input is an environment, one NAME=VALUE a line. The checks: the settings read are within
// their ranges (drive letters, absolute folders, memory, a real date, a printer that says where
// to), a refusal names its variable, and the machine made with them has that much expanded
// memory, a mouse driver exactly when asked, the start date and time on its DOS clock and the
// free space DOS can express at or below the figure set.

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/pc/machine.h"
#include "platform/pc/settings.h"
#include "tests/fuzz/fuzz_machine.h"

namespace {

// The settings a machine is made with; the others name host files and programs, and are only read.
constexpr const char* kMachineSettings[] = {"TAVOLIN_EMS_KB", "TAVOLIN_MOUSE", "TAVOLIN_START", "TAVOLIN_DISK_FREE"};
constexpr uint64_t kSectorBytes = 512;

std::map<std::string, std::string> Environment(std::string_view text) {
  std::map<std::string, std::string> env;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos) env.emplace(line.substr(0, equals), line.substr(equals + 1));
  }
  return env;
}

bool DriveLetter(char c) { return c >= 'A' && c <= 'Z'; }

void CheckSettings(const pc::Settings& s) {
  fuzz::Check(!s.drives.empty(), "no drive");
  for (const auto& [letter, folder] : s.drives)
    fuzz::Check(DriveLetter(letter) && !folder.empty() && folder[0] == '/', "a drive without a letter or a folder");
  for (const auto& [letter, bytes] : s.diskFree) fuzz::Check(DriveLetter(letter), "free space of no drive");
  fuzz::Check(s.emsKb <= 32768 && s.graceMs <= 86400000, "a figure out of its range");
  fuzz::Check(!s.shotsDir.empty() && (!s.inputScript || !s.inputScript->empty()) && (!s.soundLog || !s.soundLog->empty()),
              "an empty name");
  fuzz::Check(s.printer.command ? !s.printer.argv.empty() : !s.printer.path.empty(), "a printer that goes nowhere");
  if (s.start) {
    const pc::DateTime& t = *s.start;
    int year = 0, month = 0, day = 0;
    pc::DateFromDays(pc::DaysSince1980(t.year, t.month, t.day), year, month, day);
    fuzz::Check(year == t.year && month == t.month && day == t.day && t.year <= 2107 && t.hour <= 23 &&
                    t.minute <= 59 && t.second <= 59,
                "a start that is no date and time");
  }
}

pc::Regs Call(uint8_t vector, uint16_t ax, uint16_t dx = 0) {
  pc::Regs r;
  r.ax = ax;
  r.dx = dx;
  pc::M().Intr(vector, r);
  return r;
}

void CheckMachine(const pc::Settings& s) {
  pc::Machine& m = pc::M();
  // Whole pages of 16 KB: a part of one is a page.
  const uint32_t pages = std::min<uint32_t>((s.emsKb + 15) / 16, pc::EmsState::kMaxPages);
  if (pages == 0) fuzz::Check(m.GetIntVec(0x67) == 0, "expanded memory without pages");
  else fuzz::Check(Call(0x67, 0x4200).dx == pages, "another amount of expanded memory");
  fuzz::Check((Call(0x33, 0).ax == 0xFFFF) == s.mouse, "a mouse driver not as set");
  const pc::DateTime start = s.start.value_or(pc::DateTime{});
  const pc::Regs date = Call(0x21, 0x2A00), time = Call(0x21, 0x2C00);
  fuzz::Check(date.cx == start.year && date.dh == start.month && date.dl == start.day && time.ch == start.hour &&
                  time.cl == start.minute && time.dh == start.second,
              "the DOS clock does not start at the start setting");
  if (const auto set = s.diskFree.find('C'); set != s.diskFree.end()) {
    const pc::Regs free = Call(0x21, 0x3600, 3);
    const uint64_t cluster = uint64_t(free.ax) * free.cx;
    const uint64_t bytes = uint64_t(free.bx) * cluster;
    fuzz::Check(free.cx == kSectorBytes && bytes <= set->second, "more free space than set");
    fuzz::Check(free.bx == 0xFFFF || set->second - bytes < cluster, "less free space than DOS can express");
  }
}

void ReadSettings(fuzz::Input input) {
  const std::map<std::string, std::string> env = Environment(fuzz::Text(input));
  const auto get = [&env](const char* name) -> const char* {
    const auto v = env.find(name);
    return v == env.end() ? nullptr : v->second.c_str();
  };
  pc::Settings settings;
  try {
    settings = pc::ReadSettings(get);
  } catch (const pc::SettingsError& e) {
    fuzz::Check(std::string(e.what()).rfind("TAVOLIN_", 0) == 0, "a refusal names no variable");
    return;
  }
  CheckSettings(settings);
  for (const char* name : kMachineSettings) {
    if (const char* value = get(name)) setenv(name, value, 1);
    else unsetenv(name);
  }
  if (!get("TAVOLIN_DISK_FREE")) setenv("TAVOLIN_DISK_FREE", "C=50000000", 1);  // the harness's own, unchecked
  const int code = fuzz::RunFuzzProgram([&settings] { CheckMachine(settings); });
  fuzz::Check(code == 0, "a machine with settings that read could not start");
}

}  // namespace

int main(int argc, char** argv) { return fuzz::PerInputMain(argc, argv, ReadSettings); }
