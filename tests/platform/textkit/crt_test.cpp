// The text toolkit's screen, keyboard and speaker on the machine's BIOS, EGA and speaker.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/ega/ega.h"
#include "platform/pc/virtual_clock.h"
#include "platform/speaker/speaker.h"
#include "platform/textkit/crt.h"

namespace {

using namespace textkit;

struct Crt : ::testing::Test {
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m = pc::Machine::Create(pc::Settings{}, &clock);
  std::vector<uint8_t> videoCalls;  // AH of each INT 10h call

  Crt() {
    ega::Install(*m);
    bios::Install(*m);
    speaker::Install(*m);
    TextMode(3);
    SetTextAttr(0x07);
    // Counts the INT 10h calls and passes them on to the BIOS.
    const pc::FarPtr bios = m->GetIntVec(0x10);
    m->SetIntVec(0x10, m->RegisterHandler([this, bios](pc::Regs& r) {
      videoCalls.push_back(r.ah);
      m->Call(bios, r);
    }));
  }

  uint8_t Char(int column, int row) { return m->Shared().text[(row * 80 + column) * 2]; }
  uint8_t Attr(int column, int row) { return m->Shared().text[(row * 80 + column) * 2 + 1]; }
  uint16_t CrtcCursor() { return uint16_t(m->Shared().ega.crtc[0x0E] << 8 | m->Shared().ega.crtc[0x0F]); }
};

TEST_F(Crt, DirectOutputWritesVideoMemoryAndTheCursorRegisters) {
  ASSERT_TRUE(DirectVideo());
  EXPECT_EQ(m->Peek(0x449), 3);
  GotoXY(10, 5);
  EXPECT_EQ(m->Peek(0x450), 9);
  EXPECT_EQ(m->Peek(0x451), 4);
  EXPECT_EQ(CrtcCursor(), 4 * 80 + 9);
  EXPECT_EQ(WhereX(), 10);
  EXPECT_EQ(WhereY(), 5);

  TextColor(14);
  TextBackground(1);
  WriteText("AB\r\nC\bD");
  EXPECT_EQ(Char(9, 4), 'A');
  EXPECT_EQ(Attr(9, 4), 0x1E);
  EXPECT_EQ(Char(10, 4), 'B');
  EXPECT_EQ(Char(0, 5), 'D');  // C, then back over it
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 6);

  // The last cell: the line wraps and the screen scrolls up.
  GotoXY(80, 25);
  WriteText("XY");
  EXPECT_EQ(Char(79, 23), 'X');
  EXPECT_EQ(Char(0, 24), 'Y');
  EXPECT_EQ(Char(9, 3), 'A');
  EXPECT_EQ(Attr(5, 24), 0x1E);  // the new line in the attribute
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 25);

  GotoXY(81, 1);  // off the screen: ignored
  EXPECT_EQ(WhereX(), 2);
  EXPECT_TRUE(videoCalls.empty());
}

// The switch to BIOS output lasts for the program, so it runs in a child process of the test.
TEST_F(Crt, BiosOutputSendsCursorAndCharactersThroughInt10h) {
  EXPECT_EXIT(
      {
        UseBiosOutput();
        EXPECT_FALSE(DirectVideo());
        GotoXY(1, 1);  // what a text-window hook sees as a set-cursor call for cell (0, 0)
        EXPECT_EQ(videoCalls, std::vector<uint8_t>{0x02});
        EXPECT_EQ(m->Peek(0x450), 0);
        videoCalls.clear();
        SetTextAttr(0x4F);
        WriteText("Hi");
        EXPECT_EQ(Char(0, 0), 'H');
        EXPECT_EQ(Attr(1, 0), 0x4F);
        EXPECT_EQ(videoCalls, (std::vector<uint8_t>{0x03, 0x09, 0x02, 0x09, 0x02}));
        EXPECT_EQ(WhereX(), 3);
        TextMode(3);
        EXPECT_FALSE(DirectVideo());  // it stays switched
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Crt, KeysAreReadWithExtendedKeysInTwoParts) {
  EXPECT_TRUE(StuffKey(0x1E61));  // 'a'
  EXPECT_TRUE(StuffKey(0x3B00));  // F1
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed());  // the scan code still to come
  EXPECT_EQ(ReadKey(), 0x3B);
  const pc::Time before = m->Now();
  EXPECT_FALSE(KeyPressed());
  EXPECT_GT(m->Now(), before);  // an empty test lets time pass
}

TEST_F(Crt, StuffedKeysBeyondAFullBufferAreDropped) {
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(StuffKey(uint16_t(0x1E00 | ('a' + i))));
  EXPECT_FALSE(StuffKey(0x1C0D));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(ReadKey(), 'a' + i);
  EXPECT_FALSE(KeyPressed());
}

TEST_F(Crt, ReadKeyWaitsForAKeyToArrive) {
  const pc::Time due = m->Now() + pc::FromMs(250);
  m->QueueInput(pc::InputEvent{due, pc::InputKind::KeyDown, 0x1C, 0x0D, 0, 0, 0, 0});
  EXPECT_EQ(ReadKey(), 0x0D);
  EXPECT_GE(m->Now(), due);
}

TEST_F(Crt, DelayAndTheSpeaker) {
  const pc::Time before = m->Now();
  Delay(300);
  EXPECT_EQ(m->Now() - before, pc::FromMs(300));
  const pc::SpeakerState& s = m->Shared().speaker;
  Sound(1000);
  EXPECT_TRUE(s.sounding);
  EXPECT_EQ(s.divisor, 1193);
  NoSound();
  EXPECT_FALSE(s.sounding);
  Sound(10);  // below what the counter reaches: its lowest tone
  EXPECT_EQ(s.divisor, 0xFFFF);
  Sound(0);
  EXPECT_FALSE(s.sounding);
}

TEST_F(Crt, TextColourAndBackgroundMakeTheAttribute) {
  SetTextAttr(0x00);
  TextColor(14);
  TextBackground(1);
  EXPECT_EQ(TextAttr(), 0x1E);
  TextColor(16 + 4);  // blinking red
  EXPECT_EQ(TextAttr(), 0x94);
  TextBackground(9);  // backgrounds have 3 bits
  EXPECT_EQ(TextAttr(), 0x94);
}

TEST_F(Crt, EveryEntryIsAPollPoint) {
  int ticks = 0;
  const pc::FarPtr timer = m->GetIntVec(pc::kTimerVector);
  m->SetIntVec(pc::kTimerVector, m->RegisterHandler([&](pc::Regs& r) {
    ++ticks;
    m->Call(timer, r);
  }));
  const std::function<void()> entries[] = {
      [] { GotoXY(1, 1); },     [] { WhereX(); },           [] { WhereY(); },     [] { TextAttr(); },
      [] { TextColor(1); },     [] { TextBackground(1); },  [] { KeyPressed(); }, [] { StuffKey(0x1E61); },
      [] { ReadKey(); },        [] { WriteText("x"); },     [] { NoSound(); },    [] { DirectVideo(); },
      [] { SetTextAttr(7); },   [] { TextMode(3); },
  };
  for (const auto& entry : entries) {
    const int before = ticks;
    m->Shared().clock.now = (m->TicksDelivered() + 1) * pc::kUnitsPerTick;
    entry();
    EXPECT_GE(ticks, before + 1);
  }
}

}  // namespace
