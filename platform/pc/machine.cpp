/*
 * Runs one program's view of a virtual PC whose shared block and EMS pages lie in a single mapped
 * memory file, while the arena, handlers and device tables belong to the process. Create or Attach
 * comes first, since they set the global behind M() and give the program its slot. Control then
 * passes mainly through Poll: the monitor queues input, a request to end is thrown as an
 * exception, and due ticks and events are delivered. A delivery reads the vector table in shared
 * low memory, and Call finds the handler by the owner in the token.
 */
#include "platform/pc/machine.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/pc/call_channel.h"
#include "platform/pc/ending_signals.h"
#include "platform/pc/terminate.h"

namespace pc {
namespace {

Machine* gMachine = nullptr;

constexpr uint32_t kSlotSize = 0x4000;

// Both parts are rounded up: the shared block to 4096-byte pages, so that 5000 bytes would take
// 8192, and the EMS memory to whole EMS pages. EmsOffset must round the block in the same way, or
// the pages would run past the mapping.
size_t MappingSize(uint32_t emsKb) {
  const size_t ems = (size_t(emsKb) * 1024 + kEmsPageSize - 1) / kEmsPageSize * kEmsPageSize;
  const size_t page = 4096;
  return (sizeof(SharedBlock) + page - 1) / page * page + ems;
}

size_t EmsOffset() {
  const size_t page = 4096;
  return (sizeof(SharedBlock) + page - 1) / page * page;
}

// Keeps delivery off while a delivered handler runs.
struct DeliveryGuard {
  explicit DeliveryGuard(int& depth) : depth_(depth) { ++depth_; }
  // Runs during a throw too, so a handler that leaves by ProgramTerminate does not leave delivery
  // switched off for the exit code.
  ~DeliveryGuard() { --depth_; }
  int& depth_;
};

}  // namespace

// Dereferences without a check. Code that may run before Create or Attach, or after the
// destructor, has to ask HasMachine first.
Machine& M() { return *gMachine; }
bool HasMachine() { return gMachine != nullptr; }

std::unique_ptr<Machine> Machine::Create(const Settings& settings, Monitor* monitor) {
  const size_t size = MappingSize(settings.emsKb);
  // Not close-on-exec: children inherit the descriptor.
  int fd = memfd_create("tavolin-machine", 0);
  if (fd >= 0 && fd <= STDERR_FILENO) {
    // Started with a standard descriptor closed: the machine must not stand in for one in a child.
    const int above = fcntl(fd, F_DUPFD, STDERR_FILENO + 1);
    // When the duplication failed, above is -1 and the test below reports it; the low descriptor
    // is closed in both cases.
    close(fd);
    fd = above;
  }
  if (fd < 0) throw std::runtime_error("cannot create the machine's shared memory");
  // A new memory file has length 0, and touching mapped pages beyond a file's end raises SIGBUS,
  // so the size is set before the mapping.
  if (ftruncate(fd, off_t(size)) != 0) {
    close(fd);
    throw std::runtime_error("cannot size the machine's shared memory");
  }
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    close(fd);
    throw std::runtime_error("cannot map the machine's shared memory");
  }
  std::unique_ptr<Machine> m(new Machine(static_cast<SharedBlock*>(p), size, fd, true, settings, monitor));
  m->InitialiseShared();
  return m;
}

