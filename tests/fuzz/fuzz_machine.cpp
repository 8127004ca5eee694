/*
 * Runs a target's reader under libFuzzer, either inside one long-lived emulated program or as a
 * program per input. On the resident path, ResidentMain clears the host's settings, runs the
 * set-up and one start and finish, lets the guard record the machine, then enters the loop;
 * RunResidentInput restores, feeds, runs and compares for each input. libFuzzer's callback takes
 * only bytes and a size, so the target, guard and monitor are reached through globals, which must
 * be set before the loop starts.
 */
#include "tests/fuzz/fuzz_machine.h"

#include <dirent.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <memory>

#include "platform/pc/terminate.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/memory_layout.h"
#include "platform/rtl/random.h"
#include "platform/textkit/crt.h"

extern char** environ;

namespace fuzz {
namespace {

constexpr uint32_t kKeyHead = 0x41A, kKeyTail = 0x41C;
// Also the end of the interrupt vector table: 256 vectors of 4 bytes fill 0 to 0x3FF. Restore
// copies from here up, Check compares what lies below.
constexpr uint32_t kBiosDataStart = 0x400;
constexpr uint32_t kJobFileTable = 0x18, kJobFileTableSize = 20;
constexpr uint8_t kEmsVector = 0x67;

// Not owned: the running program holds the monitor. RunFuzzProgram's factory sets it, so Monitor()
// may be called only after that and while that machine lives.
FuzzMonitor* gMonitor = nullptr;

// Every TAVOLIN_ setting of the host goes; the run is headless on the fixed start date, C: is
// the folder and no other drive exists, and the disk's free space is the same on every host.
void PrepareEnvironment() {
  // The names are collected before any is unset, because unsetenv changes the array this loop
  // walks. "TAVOLIN_MOUSE=none" is kept as "TAVOLIN_MOUSE".
  std::vector<std::string> ours;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "TAVOLIN_", 8) == 0) ours.emplace_back(*e, std::strchr(*e, '=') - *e);
  for (const std::string& name : ours) unsetenv(name.c_str());
  setenv("TAVOLIN_DISPLAY", "headless", 1);
  setenv("TAVOLIN_DRIVES", ("C=" + Folder::Path().string()).c_str(), 1);
  setenv("TAVOLIN_DISK_FREE", "C=50000000", 1);
}

bool KeyBufferEmpty(pc::Machine& m) { return m.PeekW(kKeyHead) == m.PeekW(kKeyTail); }

// The host's open descriptors and what each names (the listing's own is left out).
std::map<int, std::string> HostDescriptors() {
  std::map<int, std::string> open;
  DIR* d = opendir("/proc/self/fd");
  if (!d) return open;
  while (const dirent* e = readdir(d)) {
    const int fd = std::atoi(e->d_name);
    // "." and ".." must go by name: atoi gives 0 for both, which would pass for standard input.
    if (e->d_name[0] == '.' || fd == dirfd(d)) continue;
    std::error_code error;
    // With the error code a descriptor closed meanwhile gets an empty name instead of throwing.
    open[fd] = std::filesystem::read_symlink("/proc/self/fd/" + std::string(e->d_name), error).string();
  }
  closedir(d);
  return open;
}

// The regions of the program's block that nothing writes: the free parts of the resident area
// and the image (memory_layout.h).
struct Region {
  uint32_t offset, bytes;
};
constexpr std::array<Region, 3> kUntouched = {{{0x200, 0x200}, {0x2400, 0x1C00}, {rtl::kImageStartOffset, rtl::kImageBytes}}};

// The factor is odd, so 256 neighbouring offsets hold 256 different values: 0x200 gives 0xA5 and
// 0x201 gives 0xAC. A run of equal bytes written over a region therefore shows, whatever their
// value.
uint8_t Pattern(uint32_t offset) { return uint8_t(offset * 7 + 0xA5); }

// Asks DOS function 48h for 0xFFFF paragraphs, which it can't grant; the refusal carries the
// largest free block in BX, and nothing is allocated that would need freeing.
uint16_t LargestDosBlock() {
  pc::Regs r;
  r.ah = 0x48;
  r.bx = 0xFFFF;
  return rtl::CallDos(r).bx;
}

uint16_t FreeEmsPages(pc::Machine& m) {
  // A zero vector means no EMS driver, and there is nothing to call; 0 pages then compare equal
  // before and after.
  if (m.GetIntVec(kEmsVector) == 0) return 0;
  pc::Regs r;
  r.ah = 0x42;
  m.Intr(kEmsVector, r);
  return r.bx;
}

// The machine as an input must find it and leave it.
class Guard {
 public:
  // Must run after the set-up has made its files, since RemoveInputFiles keeps only the names
  // listed here. at_.files stays empty until TakeFiles fills it for an input.
  void Take() {
    pc::Machine& m = pc::M();
    for (const Region& r : kUntouched) {
      uint8_t* bytes = m.Direct(rtl::BlockLinear(r.offset), r.bytes);
      for (uint32_t i = 0; i < r.bytes; ++i) bytes[i] = Pattern(r.offset + i);
    }
    shared_ = std::make_unique<pc::SharedBlock>(m.Shared());
    at_ = Now();
    setupFiles_ = Folder::List();
  }

