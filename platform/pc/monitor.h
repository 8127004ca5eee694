#pragma once
// What the machine needs of its host: a clock, input, presentation and sound. The host layer
// implements it twice, as a window and headless with an input script.

#include <cstdint>

#include "platform/pc/time.h"

namespace pc {

class Machine;

class Monitor {
 public:
  virtual ~Monitor() = default;

  virtual bool Headless() const = 0;
  // Machine time now.
  virtual Time Now(Machine& m) = 0;
  // Lets machine time pass until `until`. Headless: the virtual clock jumps there. Window: the
  // host sleeps, keeping the window presented and fed with input.
  virtual void PassTime(Machine& m, Time until) = 0;
  // A poll point found nothing new. Headless: the clock moves on by 1 ms, or only to `due` when
  // that comes sooner.
  virtual void Idle(Machine& m, Time due) = 0;
  // The earliest time the monitor has something for the machine (input, a screenshot).
  virtual Time NextDue(Machine& m) = 0;
  // Runs at every poll point: queues the input that has fallen due, takes screenshots, presents
  // the screen, and notices the window closing or the script running out (SharedBlock::endAll).
  virtual void Service(Machine& m) = 0;
  // The speaker began (on) or ended a tone of 1193182 / divisor Hz.
  virtual void Tone(Machine& m, bool on, uint32_t divisor) = 0;
};

}  // namespace pc