// Takes the size from the file and compares it with the creator's totalSize, so that both
// processes find the same EMS pages. Until the Machine object exists a failure unmaps by hand;
// later ones leave that to the destructor. It touches no program entry then, because slot_ stays 0
// until the new entry is filled in.
std::unique_ptr<Machine> Machine::Attach(int descriptor, const Settings& settings, Monitor* monitor) {
  struct stat st {};
  if (fstat(descriptor, &st) != 0 || size_t(st.st_size) < sizeof(SharedBlock))
    throw std::runtime_error("the machine handed over is not usable");
  const size_t size = size_t(st.st_size);
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
  if (p == MAP_FAILED) throw std::runtime_error("cannot map the machine handed over");
  auto* shared = static_cast<SharedBlock*>(p);
  if (shared->magic != kSharedMagic || shared->totalSize != size) {
    munmap(p, size);
    throw std::runtime_error("the machine handed over is not ours");
  }
  std::unique_ptr<Machine> m(new Machine(shared, size, descriptor, false, settings, monitor));
  // The program that started this one: the process's parent, else whoever is in the foreground.
  int parent = shared->foreground;
  for (int i = 1; i < kMaxPrograms; ++i)
    if (shared->programs[i].used && shared->programs[i].pid == int32_t(getppid())) parent = i;
  // A child ends with its parent, so that nothing runs on a machine whose owner is gone.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The death signal covers only a parent that dies after the prctl call. One that died earlier
  // has already changed getppid, which this comparison notices.
  if (getppid() != shared->programs[parent].pid) throw std::runtime_error("the program that started this one is gone");
  int slot = 0;
  for (int i = 1; i < kMaxPrograms && !slot; ++i)
    if (!shared->programs[i].used) slot = i;
  if (!slot) throw std::runtime_error("too many programs on the machine");
  shared->programs[slot] = ProgramEntry{int32_t(getpid()), 1, uint8_t(parent), 0, 0, {}};
  shared->foreground = uint8_t(slot);
  m->slot_ = slot;
  return m;
}

Machine::Machine(SharedBlock* shared, size_t mappedSize, int fd, bool creator, const Settings& settings,
                 Monitor* monitor)
    : shared_(shared),
      mappedSize_(mappedSize),
      fd_(fd),
      creator_(creator),
      settings_(settings),
      monitor_(monitor),
      arena_(kArenaEnd, 0) {
  gMachine = this;
}

// An attached program hands the foreground back and frees its entry before it rings the bell, so
// the woken parent finds both done. Unmapping has to follow, as these steps use the shared block.
// Only the creator closes the descriptor.
Machine::~Machine() {
  if (!creator_ && slot_ > 0 && slot_ < kMaxPrograms) {
    ProgramEntry& self = shared_->programs[slot_];
    if (shared_->foreground == slot_) shared_->foreground = self.parent;
    self.used = 0;
    RingBell(*shared_);  // the parent waits for this
  }
  munmap(shared_, mappedSize_);
  if (creator_) close(fd_);
  if (gMachine == this) gMachine = nullptr;
}

void Machine::InitialiseShared() {
  std::memset(static_cast<void*>(shared_), 0, sizeof(SharedBlock));
  shared_->magic = kSharedMagic;
  shared_->totalSize = uint32_t(mappedSize_);
  slot_ = 1;
  shared_->programs[1] = ProgramEntry{int32_t(getpid()), 1, 0, 0, 0, {}};
  shared_->foreground = 1;
  InitCallChannel(shared_->calls);
  shared_->mouseMissing = settings_.mouse ? 0 : 1;
  // Without a start setting the window runs on the host's clock and headless on the fixed default.
  const DateTime start = settings_.start.value_or(monitor_->Headless() ? DateTime{} : HostLocalTime());
  // The time of day becomes seconds first, 01:02:03 giving 3723, and the next line multiplies
  // before it divides so that precision is lost only once, in the final rounding down to a whole
  // tick.
  const uint64_t seconds = uint64_t(start.hour) * 3600 + start.minute * 60 + start.second;
  shared_->clock.startTicksOfDay = uint32_t(seconds * kUnitsPerSecond / kUnitsPerTick);
  shared_->clock.startDays = DaysSince1980(start.year, start.month, start.day);
}

void Machine::SetCaption(std::string_view utf8) {
  if (slot_ <= 0 || slot_ >= kMaxPrograms) return;
  char(&caption)[sizeof ProgramEntry::caption] = shared_->programs[slot_].caption;
  // Keeps one byte for the terminator. If the first byte cut off is a UTF-8 continuation byte, n
  // moves back to that character's lead byte, and the whole character is dropped.
  size_t n = std::min(utf8.size(), sizeof caption - 1);
  if (n < utf8.size())
    while (n > 0 && (uint8_t(utf8[n]) & 0xC0) == 0x80) --n;  // not inside a character
  std::memcpy(caption, utf8.data(), n);
  caption[n] = '\0';
  ++shared_->captions;
}