  // Puts back only what a run may change. The interrupt vectors, heap, DOS memory and current
  // directory are left alone, for Check to compare at the end.
  void Restore() {
    pc::SharedBlock& s = pc::M().Shared();
    std::memcpy(s.low + kBiosDataStart, shared_->low + kBiosDataStart, pc::kLowMemorySize - kBiosDataStart);
    s.ega = shared_->ega;
    s.bios = shared_->bios;
    s.mouse = shared_->mouse;
    s.speaker = shared_->speaker;
    s.clock = shared_->clock;
    s.input = shared_->input;
    s.dos.clockOffset = shared_->dos.clockOffset;
    rtl::RandSeed = 0;
    rtl::IOResult();
  }

  // Fail doesn't return, so only the first difference is reported. A descriptor closed since
  // TakeFiles passes; only a new one counts.
  void Check() {
    const State now = Now();
    pc::Machine& m = pc::M();
    Check(std::memcmp(m.Shared().low, shared_->low, kBiosDataStart) == 0, "an interrupt vector was left changed");
    Check(now.heapPtr == at_.heapPtr && now.memAvail == at_.memAvail, "the heap was not given back whole");
    Check(now.dosFree == at_.dosFree, "DOS memory was not given back whole");
    Check(now.emsFree == at_.emsFree, "EMS pages were not given back");
    for (size_t h = 0; h < now.handles.size(); ++h)
      if (now.handles[h] != at_.handles[h]) Fail("DOS handle " + std::to_string(h) + " was left open");
    for (const auto& [fd, name] : now.hostDescriptors)
      if (!at_.hostDescriptors.count(fd)) Fail("host descriptor " + std::to_string(fd) + " was left open: " + name);
    Check(m.InterruptsEnabled(), "interrupts were left disabled");
    // Bits 0 and 1 of port 61h are the timer gate and the speaker data line; either one left set
    // counts as on.
    Check((m.Shared().speaker.port61 & 3) == 0 && !m.Shared().speaker.sounding, "the speaker was left on");
    Check(m.Shared().dos.currentDrive == shared_->dos.currentDrive &&
              std::strcmp(m.Shared().dos.currentDirectory[2], shared_->dos.currentDirectory[2]) == 0,
          "the current directory was changed");
    for (const Region& r : kUntouched) {
      const uint8_t* bytes = m.Direct(rtl::BlockLinear(r.offset), r.bytes);
      for (uint32_t i = 0; i < r.bytes; ++i)
        if (bytes[i] != Pattern(r.offset + i))
          Fail("program memory outside the heap was written at block offset " + std::to_string(r.offset + i));
    }
    const Folder::Listing files = Folder::List();
    if (files != at_.files) Fail("the folder changed:" + ListingChanges(at_.files, files));
  }

  // The files an input brings with it belong to the folder it must leave as it found it; they
  // go afterwards, and the folder is as the set-up left it again. The host's descriptors are
  // taken before each input too: libFuzzer's symbolizer starts between two of them.
  void TakeFiles() {
    at_.files = Folder::List();
    at_.hostDescriptors = HostDescriptors();
  }
  void RemoveInputFiles() {
    // Walks a copy of the listing, so removing entries doesn't disturb the loop. It compares with
    // setupFiles_, as at_.files includes the input's own files.
    for (const auto& [name, entry] : Folder::List())
      if (!setupFiles_.count(name)) std::filesystem::remove_all(Folder::Path() / name);
  }

 private:
  struct State {
    pc::FarPtr heapPtr = 0;
    uint32_t memAvail = 0;
    uint16_t dosFree = 0, emsFree = 0;
    std::array<uint8_t, kJobFileTableSize> handles{};
    std::map<int, std::string> hostDescriptors;
    Folder::Listing files;
  };

  static State Now() {
    pc::Machine& m = pc::M();
    State s;
    s.heapPtr = rtl::HeapPtr();
    s.memAvail = rtl::MemAvail();
    s.dosFree = LargestDosBlock();
    s.emsFree = FreeEmsPages(m);
    m.ReadBlock(rtl::BlockLinear(kJobFileTable), s.handles.data(), s.handles.size());
    s.hostDescriptors = HostDescriptors();
    return s;
  }
  // Inside the class the member Check() hides fuzz::Check; this overload lets both be called by
  // the one name.
  static void Check(bool holds, const char* what) { fuzz::Check(holds, what); }

  std::unique_ptr<pc::SharedBlock> shared_;
  State at_;
  Folder::Listing setupFiles_;
};

const ResidentTarget* gTarget = nullptr;
Guard gGuard;

void DrainKeys() {
  while (textkit::KeyPressed()) textkit::ReadKey();
}

