/*
 * Tests the BIOS tick count and its midnight flag, moving the virtual clock by a delay, by hand
 * before a poll, or by reading the count.
 */
#include "tests/platform/bios/bios_fixture.h"

namespace {

using TimerTest = BiosTest;

TEST_F(TimerTest, TickCountStartsAtTheStartTimeAndCountsEveryTick) {
  const uint32_t start = Ticks();
  EXPECT_EQ(start, uint32_t(9 * 3600 * pc::kUnitsPerSecond / pc::kUnitsPerTick));  // 09:00:00
  int userTicks = 0;
  m->SetIntVec(0x1C, m->RegisterHandler([&](pc::Regs&) { ++userTicks; }));
  m->Delay(1000);
  // 1000 ms hold 18.2 ticks, so 18 whole ones are counted, each calling INT 1Ch once.
  EXPECT_EQ(Ticks(), start + 18);
  EXPECT_EQ(userTicks, 18);
}

TEST_F(TimerTest, MidnightWrapsTheCountToZeroAndSetsTheFlag) {
  m->PokeD(bios::kTickCount, pc::kTicksPerDay - 2);
  s.clock.now += pc::kUnitsPerTick;
  m->Poll();
  EXPECT_EQ(Ticks(), pc::kTicksPerDay - 1);
  EXPECT_EQ(m->Peek(bios::kMidnight), 0);
  // The first of these ticks wraps the count to 0 and the second makes it 1.
  s.clock.now += 2 * pc::kUnitsPerTick;
  m->Poll();
  EXPECT_EQ(Ticks(), 1u);
  EXPECT_EQ(m->Peek(bios::kMidnight), 1);
}

TEST_F(TimerTest, ABusyLoopOnTheTickCountReachesTheNextTick) {
  const uint32_t first = bios::TickCount(*m);
  int reads = 0;
  while (bios::TickCount(*m) == first) ASSERT_LT(++reads, 100);
  EXPECT_EQ(reads, 54);  // a tick is 54.9 ms; each read lets a millisecond pass
}

}  // namespace
