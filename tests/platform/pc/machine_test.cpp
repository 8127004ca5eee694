#include "platform/pc/machine.h"

#include <gtest/gtest.h>

#include "platform/pc/terminate.h"
#include "platform/pc/virtual_clock.h"

namespace {

using pc::FromMs;
using pc::kUnitsPerTick;

struct MachineTest : ::testing::Test {
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m = pc::Machine::Create(pc::Settings{}, &clock);
  int ticks = 0;

  void CountTicks() {
    m->SetIntVec(pc::kTimerVector, m->RegisterHandler([this](pc::Regs&) { ++ticks; }));
  }
};

TEST_F(MachineTest, MemoryMap) {
  m->Poke(0x400, 0x12);
  EXPECT_EQ(m->Shared().low[0x400], 0x12);
  m->PokeW(0x7000, 0xBEEF);
  EXPECT_EQ(m->PeekW(0x7000), 0xBEEF);
  m->Poke(0xB8000, 'A');
  EXPECT_EQ(m->Shared().text[0], 'A');
  EXPECT_EQ(m->Peek(0xC0000), 0xFF);  // nothing there
  EXPECT_NE(m->Direct(0x600, 16), nullptr);
  EXPECT_EQ(m->Direct(0x9FFF0, 32), nullptr);  // runs past the arena
  EXPECT_EQ(m->Direct(0x5F0, 32), nullptr);    // straddles low memory and the arena
}

TEST_F(MachineTest, VectorsHoldTokensAndNilDoesNothing) {
  pc::Regs r;
  r.ax = 0x1234;
  m->Intr(0x60, r);  // nil
  EXPECT_EQ(r.ax, 0x1234);
  const pc::FarPtr token = m->RegisterHandler([](pc::Regs& regs) { regs.ax = 0x5678; });
  m->SetIntVec(0x60, token);
  EXPECT_EQ(m->GetIntVec(0x60), token);
  EXPECT_EQ(m->PeekD(0x60 * 4), token);  // the table itself, as programs read it
  m->Intr(0x60, r);
  EXPECT_EQ(r.ax, 0x5678);
}

TEST_F(MachineTest, HookChainsToThePreviousHandler) {
  std::string order;
  const pc::FarPtr first = m->RegisterHandler([&](pc::Regs&) { order += "first "; });
  m->SetIntVec(0x61, first);
  const pc::FarPtr saved = m->GetIntVec(0x61);
  m->SetIntVec(0x61, m->RegisterHandler([&](pc::Regs& r) {
    order += "hook ";
    m->Call(saved, r);
  }));
  pc::Regs r;
  m->Intr(0x61, r);
  EXPECT_EQ(order, "hook first ");
}

TEST_F(MachineTest, OneDeliveryPerTickNeverMerged) {
  CountTicks();
  m->Delay(1000);  // 18.2 ticks a second
  EXPECT_EQ(ticks, 18);
  // A long stretch without poll points still delivers every tick, one by one.
  m->Shared().clock.now += 10 * kUnitsPerTick;
  m->Poll();
  EXPECT_EQ(ticks, 28);
}

TEST_F(MachineTest, DelayTakesExactlyItsTime) {
  const pc::Time start = m->Now();
  m->Delay(300);
  EXPECT_EQ(m->Now() - start, FromMs(300));
}

TEST_F(MachineTest, EmptyPollsLetTimePassSoBusyLoopsReachTheirEvents) {
  CountTicks();
  // A loop that waits for the first tick by polling, as a program's busy loop does.
  int polls = 0;
  while (ticks == 0) {
    m->IdleAdvance();
    m->Poll();
    ++polls;
  }
  EXPECT_EQ(m->Now(), kUnitsPerTick);  // the last idle step stopped exactly at the tick
  EXPECT_EQ(polls, 55);                // 54.9 ms: 54 whole milliseconds and a part
}

TEST_F(MachineTest, NoDeliveryWhileInterruptsAreOffOrAHandlerRuns) {
  int nested = 0;
  m->SetIntVec(pc::kTimerVector, m->RegisterHandler([&](pc::Regs&) {
    ++ticks;
    // Time passes inside the handler; its poll points deliver nothing.
    m->Shared().clock.now += kUnitsPerTick;
    pc::Regs r;
    m->Intr(0x62, r);
    nested = ticks;
  }));
  m->DisableInterrupts();
  m->Delay(200);
  EXPECT_EQ(ticks, 0);
  m->EnableInterrupts();
  m->Poll();
  EXPECT_EQ(ticks, 3);  // the three held ticks come now, one by one
  EXPECT_EQ(nested, ticks);  // none was delivered inside another
  m->Poll();
  EXPECT_EQ(ticks, 6);  // the ticks that fell due while the handlers ran
}

TEST_F(MachineTest, EndAllUnwindsAtTheNextPollPointOnce) {
  m->EndAll(124);
  try {
    m->Poll();
    FAIL() << "the poll point should end the program";
  } catch (const pc::ProgramTerminate& t) {
    EXPECT_EQ(t.code, 124);
  }
  EXPECT_NO_THROW(m->Poll());  // the exit chain runs on
}

TEST_F(MachineTest, InputQueueDeliversThroughTheDeviceVectors) {
  std::vector<int> seen;
  m->SetIntVec(pc::kKeyboardVector, m->RegisterHandler([&](pc::Regs&) { seen.push_back(m->Shared().bios.keyScan); }));
  m->SetIntVec(pc::kPointerVector, m->RegisterHandler([&](pc::Regs&) { seen.push_back(1000 + m->Shared().mouse.portX); }));
  pc::InputEvent key{};
  key.kind = pc::InputKind::KeyDown;
  key.scan = 0x1C;
  pc::InputEvent point{};
  point.kind = pc::InputKind::Pointer;
  point.x = 7;
  ASSERT_TRUE(m->QueueInput(key));
  ASSERT_TRUE(m->QueueInput(point));
  m->Poll();
  EXPECT_EQ(seen, (std::vector<int>{0x1C, 1007}));
}

}  // namespace
