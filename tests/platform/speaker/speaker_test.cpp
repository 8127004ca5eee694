#include "platform/speaker/speaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/virtual_clock.h"

namespace {

struct ToneCall {
  bool on;
  uint32_t divisor;
  bool operator==(const ToneCall&) const = default;
};

void PrintTo(const ToneCall& t, std::ostream* os) { *os << (t.on ? "on " : "off ") << t.divisor; }

struct RecordingClock : pc::VirtualClock {
  std::vector<ToneCall> tones;
  void Tone(pc::Machine&, bool on, uint32_t divisor) override { tones.push_back({on, divisor}); }
};

struct SpeakerTest : ::testing::Test {
  RecordingClock clock;
  std::unique_ptr<pc::Machine> m = pc::Machine::Create(pc::Settings{}, &clock);

  void SetUp() override { speaker::Install(*m); }

  // As the melody player programs a tone: square wave on channel 2, low then high byte.
  void Program(uint16_t divisor) {
    m->Out(speaker::kCommandPort, 0xB6);
    m->Out(speaker::kCounterPort, uint8_t(divisor));
    m->Out(speaker::kCounterPort, uint8_t(divisor >> 8));
  }
  void Gates(uint8_t bits) { m->Out(speaker::kControlPort, uint8_t((m->In(speaker::kControlPort) & ~3) | bits)); }
  uint16_t ReadCount() {
    const uint8_t low = m->In(speaker::kCounterPort);
    return uint16_t(low | m->In(speaker::kCounterPort) << 8);
  }
  void PassCounts(uint64_t counts) { m->Shared().clock.now += counts * pc::kUnitsPerPitCount; }
};

TEST_F(SpeakerTest, ToneSoundsWhileBothGateBitsAreSet) {
  Program(5409);  // 220 Hz
  EXPECT_TRUE(clock.tones.empty());
  Gates(1);
  Gates(2);
  EXPECT_TRUE(clock.tones.empty());
  Gates(3);
  Gates(3);  // no change, no call
  Gates(1);  // the melody player's off: the speaker bit only
  Gates(3);
  Gates(0);
  const std::vector<ToneCall> expected = {{true, 5409}, {false, 5409}, {true, 5409}, {false, 5409}};
  EXPECT_EQ(clock.tones, expected);
}

TEST_F(SpeakerTest, NewDivisorWhileSoundingChangesTheTone) {
  Program(1190);
  Gates(3);
  Program(2380);
  Program(2380);  // the same again: nothing new
  m->Out(speaker::kCommandPort, 0xB6);
  m->Out(speaker::kCounterPort, 0x34);  // half written: the tone stays
  const std::vector<ToneCall> expected = {{true, 1190}, {true, 2380}};
  EXPECT_EQ(clock.tones, expected);
  m->Out(speaker::kCounterPort, 0x12);
  EXPECT_EQ(clock.tones.back(), (ToneCall{true, 0x1234}));
  Program(0);
  EXPECT_EQ(clock.tones.back(), (ToneCall{true, 65536}));
}

TEST_F(SpeakerTest, SingleByteAccessModes) {
  Gates(3);
  m->Out(speaker::kCommandPort, 0x96);  // low byte only
  m->Out(speaker::kCounterPort, 0x80);
  EXPECT_EQ(clock.tones.back(), (ToneCall{true, 0x80}));
  m->Out(speaker::kCommandPort, 0xA6);  // high byte only
  m->Out(speaker::kCounterPort, 0x05);
  EXPECT_EQ(clock.tones.back(), (ToneCall{true, 0x0500}));
}

TEST_F(SpeakerTest, CommandsForOtherChannelsLeaveTheSpeakerAlone) {
  m->Out(speaker::kCommandPort, 0x96);  // channel 2, low byte only
  m->Out(speaker::kCommandPort, 0x36);  // channel 0, low then high
  Gates(3);
  m->Out(speaker::kCounterPort, 0x40);
  EXPECT_EQ(clock.tones.back(), (ToneCall{true, 0x40}));
}

TEST_F(SpeakerTest, LatchHoldsTheCountUntilBothBytesAreRead) {
  Program(1000);
  PassCounts(250);
  m->Out(speaker::kCommandPort, 0x80);  // latch channel 2
  PassCounts(100);
  EXPECT_EQ(ReadCount(), 750);
  EXPECT_EQ(ReadCount(), 650);  // the latch has gone: the running count
  PassCounts(700);
  EXPECT_EQ(ReadCount(), 950);  // reloaded at 0
}

}  // namespace
