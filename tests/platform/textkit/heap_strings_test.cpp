// Heap strings of the text toolkit on the run time's heap.

#include "platform/textkit/heap_strings.h"

#include <gtest/gtest.h>

#include "platform/pc/virtual_clock.h"
#include "platform/rtl/heap.h"

namespace {

using namespace textkit;

// Gives each test a fresh heap of 65536 bytes. The clock is declared before the machine that takes
// its address, and both exist by the time the constructor body sets up the heap.
struct HeapStrings : ::testing::Test {
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m = pc::Machine::Create(pc::Settings{}, &clock);
  HeapStrings() { rtl::InitHeap(0x10000, 0x20000); }
};

TEST_F(HeapStrings, ABlockOfLengthPlusOneBytes) {
  const uint32_t free = rtl::MaxAvail();
  const pc::FarPtr s = StringToHeap("\x8F\xE0\xA8\xA2\xA5\xE2 world");  // "Привет world"
  ASSERT_NE(s, 0u);
  // Six Cyrillic bytes, a space and five letters.
  EXPECT_EQ(*rtl::HeapBytes(s, 1), 12);
  EXPECT_EQ(StringFromHeap(s), "\x8F\xE0\xA8\xA2\xA5\xE2 world");
  EXPECT_EQ(rtl::MaxAvail(), free - 16);  // 13 bytes in the heap's granules of 8
  DisposeString(s);
  EXPECT_EQ(rtl::MaxAvail(), free);
}

TEST_F(HeapStrings, EmptyTextsNilAndLongTexts) {
  const pc::FarPtr empty = StringToHeap("");
  ASSERT_NE(empty, 0u);  // a block of just the length byte
  EXPECT_EQ(StringFromHeap(empty), "");
  DisposeString(empty);
  EXPECT_EQ(StringFromHeap(0), "");
  // Nil is accepted by both routines: it reads as an empty text and disposing of it does nothing.
  DisposeString(0);
  const pc::FarPtr cut = StringToHeap(std::string(300, 'x'));
  EXPECT_EQ(StringFromHeap(cut), std::string(255, 'x'));
  DisposeString(cut);
}

TEST_F(HeapStrings, NoStringWhenTheLargestBlockIsTooSmall) {
  rtl::InitHeap(0x10000, 0x10010);  // 16 bytes
  // 16 characters need 17 bytes with the length byte and give nil; 15 need exactly the 16 there
  // are.
  EXPECT_EQ(StringToHeap(std::string(16, 'x')), 0u);
  const pc::FarPtr fits = StringToHeap(std::string(15, 'x'));
  EXPECT_NE(fits, 0u);
  DisposeString(fits);
}

}  // namespace
