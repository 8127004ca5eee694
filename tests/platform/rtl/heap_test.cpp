/*
 * Exercises the heap allocator on a 64 KB range set up afresh before each test. Blocks are cut
 * from the free list or from the top at HeapPtr, with sizes rounded up to 8 bytes, and FreeMem
 * needs the size again because the caller supplies it. MemAvail adds up all free space while
 * MaxAvail gives the largest single piece.
 */
#include "platform/rtl/heap.h"

#include <gtest/gtest.h>

#include "platform/pc/machine.h"
#include "platform/pc/terminate.h"
#include "platform/pc/virtual_clock.h"

namespace {

constexpr uint32_t kOrg = 0x10000, kEnd = 0x20000;

struct HeapTest : ::testing::Test {
  void SetUp() override { rtl::InitHeap(kOrg, kEnd); }

  static uint32_t Linear(pc::FarPtr p) { return pc::LinearOf(p); }

  // Returns the run-time error code the action ends with, or 0 if it returns normally. Errors
  // arrive as a pc::ProgramTerminate exception, so the test can go on after one.
  static int ErrorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const pc::ProgramTerminate& end) {
      EXPECT_TRUE(end.runtimeError);
      return end.code;
    }
    return 0;
  }
};

TEST_F(HeapTest, BlocksComeFromTheBottomInEightByteUnits) {
  EXPECT_EQ(rtl::HeapOrg(), pc::MakeFar(0x1000, 0));
  EXPECT_EQ(rtl::MaxAvail(), kEnd - kOrg);
  const pc::FarPtr a = rtl::GetMem(10);
  const pc::FarPtr b = rtl::GetMem(1);
  EXPECT_EQ(Linear(a), kOrg);
  EXPECT_EQ(Linear(b), kOrg + 16);
  EXPECT_LT(pc::OffOf(b), 16);  // normalised
  // 10 bytes take 16 and 1 byte takes 8, so the top stands at 24.
  EXPECT_EQ(Linear(rtl::HeapPtr()), kOrg + 24);
  EXPECT_EQ(rtl::MemAvail(), kEnd - kOrg - 24);
  EXPECT_EQ(rtl::GetMem(0), 0u);
}

TEST_F(HeapTest, FreeListMergesNeighboursAndGivesTheTopBack) {
  const pc::FarPtr a = rtl::GetMem(100), b = rtl::GetMem(100), c = rtl::GetMem(100), d = rtl::GetMem(100);
  const uint32_t top = Linear(rtl::HeapPtr());
  rtl::FreeMem(a, 100);
  rtl::FreeMem(c, 100);
  EXPECT_EQ(rtl::MaxAvail(), kEnd - top);
  // Each 100 takes 104. The freed a and c are separated by b, so they count in the total but do
  // not enlarge the largest piece.
  EXPECT_EQ(rtl::MemAvail(), kEnd - top + 2 * 104);
  rtl::FreeMem(b, 100);  // joins a and c into one block of three
  const pc::FarPtr big = rtl::GetMem(3 * 104);
  EXPECT_EQ(big, a);
  rtl::FreeMem(big, 3 * 104);
  rtl::FreeMem(d, 100);  // everything free: the heap pointer falls back to the origin
  EXPECT_EQ(Linear(rtl::HeapPtr()), kOrg);
  EXPECT_EQ(rtl::MemAvail(), kEnd - kOrg);
}

TEST_F(HeapTest, MaxAvailAfterFragmentation) {
  rtl::InitHeap(kOrg, kOrg + 1000);
  pc::FarPtr blocks[10];
  for (auto& block : blocks) block = rtl::GetMem(96);
  for (int i = 0; i < 10; i += 2) rtl::FreeMem(blocks[i], 96);
  EXPECT_EQ(rtl::MaxAvail(), 96u);
  // Ten blocks of 96 use 960 of the 1000 bytes and leave 40 at the top; with the five freed blocks
  // that makes 520. A request for 97 rounds up to 104 and fits nowhere.
  EXPECT_EQ(rtl::MemAvail(), 5 * 96 + 40u);
  EXPECT_EQ(rtl::GetMem(90), blocks[0]);  // the first block that fits
  EXPECT_EQ(ErrorOf([] { rtl::GetMem(97); }), 203);
}

TEST_F(HeapTest, HeapOverflowAndBadFrees) {
  EXPECT_EQ(ErrorOf([] { rtl::GetMem(rtl::kLargestHeapBlock + 1); }), 203);
  rtl::InitHeap(kOrg, kOrg + 64);
  const pc::FarPtr a = rtl::GetMem(64);
  EXPECT_EQ(ErrorOf([] { rtl::GetMem(1); }), 203);
  EXPECT_EQ(ErrorOf([] { rtl::FreeMem(0, 8); }), 204);
  EXPECT_EQ(ErrorOf([&] { rtl::FreeMem(a, 72); }), 204);  // reaches past the used heap
  rtl::FreeMem(a, 8);
  EXPECT_EQ(ErrorOf([&] { rtl::FreeMem(a, 8); }), 204);  // already free
}

TEST_F(HeapTest, LoweredHeapEndLimitsTheTopOnly) {
  const pc::FarPtr a = rtl::GetMem(64);
  rtl::GetMem(64);
  rtl::FreeMem(a, 64);
  // With the end lowered to HeapPtr the top has no room left, so just the freed 64 bytes can be
  // handed out.
  rtl::SetHeapEnd(rtl::HeapPtr());
  EXPECT_EQ(rtl::MaxAvail(), 64u);
  EXPECT_EQ(rtl::GetMem(64), a);
  EXPECT_EQ(ErrorOf([] { rtl::GetMem(8); }), 203);
}

TEST_F(HeapTest, TypedBlocksLiveInTheArena) {
  pc::VirtualClock clock;
  auto m = pc::Machine::Create(pc::Settings{}, &clock);
  struct Item {
    int32_t value;
    uint8_t flag;
  };
  const pc::FarPtr p = rtl::New<Item>();
  EXPECT_EQ(rtl::Deref<Item>(p).value, 0);
  rtl::Deref<Item>(p).value = 0x12345678;
  // Reads the value through the machine's memory at the block's linear address, which shows that
  // Deref writes there and not into a separate C++ object.
  EXPECT_EQ(m->PeekD(Linear(p)), 0x12345678u);
  rtl::Dispose<Item>(p);
  EXPECT_EQ(Linear(rtl::HeapPtr()), kOrg);
}

}  // namespace
