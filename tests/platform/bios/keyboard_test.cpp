/*
 * Tests the keyboard services of INT 16h and the key events behind them. Keys enter the buffer
 * either by service 05h, which stores CX, or as queued input events that the machine handles when
 * it is polled or waits. They are read back through the services, with the scan code in the high
 * byte and the character in the low one. Some tests also set or read the data area directly, and
 * others measure the virtual time a call takes.
 */
#include <vector>

#include "tests/platform/bios/bios_fixture.h"

namespace {

using KeyboardTest = BiosTest;

pc::InputEvent Key(pc::InputKind kind, uint8_t scan, uint8_t character, uint8_t modifier = 0) {
  pc::InputEvent e{};
  e.kind = kind;
  e.scan = scan;
  e.character = character;
  e.modifier = modifier;
  return e;
}
pc::InputEvent Down(uint8_t scan, uint8_t character = 0, uint8_t modifier = 0) {
  return Key(pc::InputKind::KeyDown, scan, character, modifier);
}
pc::InputEvent Up(uint8_t scan, uint8_t character = 0, uint8_t modifier = 0) {
  return Key(pc::InputKind::KeyUp, scan, character, modifier);
}

TEST_F(KeyboardTest, BufferHoldsFifteenKeysInOrderAndDropsWhenFull) {
  // The ring has sixteen words, one of which stays free so that a full buffer differs from an
  // empty one. Service 05h answers AL = 0 for a stored key and 1 for a full buffer.
  for (uint16_t i = 0; i < 15; ++i) EXPECT_EQ(Keyboard(0x0500, 0x1E61 + i).al, 0) << i;
  EXPECT_EQ(Keyboard(0x0500, 0x2064).al, 1);  // full: dropped
  for (uint16_t i = 0; i < 15; ++i) EXPECT_EQ(Keyboard(0x0000).ax, 0x1E61 + i);
  EXPECT_TRUE(Keyboard(0x0100).Zero());
  // Room again after reading: the ring goes on over its end.
  EXPECT_EQ(Keyboard(0x0500, 0x2064).al, 0);
  EXPECT_EQ(Keyboard(0x1000).ax, 0x2064);
}

TEST_F(KeyboardTest, KeysComeOutInOrderAcrossManyRoundsOfTheRing) {
  // 84 keys pass through 16 slots, so the ring wraps five times, and as rounds are of 7 keys the
  // wrap falls at different places in them.
  uint16_t stored = 0, read = 0;
  for (int round = 0; round < 12; ++round) {
    for (int i = 0; i < 7; ++i) ASSERT_EQ(Keyboard(0x0500, ++stored).al, 0);
    for (int i = 0; i < 7; ++i) ASSERT_EQ(Keyboard(0x0000).ax, ++read);
    EXPECT_GE(Word(bios::kKeyHead), bios::kKeyBufferFirst);
    EXPECT_LT(Word(bios::kKeyHead), bios::kKeyBufferEnd);
  }
}

TEST_F(KeyboardTest, PeekLeavesTheKeyAndAnEmptyPeekLetsTimePass) {
  const pc::Time before = m->Now();
  EXPECT_TRUE(Keyboard(0x0100).Zero());
  // The virtual clock moves during an empty peek, so a program that loops until a key comes does
  // not stand still in time.
  EXPECT_EQ(m->Now() - before, pc::FromMs(1));
  Keyboard(0x0500, 0x011B);
  for (int i = 0; i < 2; ++i) {
    const pc::Regs r = Keyboard(0x1100);
    EXPECT_FALSE(r.Zero());
    EXPECT_EQ(r.ax, 0x011B);
  }
  EXPECT_EQ(Keyboard(0x0000).ax, 0x011B);
  EXPECT_TRUE(Keyboard(0x0100).Zero());
}

TEST_F(KeyboardTest, PointersOutsideTheBufferEmptyIt) {
  // Neither pointer is a slot of the ring. The buffer then counts as empty, and the next key goes
  // to its first slot, 0040:001E.
  m->PokeW(bios::kKeyHead, 0x0100);
  m->PokeW(bios::kKeyTail, 0x003F);
  EXPECT_TRUE(Keyboard(0x0100).Zero());
  EXPECT_EQ(Keyboard(0x0500, 0x1234).al, 0);
  EXPECT_EQ(Word(0x41E), 0x1234);
  EXPECT_EQ(Keyboard(0x0000).ax, 0x1234);
}

TEST_F(KeyboardTest, ReadWaitsUntilAKeyIsTypedEvenWithInterruptsOff) {
  pc::InputEvent enter = Down(0x1C, 0x0D);
  // The key arrives only after 50 ms, so the read must wait for it and let it in although
  // interrupts are off, then leave them off for the caller. The upper bound allows two
  // milliseconds beyond the key's arrival.
  enter.due = pc::FromMs(50);
  ASSERT_TRUE(m->QueueInput(enter));
  m->DisableInterrupts();
  EXPECT_EQ(Keyboard(0x0000).ax, 0x1C0D);
  EXPECT_FALSE(m->InterruptsEnabled());
  EXPECT_GE(m->Now(), pc::FromMs(50));
  EXPECT_LT(m->Now(), pc::FromMs(52));
}

TEST_F(KeyboardTest, KeyEventsFillTheBufferAndDriveTheShiftFlags) {
  // The modifier is the key's own bit in the flags: with Num Lock's 0x20 set, left Shift's 0x02
  // makes 0x22. Shift and Ctrl follow press and release, while the lock keys flip their bit at the
  // first press only.
  const struct {
    pc::InputEvent event;
    uint8_t flags;  // 0040:0017 afterwards (Num Lock is on from the start)
  } steps[] = {
      {Down(0x2A, 0, 0x02), 0x22},  // left Shift held
      {Down(0x1E, 'A'), 0x22},      // a key: into the buffer
      {Up(0x1E, 'A'), 0x22},        // its release: nothing
      {Up(0x2A, 0, 0x02), 0x20},
      {Down(0x3A, 0, 0x40), 0x60},  // Caps Lock toggles on at the press
      {Down(0x3A, 0, 0x40), 0x60},  // and not again while it repeats
      {Up(0x3A, 0, 0x40), 0x60},
      {Down(0x3A, 0, 0x40), 0x20},
      {Up(0x3A, 0, 0x40), 0x20},
      {Down(0x1D, 0, 0x04), 0x24},  // Ctrl
      {Down(0x2E, 0x03), 0x24},     // Ctrl+C as the monitor gives it
      {Up(0x1D, 0, 0x04), 0x20},
      {Down(0x45, 0, 0x20), 0x00},  // Num Lock off
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(m->QueueInput(step.event));
    // Polling after each event shows the flags of that step rather than of the whole sequence.
    m->Poll();
    EXPECT_EQ(m->Peek(bios::kShiftFlags), step.flags) << "scan " << int(step.event.scan);
  }
  // Only the two character keys reached the buffer; presses of modifiers and all releases left
  // nothing in it.
  EXPECT_EQ(Keyboard(0x0000).ax, 0x1E41);
  EXPECT_EQ(Keyboard(0x0000).ax, 0x2E03);
  EXPECT_TRUE(Keyboard(0x0100).Zero());
  EXPECT_EQ(Keyboard(0x0200).al, 0x00);
}

TEST_F(KeyboardTest, TypedKeysBeyondAFullBufferAreDropped) {
  for (uint8_t i = 0; i < 20; ++i) ASSERT_TRUE(m->QueueInput(Down(0x10 + i, 'a' + i)));
  m->Poll();
  // The oldest fifteen stay, from 0x1061 on, and the last five are lost.
  for (uint8_t i = 0; i < 15; ++i) EXPECT_EQ(Keyboard(0x0000).ax, (0x10 + i) << 8 | ('a' + i));
  EXPECT_TRUE(Keyboard(0x0100).Zero());
}

TEST_F(KeyboardTest, CtrlBreakRaisesInt1BAndLeavesOnlyAZeroKey) {
  int breaks = 0;
  m->SetIntVec(0x1B, m->RegisterHandler([&](pc::Regs&) { ++breaks; }));
  // Two keys wait in the buffer to show that the break throws them away: afterwards the single
  // zero key is all there is to read.
  Keyboard(0x0500, 0x1E61);
  Keyboard(0x0500, 0x3062);
  // Scroll Lock without Ctrl is only a toggle.
  ASSERT_TRUE(m->QueueInput(Down(0x46, 0, 0x10)));
  ASSERT_TRUE(m->QueueInput(Up(0x46, 0, 0x10)));
  m->Poll();
  EXPECT_EQ(breaks, 0);
  // Num Lock 0x20 and Scroll Lock 0x10.
  EXPECT_EQ(m->Peek(bios::kShiftFlags), 0x30);
  ASSERT_TRUE(m->QueueInput(Down(0x1D, 0, 0x04)));
  ASSERT_TRUE(m->QueueInput(Down(0x46)));
  m->Poll();
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(m->Peek(bios::kBreakFlag) & 0x80, 0x80);
  EXPECT_EQ(Keyboard(0x0000).ax, 0x0000);
  EXPECT_TRUE(Keyboard(0x0100).Zero());
}

TEST_F(KeyboardTest, ShiftStateReadsLetTimePass) {
  m->Poke(bios::kShiftFlags, 0x23);
  const pc::Time before = m->Now();
  // The service and the direct function each let one millisecond pass, which makes the two
  // measured below.
  EXPECT_EQ(Keyboard(0x0200).al, 0x23);
  EXPECT_EQ(bios::ShiftFlags(*m), 0x23);
  EXPECT_EQ(m->Now() - before, pc::FromMs(2));
}

}  // namespace