// The creator has no parent entry to report to, so the call does nothing there; parent 0 likewise
// means none.
void Machine::ReportEnd(uint8_t type) {
  if (creator_ || slot_ <= 0 || slot_ >= kMaxPrograms) return;
  const uint8_t parent = shared_->programs[slot_].parent;
  if (parent == 0 || parent >= kMaxPrograms) return;
  shared_->programs[parent].childType = type;
  shared_->programs[parent].childEnded = 1;
}

uint8_t* Machine::EmsPages() { return reinterpret_cast<uint8_t*>(shared_) + EmsOffset(); }

uint32_t Machine::EmsPageCount() const { return uint32_t((mappedSize_ - EmsOffset()) / kEmsPageSize); }

// ---- memory

uint8_t Machine::Peek(uint32_t linear) {
  // Addresses wrap at 1 MB: 100010h reads 00010h. Low memory and text memory are common to all
  // programs, the arena is private to this one, and an address that nothing answers reads FFh.
  linear &= 0xFFFFF;
  if (linear < kLowMemorySize) return shared_->low[linear];
  if (linear < kArenaEnd) return arena_[linear];
  if (linear >= kTextBase && linear < kTextBase + kTextSize) return shared_->text[linear - kTextBase];
  if (MemoryDevice* d = memoryDevices_[linear / kSlotSize]) return d->Read(linear);
  return 0xFF;
}

void Machine::Poke(uint32_t linear, uint8_t value) {
  linear &= 0xFFFFF;
  if (linear < kLowMemorySize) {
    shared_->low[linear] = value;
  } else if (linear < kArenaEnd) {
    arena_[linear] = value;
  } else if (linear >= kTextBase && linear < kTextBase + kTextSize) {
    shared_->text[linear - kTextBase] = value;
    // Text memory is plain storage, so the counter is what records that its contents changed.
    ++shared_->ega.generation;
  } else if (MemoryDevice* d = memoryDevices_[linear / kSlotSize]) {
    d->Write(linear, value);
  }
}

uint16_t Machine::PeekW(uint32_t linear) { return uint16_t(Peek(linear) | (Peek(linear + 1) << 8)); }

void Machine::PokeW(uint32_t linear, uint16_t value) {
  Poke(linear, uint8_t(value));
  Poke(linear + 1, uint8_t(value >> 8));
}

uint32_t Machine::PeekD(uint32_t linear) { return PeekW(linear) | (uint32_t(PeekW(linear + 2)) << 16); }

void Machine::PokeD(uint32_t linear, uint32_t value) {
  PokeW(linear, uint16_t(value));
  PokeW(linear + 2, uint16_t(value >> 16));
}

// The span ends at the slot's border, since the next slot may belong to another device. For A3FF0h
// and n = 64, the offset in the slot is 3FF0h, which leaves a span of 16. A null result means the
// caller must go byte by byte and ignore the span.
uint8_t* Machine::PlainSpan(uint32_t linear, size_t n, size_t& span) {
  linear &= 0xFFFFF;
  MemoryDevice* d = memoryDevices_[linear / kSlotSize];
  span = std::min<size_t>(n, kSlotSize - linear % kSlotSize);
  return d ? d->Plain(linear) : nullptr;
}

