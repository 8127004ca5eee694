/*
 * Derives machine time from the host's monotonic clock, with base and latest time in the shared
 * block. PassTime sleeps in steps, rereading Now and pumping between them; Idle counts unchanged
 * polls before it hands PassTime a bounded wait.
 */
#include "platform/host/real_clock.h"

#include <time.h>

#include <algorithm>

namespace host {
namespace {

constexpr int64_t kNsPerMs = 1000000;

}  // namespace

void RealClock::Rest(int64_t ns) {
  const timespec t{time_t(ns / 1000000000), long(ns % 1000000000)};
  nanosleep(&t, nullptr);
}

int64_t RealClock::HostNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

pc::Time RealClock::Now(pc::Machine& m) {
  pc::ClockState& clock = m.Shared().clock;
  const int64_t ns = HostNs();
  // Zero means no base yet: the first reading sets it, so machine time starts at 0.
  if (clock.hostBaseNs == 0) clock.hostBaseNs = ns;
  const uint64_t elapsed = uint64_t(std::max<int64_t>(0, ns - clock.hostBaseNs));
  // Whole milliseconds and the remainder are scaled apart, which keeps the products small without
  // losing the fraction.
  const pc::Time t = elapsed / kNsPerMs * pc::kUnitsPerMs + elapsed % kNsPerMs * pc::kUnitsPerMs / kNsPerMs;
  // The stored time never moves backwards.
  clock.now = std::max(clock.now, t);
  return clock.now;
}

void RealClock::PassTime(pc::Machine& m, pc::Time until) {
  for (;;) {
    const pc::Time now = Now(m);
    if (now >= until || Pump(m) || m.Shared().endAll) return;
    const int64_t gapNs = int64_t((until - now) * kNsPerMs / pc::kUnitsPerMs);
    // A gap that rounds down to 0 ns still rests for 1.
    Rest(std::max<int64_t>(1, std::min(gapNs, RestStepNs(m))));
  }
}

void RealClock::Idle(pc::Machine& m, pc::Time due) {
  const uint32_t generation = m.Shared().ega.generation;
  const uint32_t tail = m.Shared().input.tail;
  // Any change restarts the count, and this poll returns without resting.
  if (generation != idleGeneration_ || tail != idleQueueTail_) {
    idleGeneration_ = generation;
    idleQueueTail_ = tail;
    idleRun_ = 0;
    return;
  }
  if (idleRun_ < kIdleRunBeforeRest) {
    ++idleRun_;
    return;
  }
  const pc::Time now = Now(m), limit = IdleRestLimit();
  // A due time beyond the limit is cut to it; one already past returns without a rest.
  PassTime(m, due > now && due - now > limit ? now + limit : due);
}

}  // namespace host
