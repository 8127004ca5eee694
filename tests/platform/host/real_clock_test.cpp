#include "platform/host/real_clock.h"

#include <gtest/gtest.h>

namespace {

using host::RealClock;

struct RealClockTest : ::testing::Test {
  pc::Settings settings;
  RealClock clock{std::nullopt, true};
  std::unique_ptr<pc::Machine> m = pc::Machine::Create(settings, &clock);

  double ElapsedMs(int64_t since) { return double(RealClock::HostNs() - since) / 1e6; }
};

TEST_F(RealClockTest, DelayTakesItsTimeOnTheHostClock) {
  const int64_t start = RealClock::HostNs();
  const pc::Time before = m->Now();
  m->Delay(30);
  EXPECT_GE(ElapsedMs(start), 30.0);
  EXPECT_GE(m->Now() - before, pc::FromMs(30));
  EXPECT_EQ(m->Shared().clock.now, m->Now());
}

TEST_F(RealClockTest, IdlePollsRestOnlyWhenNothingChanges) {
  // A drawing loop: the screen changes between its keyboard checks, which never rest.
  int64_t start = RealClock::HostNs();
  for (int i = 0; i < 100000; ++i) {
    ++m->Shared().ega.generation;
    m->IdleAdvance();
  }
  EXPECT_LT(ElapsedMs(start), 500.0);
  // A waiting loop: after kIdleRunBeforeRest idle polls each further one rests (up to
  // kRestStepMs, never past the next tick).
  start = RealClock::HostNs();
  for (uint32_t i = 0; i < host::kIdleRunBeforeRest + 51; ++i) m->IdleAdvance();
  EXPECT_GE(ElapsedMs(start), 50.0);
  // Input arriving ends the rest.
  pc::InputEvent key{};
  key.kind = pc::InputKind::KeyDown;
  m->QueueInput(key);
  start = RealClock::HostNs();
  for (uint32_t i = 0; i < host::kIdleRunBeforeRest; ++i) m->IdleAdvance();
  EXPECT_LT(ElapsedMs(start), 200.0);
}

}  // namespace