// Tries one copy for the whole range, then one copy per plain device slot, and otherwise single
// bytes through Peek. A range that begins in the arena and runs into a device therefore goes
// bytewise until it reaches a plain slot.
void Machine::ReadBlock(uint32_t linear, void* dst, size_t n) {
  if (n == 0) return;
  auto* out = static_cast<uint8_t*>(dst);
  if (uint8_t* p = Direct(linear, n)) {
    std::memcpy(out, p, n);
    return;
  }
  for (size_t i = 0; i < n;) {
    size_t span = 0;
    if (uint8_t* p = PlainSpan(uint32_t(linear + i), n - i, span)) {
      std::memcpy(out + i, p, span);
      i += span;
    } else {
      out[i] = Peek(uint32_t(linear + i));
      ++i;
    }
  }
}

void Machine::WriteBlock(uint32_t linear, const void* src, size_t n) {
  if (n == 0) return;
  const auto* in = static_cast<const uint8_t*>(src);
  if (uint8_t* p = Direct(linear, n)) {
    std::memcpy(p, in, n);
    return;
  }
  for (size_t i = 0; i < n;) {
    size_t span = 0;
    if (uint8_t* p = PlainSpan(uint32_t(linear + i), n - i, span)) {
      std::memcpy(p, in + i, span);
      i += span;
    } else {
      Poke(uint32_t(linear + i), in[i]);
      ++i;
    }
  }
}

// The range must lie wholly in one of the two areas, because they are separate buffers; one that
// straddles them gets null. The address is not masked here, so those above 1 MB also get null, and
// the block functions fall back to Peek and Poke, which wrap.
uint8_t* Machine::Direct(uint32_t linear, size_t n) {
  if (linear + n <= kLowMemorySize) return shared_->low + linear;
  if (linear >= kArenaStart && linear + n <= kArenaEnd && n <= kArenaEnd) return arena_.data() + linear;
  return nullptr;
}

void Machine::MapMemory(uint32_t base, uint32_t size, MemoryDevice* device) {
  // The upper limit keeps the slot index below 64. B0000h with size 8000h fills slots 44 and 45.
  // Only the pointer is stored, so the device must outlive its use here, and a later mapping of a
  // slot replaces the earlier one.
  if (base < kArenaEnd || base % kSlotSize || size % kSlotSize || base + size > 0x100000)
    throw std::logic_error("memory devices map whole 16 KB slots above 640 KB");
  for (uint32_t a = base; a < base + size; a += kSlotSize) memoryDevices_[a / kSlotSize] = device;
}

// ---- ports

void Machine::MapPorts(uint16_t first, uint16_t last, PortDevice* device) {
  // The counter is wider than a port number: with last = FFFFh a 16-bit one would wrap to 0 and
  // the loop would never end.
  for (uint32_t p = first; p <= last; ++p) ports_[uint16_t(p)] = device;
}

uint8_t Machine::In(uint16_t port) {
  Poll();
  const auto it = ports_.find(port);
  return it == ports_.end() ? 0xFF : it->second->In(port);
}

void Machine::Out(uint16_t port, uint8_t value) {
  Poll();
  const auto it = ports_.find(port);
  if (it != ports_.end()) it->second->Out(port, value);
}

uint16_t Machine::InW(uint16_t port) { return uint16_t(In(port) | (In(uint16_t(port + 1)) << 8)); }

// Writing 1234h to port 3CEh sends 34h there and then 12h to 3CFh. Each Out is its own poll point,
// so a handler may run between the two.
void Machine::OutW(uint16_t port, uint16_t value) {
  Out(port, uint8_t(value));
  Out(uint16_t(port + 1), uint8_t(value >> 8));
}

// ---- interrupts

FarPtr Machine::RegisterHandler(Handler handler) {
  handlers_.push_back(std::move(handler));
  if (handlers_.size() > 0xFFFF) throw std::logic_error("too many handlers");
  // The first handler registered in slot 2 gets FF02:0001. Handlers are not removed again, so an
  // id stays valid as long as the machine object lives.
  return MakeFar(uint16_t(kMachineTokenSegment | slot_), uint16_t(handlers_.size()));
}

FarPtr Machine::RegisterMachineHandler(uint16_t id, Handler handler) {
  if (id == 0) throw std::logic_error("machine handler id 0 is nil");
  machineHandlers_[id] = std::move(handler);
  return MakeFar(kMachineTokenSegment, id);
}

