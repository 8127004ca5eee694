#pragma once
// The virtual PC as one program sees it: the shared block, the program's own 1 MB real-mode
// view, interrupt vectors holding handler tokens, ports, poll points and the clock.
//
// Interrupts are function calls. A vector holds a handler token (owner, handler id), never a raw
// pointer: segment FF00h | owner slot, offset the handler id. Owner 0 is the machine itself: the
// devices' handlers, which every program registers alike and serves on the shared state. A nil
// vector (0000:0000) does nothing and returns the registers unchanged.
//
// Poll points deliver what is due (timer ticks, input events) on entry: Intr, port I/O, Delay,
// reads of the time and of the BIOS data area through its accessors, and every entry of the
// graphics library, picture kit and text toolkit (which call Poll). Nothing is delivered while a
// handler delivered by the machine runs, or while the program has disabled interrupts.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/pc/far_ptr.h"
#include "platform/pc/monitor.h"
#include "platform/pc/regs.h"
#include "platform/pc/settings.h"
#include "platform/pc/shared_block.h"
#include "platform/pc/time.h"

namespace pc {

using Handler = std::function<void(Regs&)>;

// A device that answers memory accesses in a part of the upper memory area (video, EMS frame).
class MemoryDevice {
 public:
  virtual ~MemoryDevice() = default;
  virtual uint8_t Read(uint32_t linear) = 0;
  virtual void Write(uint32_t linear, uint8_t value) = 0;
  // The device's bytes from `linear` to the end of its 16 KB slot as plain memory, when reading
  // and writing them does nothing more; null when each byte must go through Read and Write.
  virtual uint8_t* Plain(uint32_t /*linear*/) { return nullptr; }
};

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual uint8_t In(uint16_t port) = 0;
  virtual void Out(uint16_t port, uint8_t value) = 0;
};

// Fixed vector numbers the machine itself raises.
constexpr uint8_t kTimerVector = 0x08;     // IRQ 0
constexpr uint8_t kKeyboardVector = 0x09;  // IRQ 1
constexpr uint8_t kPointerVector = 0x74;   // IRQ 12: the pointer port has an event

constexpr uint16_t kMachineTokenSegment = 0xFF00;

class Machine {
 public:
  // The first program of a run creates the machine; a child started by one of ours attaches to
  // its parent's through the descriptor named in TAVOLIN_MACHINE. The machine becomes the
  // current one of this process.
  static std::unique_ptr<Machine> Create(const Settings& settings, Monitor* monitor);
  static std::unique_ptr<Machine> Attach(int descriptor, const Settings& settings, Monitor* monitor);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // True for the program that created the machine (it initialises the devices' state).
  bool Creator() const { return creator_; }
  // This program's place in the machine's program stack (SharedBlock::programs); the creator's
  // is 1. An attached program's parent is the program that started it.
  int Slot() const { return slot_; }
  int Descriptor() const { return fd_; }
  // What the window's title names this program by while it runs (UTF-8; cut to what the
  // program's entry holds, at a whole character).
  void SetCaption(std::string_view utf8);
  SharedBlock& Shared() { return *shared_; }
  const Settings& GetSettings() const { return settings_; }
  Monitor& GetMonitor() { return *monitor_; }
  uint8_t* EmsPages();
  uint32_t EmsPageCount() const;

  // ---- memory: the program's 1 MB view. Raw accessors are not poll points.
  uint8_t Peek(uint32_t linear);
  void Poke(uint32_t linear, uint8_t value);
  uint16_t PeekW(uint32_t linear);
  void PokeW(uint32_t linear, uint16_t value);
  uint32_t PeekD(uint32_t linear);
  void PokeD(uint32_t linear, uint32_t value);
  void ReadBlock(uint32_t linear, void* dst, size_t n);
  void WriteBlock(uint32_t linear, const void* src, size_t n);
  // Direct access to n bytes of the program's arena (0600h..9FFFFh), or of low memory; null when
  // the range lies anywhere else.
  uint8_t* Direct(uint32_t linear, size_t n);
  // A device answers linear addresses [base, base + size); both multiples of 16 KB, at A0000h or
  // above.
  void MapMemory(uint32_t base, uint32_t size, MemoryDevice* device);

