#pragma once
// The machine a fuzz target's reader runs on. Two kinds of target:
//
// - Resident: one program runs for the whole process, and libFuzzer's loop runs inside it. Each
//   input finds the machine as the set-up left it (the clock, the BIOS data area, the EGA, the
//   mouse, the speaker and the input queue are put back before it), and must leave the rest as
//   it found it: the interrupt vectors, the heap, DOS memory, EMS pages, the program's handles
//   and the host's descriptors, the files of the folder, and the parts of the program's memory
//   that nothing may write (the image and the free parts of the resident area, filled with a
//   pattern). A program that ends while an input is read is a finding too.
// - Per input: the reader is a program's start or end, so every input runs as a program of its
//   own on a fresh machine.
//
// Both run headless on the virtual clock with drive C: mapped to the process's folder and no
// other drive, so a name in an input reaches no host file outside it and starts no host program.
// When a program waits for a key, the monitor types the target's keys in turn.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/virtual_clock.h"
#include "platform/rtl/program.h"
#include "tests/fuzz/fuzz_folder.h"

namespace fuzz {

// A key as the BIOS buffer holds it: scan code in the high byte, character in the low one.
namespace key {
constexpr uint16_t kEnter = 0x1C0D, kEsc = 0x011B, kSpace = 0x3920, kPgDn = 0x5100, kPgUp = 0x4900,
                   kF1 = 0x3B00, kF5 = 0x3F00, kF7 = 0x4100, kHome = 0x4700, kRight = 0x4D00;
}

// The keys typed while a program waits: after `patienceMs` of machine time in which `progress`
// has not changed, the next key of the list (from the first again once progress is made, and
// round the list while none is).
struct KeyFeed {
  std::vector<uint16_t> keys;
  uint32_t patienceMs = 2000;
  std::function<int64_t()> progress;
};

class FuzzMonitor : public pc::VirtualClock {
 public:
  void Service(pc::Machine& m) override;
  pc::Time NextDue(pc::Machine& m) override;
  void Tone(pc::Machine& m, bool on, uint32_t divisor) override;

  // Before each input: the feed from its first key, no tones heard.
  void Restart(pc::Machine& m);

  KeyFeed feed;
  // Runs at every poll point while an input is read: the target's invariants of the moment.
  std::function<void()> watch;
  // Tones started since Restart.
  uint32_t tones = 0;

 private:
  void Feed(pc::Machine& m, uint16_t key);

  pc::Time quietSince_ = 0;
  int64_t lastProgress_ = 0;
  size_t next_ = 0;
  bool sounding_ = false;
};

// The monitor of the program that runs now.
FuzzMonitor& Monitor();

struct ResidentTarget {
  std::function<void()> setup;         // once: module initialisations, fixture files
  std::function<void()> start;         // before each input: the modules as at the program's start
  std::function<void(Input)> put;      // the input's files into the folder (they go after it)
  std::function<void(Input)> run;      // the reader on the input
  std::function<void()> finish;        // after each input: what the program gives back after use
  KeyFeed feed;
  std::function<void()> watch;
};

// main() of a resident target.
int ResidentMain(int argc, char** argv, const ResidentTarget& target);

// main() of a target whose every input runs as programs of its own (RunFuzzProgram).
int PerInputMain(int argc, char** argv, const std::function<void(Input)>& one);

// The body as a program on a fresh machine in the folder, with these parameters; its exit code.
int RunFuzzProgram(const std::function<void()>& body, const std::vector<std::string>& parameters = {},
                   const KeyFeed& feed = {});
// The same on a monitor of the caller's.
int RunFuzzProgramOn(const rtl::MonitorFactory& makeMonitor, const std::function<void()>& body,
                     const std::vector<std::string>& parameters = {});

}  // namespace fuzz