// Vector 08h lies at 0020h, with the offset's low and high byte first and the segment after it.
// The table is in shared low memory, so a vector set by one program is seen by the others.
FarPtr Machine::GetIntVec(uint8_t vector) {
  const uint32_t at = uint32_t(vector) * 4;
  return MakeFar(uint16_t(shared_->low[at + 2] | (shared_->low[at + 3] << 8)),
                 uint16_t(shared_->low[at] | (shared_->low[at + 1] << 8)));
}

void Machine::SetIntVec(uint8_t vector, FarPtr token) {
  const uint32_t at = uint32_t(vector) * 4;
  shared_->low[at] = uint8_t(OffOf(token));
  shared_->low[at + 1] = uint8_t(OffOf(token) >> 8);
  shared_->low[at + 2] = uint8_t(SegOf(token));
  shared_->low[at + 3] = uint8_t(SegOf(token) >> 8);
}

void Machine::Intr(uint8_t vector, Regs& regs) {
  Poll();
  Dispatch(vector, regs);
}

// Does not poll: DeliverDue comes here from inside a poll point, and polling again would repeat
// the monitor's service and the end check before each handler.
void Machine::Dispatch(uint8_t vector, Regs& regs) { Call(GetIntVec(vector), regs); }

// FF03:0002 runs handlers_[1] in the program in slot 3; in another program it goes to
// foreignCall_. A token with an unknown id, or a foreign one while no foreignCall_ is set, returns
// with the registers unchanged.
void Machine::Call(FarPtr token, Regs& regs) {
  if (token == 0) return;
  const uint16_t seg = SegOf(token);
  const uint16_t id = OffOf(token);
  if ((seg & 0xFF00) != kMachineTokenSegment) return;  // not a handler: nothing there
  const int owner = seg & 0xFF;
  if (owner == 0) {
    const auto it = machineHandlers_.find(id);
    if (it != machineHandlers_.end()) it->second(regs);
    return;
  }
  if (owner == slot_) {
    if (id >= 1 && id <= handlers_.size() && handlers_[id - 1]) handlers_[id - 1](regs);
    return;
  }
  if (foreignCall_) foreignCall_(token, regs);
}

// ---- poll points and time

Time Machine::Now() { return monitor_->Now(*this); }

Time Machine::NextTickTime() const { return (shared_->clock.ticksDelivered + 1) * kUnitsPerTick; }

Time Machine::NextDue() {
  // Only what lies ahead counts: something already due but held back (interrupts off, a handler
  // running) must not stop the clock.
  const Time now = Now();
  Time tick = NextTickTime();
  // Skips ticks that are overdue. With 5 delivered and the time at 7.3 ticks, tick 6 has passed,
  // so the result is tick 8, the first boundary strictly ahead.
  if (tick <= now) tick = (now / kUnitsPerTick + 1) * kUnitsPerTick;
  Time due = tick;
  const Time monitorDue = monitor_->NextDue(*this);
  if (monitorDue > now) due = std::min(due, monitorDue);
  const InputQueue& q = shared_->input;
  if (q.head != q.tail) {
    const Time eventDue = q.events[q.head % InputQueue::kSize].due;
    if (eventDue > now) due = std::min(due, eventDue);
  }
  return due;
}

// The order matters: input queued by Service can be delivered in this same poll, and an endAll
// that it sets is noticed before another handler runs.
void Machine::Poll() {
  monitor_->Service(*this);
  CheckEnd();
  DeliverDue();
}

void Machine::CheckEnd() {
  // The flag is set before either throw, so poll points reached while the program winds down do
  // not throw a second time.
  if (terminating_) return;
  if (shared_->endAll) {
    terminating_ = true;
    throw ProgramTerminate{shared_->endAllCode, false, 0};
  }
  // A host signal ends this program and what it started, not its parent, which learns of it as
  // of a child that the signal ended (termination type 1 for SIGINT, 2 for the others).
  if (const int signal = TakeEndingSignal()) {
    terminating_ = true;
    throw ProgramTerminate{0, false, uint8_t(signal == SIGINT ? 1 : 2), uint8_t(signal)};
  }
}

