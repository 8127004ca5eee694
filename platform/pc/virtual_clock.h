#pragma once
// The headless clock: machine time moves only by waits. Delay(ms) takes exactly its time; a poll
// point that finds nothing new moves the clock on by 1 ms, or only to the next due event when
// that comes sooner. Nothing sleeps, and every run of the same input is identical.
//
// As a monitor on its own it has no input and no screen: unit tests run machines on it. The
// headless host monitor builds on it.

#include <algorithm>

#include "platform/pc/machine.h"
#include "platform/pc/monitor.h"

namespace pc {

class VirtualClock : public Monitor {
 public:
  bool Headless() const override { return true; }
  Time Now(Machine& m) override { return m.Shared().clock.now; }
  void PassTime(Machine& m, Time until) override {
    Time& now = m.Shared().clock.now;
    now = std::max(now, until);
  }
  void Idle(Machine& m, Time due) override {
    Time& now = m.Shared().clock.now;
    now = std::max(now, std::min(now + kUnitsPerMs, due));
  }
  Time NextDue(Machine&) override { return kNever; }
  void Service(Machine&) override {}
  void Tone(Machine&, bool, uint32_t) override {}
};

}  // namespace pc