int RunResidentInput(const uint8_t* data, size_t size) {
  const ResidentTarget& t = *gTarget;
  pc::Machine& m = pc::M();
  // The clock goes back first, because Restart stamps the start of the quiet time from it; the
  // feed is set before Restart, which calls its progress function.
  gGuard.Restore();
  Monitor().feed = t.feed;
  Monitor().Restart(m);
  if (t.start) t.start();
  if (t.put) t.put(Input(data, size));
  gGuard.TakeFiles();
  Monitor().watch = t.watch;
  try {
    t.run(Input(data, size));
  } catch (const pc::ProgramTerminate& end) {
    Fail("the program ended with exit code " + std::to_string(end.code));
  } catch (const std::exception& e) {
    Fail(std::string("exception: ") + e.what());
  }
  Monitor().watch = nullptr;
  // The feed is emptied before finish and DrainKeys, or the monitor could go on typing keys while
  // they are being drained.
  Monitor().feed = {};
  if (t.finish) t.finish();
  DrainKeys();
  gGuard.Check();
  gGuard.RemoveInputFiles();
  return 0;
}

std::function<void(Input)> gOne;

int RunOneInput(const uint8_t* data, size_t size) {
  gOne(Input(data, size));
  return 0;
}

}  // namespace

void FuzzMonitor::Service(pc::Machine& m) {
  if (watch) watch();
  if (feed.keys.empty()) return;
  const pc::Time now = Now(m);
  const int64_t progress = feed.progress ? feed.progress() : 0;
  if (progress != lastProgress_) {
    lastProgress_ = progress;
    quietSince_ = now;
    next_ = 0;
    return;
  }
  // With two keys and a patience of 2000 ms, a program that makes no progress gets the first key
  // at 2000, the second at 4000 and the first again at 6000. If the buffer still holds a key, the
  // wait restarts but next_ stays, so no key is skipped.
  if (now - quietSince_ < pc::FromMs(feed.patienceMs)) return;
  quietSince_ = now;
  if (KeyBufferEmpty(m)) Feed(m, feed.keys[next_++ % feed.keys.size()]);
}

pc::Time FuzzMonitor::NextDue(pc::Machine&) {
  return feed.keys.empty() ? pc::kNever : quietSince_ + pc::FromMs(feed.patienceMs);
}

// Counts changes from silent to sounding: on, on, off, on makes two tones, and a new divisor while
// sounding adds none.
void FuzzMonitor::Tone(pc::Machine&, bool on, uint32_t) {
  if (on && !sounding_) ++tones;
  sounding_ = on;
}

void FuzzMonitor::Restart(pc::Machine& m) {
  quietSince_ = Now(m);
  lastProgress_ = feed.progress ? feed.progress() : 0;
  next_ = 0;
  tones = 0;
  sounding_ = false;
}

// Press and release are both due now. 0x1C0D splits into scan code 0x1C and character 0x0D.
void FuzzMonitor::Feed(pc::Machine& m, uint16_t key) {
  pc::InputEvent e{};
  e.due = Now(m);
  e.scan = uint8_t(key >> 8);
  e.character = uint8_t(key);
  e.kind = pc::InputKind::KeyDown;
  m.QueueInput(e);
  e.kind = pc::InputKind::KeyUp;
  m.QueueInput(e);
}

FuzzMonitor& Monitor() { return *gMonitor; }

int RunFuzzProgramOn(const rtl::MonitorFactory& makeMonitor, const std::function<void()>& body,
                     const std::vector<std::string>& parameters) {
  std::vector<std::string> words{"fuzz"};
  words.insert(words.end(), parameters.begin(), parameters.end());
  std::vector<char*> argv;
  // The pointers go into the strings of `words`, so it must not grow from here on. The closing
  // null isn't counted in argc.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return rtl::RunProgram(int(words.size()), argv.data(), rtl::ProgramInfo{"FUZZ.EXE"}, makeMonitor, body);
}

int RunFuzzProgram(const std::function<void()>& body, const std::vector<std::string>& parameters,
                   const KeyFeed& feed) {
  return RunFuzzProgramOn(
      [&feed](const pc::Settings&) {
        auto monitor = std::make_unique<FuzzMonitor>();
        monitor->feed = feed;
        gMonitor = monitor.get();
        return monitor;
      },
      body, parameters);
}

int ResidentMain(int argc, char** argv, const ResidentTarget& target) {
  // Taken before PrepareEnvironment, whose call of Folder::Path() changes the current directory
  // and with it the meaning of relative paths.
  const CommandLine line = AbsoluteCommandLine(argc, argv);
  PrepareEnvironment();
  gTarget = &target;
  // libFuzzer ends the process itself when it is done, from inside the program.
  return RunFuzzProgram([&] {
    target.setup();
    // One start and finish before Take makes the recorded state the one that follows a finish, as
    // at the end of each input; memory that start keeps from its first call on is then no
    // difference.
    if (target.start) target.start();
    if (target.finish) target.finish();
    DrainKeys();
    gGuard.Take();
    RunLibFuzzer(line, RunResidentInput);
  });
}

int PerInputMain(int argc, char** argv, const std::function<void(Input)>& one) {
  const CommandLine line = AbsoluteCommandLine(argc, argv);
  PrepareEnvironment();
  gOne = one;
  return RunLibFuzzer(line, RunOneInput);
}

}  // namespace fuzz