void Machine::DeliverDue() {
  if (!interruptsEnabled_ || deliveryDepth_ > 0 || !IsForeground()) return;
  // Read once, so whatever falls due while the handlers run waits for the next poll. Overdue ticks
  // are delivered one by one, merged with input by due time. At 3.5 ticks with 1 delivered and an
  // event due at 2.5, the order is tick 2, the event, tick 3.
  const Time now = Now();
  InputQueue& q = shared_->input;
  for (;;) {
    const Time tickAt = NextTickTime();
    const bool haveEvent = q.head != __atomic_load_n(&q.tail, __ATOMIC_ACQUIRE);
    const Time eventAt = haveEvent ? q.events[q.head % InputQueue::kSize].due : kNever;
    if (std::min(tickAt, eventAt) > now) break;
    DeliveryGuard guard(deliveryDepth_);
    Regs regs;
    if (tickAt <= eventAt) {
      // Counted before the handler runs, so the handler sees its own tick included, and the loop
      // moves on even if it throws or the vector is nil.
      ++shared_->clock.ticksDelivered;
      Dispatch(kTimerVector, regs);
      continue;
    }
    // Copied before head moves, because the queueing process may reuse the place as soon as it
    // sees the new head.
    const InputEvent e = q.events[q.head % InputQueue::kSize];
    __atomic_store_n(&q.head, q.head + 1, __ATOMIC_RELEASE);
    if (e.kind == InputKind::Pointer) {
      shared_->mouse.portX = e.x;
      shared_->mouse.portY = e.y;
      shared_->mouse.portButtons = e.buttons;
      shared_->mouse.portPending = 1;
      Dispatch(kPointerVector, regs);
    } else {
      // The fields hold one key at a time. The delivery guard keeps the next event from
      // overwriting them while this handler reads them.
      shared_->bios.keyScan = e.scan;
      shared_->bios.keyChar = e.character;
      shared_->bios.keyRelease = e.kind == InputKind::KeyUp;
      shared_->bios.keyModifier = e.modifier;
      Dispatch(kKeyboardVector, regs);
    }
  }
}

void Machine::IdleAdvance() { monitor_->Idle(*this, NextDue()); }

void Machine::Delay(uint32_t ms) {
  Poll();
  const Time target = Now() + FromMs(ms);
  while (Now() < target) {
    // Passes time in steps that end at the next due event, so a tick 30 ms into a 100 ms delay is
    // delivered on time. The target stays fixed, so time spent in handlers counts towards the
    // delay. NextDue lies strictly ahead, so each step makes progress.
    monitor_->PassTime(*this, std::min(target, NextDue()));
    Poll();
  }
}

bool Machine::QueueInput(const InputEvent& event) {
  // One program queues (the window's owner, or the one running the script) while the foreground
  // one drains the queue, perhaps in another process at the same time.
  InputQueue& q = shared_->input;
  const uint32_t tail = q.tail;
  // Both counters only grow and are reduced modulo kSize for indexing, so their difference is the
  // number waiting: tail 300 and head 290 mean 10.
  if (tail - __atomic_load_n(&q.head, __ATOMIC_ACQUIRE) >= uint32_t(InputQueue::kSize)) return false;
  q.events[tail % InputQueue::kSize] = event;
  // Published only after the event is written; together with the acquiring load in DeliverDue this
  // keeps the reader from seeing a half-filled entry.
  __atomic_store_n(&q.tail, tail + 1, __ATOMIC_RELEASE);
  return true;
}

void Machine::EndAll(uint8_t code) {
  // The first request wins: a later call does not change the exit code that programs may already
  // be ending with.
  if (shared_->endAll) return;
  shared_->endAllCode = code;
  shared_->endAll = 1;
}

}  // namespace pc
