#pragma once
// The window's clock: machine time is the host's monotonic clock since the machine began
// (ClockState::hostBaseNs). Waiting rests in steps (RestStepNs) and keeps the host side served
// (the window pumps its events and presents) between them; a wait ends early when input arrives,
// so that it is delivered when it happens, and when the programs are to end (the window closed).
//
// Idle: a poll point that found nothing new costs nothing, so a drawing loop that checks the
// keyboard after every record runs at full speed. Only a program that idles again and again with
// nothing changing (kIdleRunBeforeRest idle polls in a row with the screen's generation and the
// input queue unchanged) rests at each further idle poll, until what falls due (the next timer
// tick at the latest) but no longer than IdleRestLimit, until the screen changes or input comes:
// a program waiting for a key costs next to nothing.
//
// On its own it is the monitor of a child program in window mode: the parent's window presents
// the shared screen and feeds the shared input queue.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/sound_log.h"
#include "platform/pc/machine.h"
#include "platform/pc/monitor.h"

namespace host {

constexpr uint32_t kIdleRunBeforeRest = 1000;
constexpr int64_t kRestStepMs = 10;

class RealClock : public pc::Monitor {
 public:
  RealClock(const std::optional<std::string>& soundLog, bool creator) : sound_(soundLog, creator) {}

  bool Headless() const override { return false; }
  pc::Time Now(pc::Machine& m) override;
  void PassTime(pc::Machine& m, pc::Time until) override;
  void Idle(pc::Machine& m, pc::Time due) override;
  pc::Time NextDue(pc::Machine&) override { return pc::kNever; }
  void Service(pc::Machine&) override {}
  void Tone(pc::Machine& m, bool on, uint32_t divisor) override { sound_.Tone(Now(m), on, divisor); }

  // The host's monotonic clock.
  static int64_t HostNs();

 protected:
  // Serves the host side while time passes; true when input was queued.
  virtual bool Pump(pc::Machine&) { return false; }
  // Lets ns of host time pass: one step of a wait.
  virtual void Rest(int64_t ns);
  // How long one step of a wait may last. Here, without a window, input queued by the parent
  // is seen only between steps: kRestStepMs.
  virtual int64_t RestStepNs(pc::Machine&) { return kRestStepMs * 1000000; }
  // An idle rest lasts until what falls due, but no longer than this: kRestStepMs here.
  virtual pc::Time IdleRestLimit() const { return kRestStepMs * pc::kUnitsPerMs; }

 private:
  SoundLog sound_;
  uint32_t idleRun_ = 0;
  uint32_t idleGeneration_ = 0;
  uint32_t idleQueueTail_ = 0;
};

}  // namespace host