  // ---- ports (poll points)
  void MapPorts(uint16_t first, uint16_t last, PortDevice* device);
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);
  uint16_t InW(uint16_t port);
  void OutW(uint16_t port, uint16_t value);

  // ---- interrupts
  FarPtr RegisterHandler(Handler handler);  // a handler of this program
  FarPtr RegisterMachineHandler(uint16_t id, Handler handler);
  FarPtr GetIntVec(uint8_t vector);
  void SetIntVec(uint8_t vector, FarPtr token);
  // A poll point, then the handler the vector holds.
  void Intr(uint8_t vector, Regs& regs);
  // The handler a token names (chaining to a saved vector, a driver calling its event handler).
  void Call(FarPtr token, Regs& regs);
  bool IsMachineToken(FarPtr token) const { return SegOf(token) == kMachineTokenSegment; }
  // Who serves a token owned by another program on the machine (set by the EXEC layer).
  void SetForeignCall(std::function<void(FarPtr, Regs&)> call) { foreignCall_ = std::move(call); }

  // The machine's interrupt flag (CLI / STI).
  void DisableInterrupts() { interruptsEnabled_ = false; }
  void EnableInterrupts() { interruptsEnabled_ = true; }
  bool InterruptsEnabled() const { return interruptsEnabled_; }

  // ---- poll points and time
  void Poll();
  // A poll point that found nothing new lets a little time pass (see Monitor::Idle).
  void IdleAdvance();
  // Waits exactly ms milliseconds of machine time, delivering what falls due meanwhile.
  void Delay(uint32_t ms);
  Time Now();
  // Earliest time something is due: the next tick, queued input, the monitor's next event.
  Time NextDue();
  uint64_t TicksDelivered() const { return shared_->clock.ticksDelivered; }

  // ---- input from the monitor
  // Queues an event; it is delivered at the first poll point at or after its due time.
  // Returns false when the queue is full (the event is lost, as keys beyond a full buffer are).
  bool QueueInput(const InputEvent& event);

  // ---- ending
  // Every program on the machine is to end with this exit code (the window closed, the script
  // ran out); each notices it at its next poll point. A poll point also ends the program when a
  // host signal asked for it (ending_signals.h).
  void EndAll(uint8_t code);
  // The program is ending: poll points no longer throw.
  void SetTerminating() { terminating_ = true; }
  bool Terminating() const { return terminating_; }
  // An attached program tells its parent how it ended (termination type: 0 normal, 1 Ctrl-C).
  void ReportEnd(uint8_t type);

 private:
  Machine(SharedBlock* shared, size_t mappedSize, int fd, bool creator, const Settings& settings,
          Monitor* monitor);
  void InitialiseShared();
  // A device's plain memory at linear and the bytes of it up to n that lie in its slot (span);
  // null when there is none.
  uint8_t* PlainSpan(uint32_t linear, size_t n, size_t& span);
  void DeliverDue();
  void Dispatch(uint8_t vector, Regs& regs);
  void CheckEnd();
  Time NextTickTime() const;
  bool IsForeground() const { return shared_->foreground == slot_; }

  SharedBlock* shared_;
  size_t mappedSize_;
  int fd_;
  bool creator_;
  int slot_ = 0;
  Settings settings_;
  Monitor* monitor_;
  std::vector<uint8_t> arena_;  // linear 0..9FFFFh; the part below 0600h is not used
  std::array<MemoryDevice*, 64> memoryDevices_{};  // 16 KB slots of the 1 MB space
  std::unordered_map<uint16_t, PortDevice*> ports_;
  std::vector<Handler> handlers_;  // this program's, id = index + 1
  std::unordered_map<uint16_t, Handler> machineHandlers_;
  std::function<void(FarPtr, Regs&)> foreignCall_;
  bool interruptsEnabled_ = true;
  int deliveryDepth_ = 0;
  bool terminating_ = false;
};

// The machine of this process.
Machine& M();
bool HasMachine();

}  // namespace pc
