#include "platform/ems/ems.h"

#include <gtest/gtest.h>

#include "platform/pc/virtual_clock.h"

namespace {

constexpr uint32_t kFrame = 0xD0000;
constexpr uint32_t kPage = 0x4000;
constexpr uint16_t kUnmap = 0xFFFF;  // the logical page that takes a physical page out of the frame

// The status in AH, as programs test it: 00h success, 83h no such handle, 84h no such function,
// 85h no handle left, 86h a saved map on the handle, 87h more pages than there are, 88h more than
// are free, 89h zero pages asked, 8Ah a logical page the handle lacks, 8Bh no such physical
// page, 8Dh a map already saved, 8Eh no map saved.

struct EmsTest : ::testing::Test {
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m;

  void SetUp() override { Start(64); }  // four pages

  void Start(uint32_t kb) {
    m.reset();
    pc::Settings settings;
    settings.emsKb = kb;
    m = pc::Machine::Create(settings, &clock);
    ems::Install(*m);
  }

  pc::Regs Ems(uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.dx = dx;
    m->Intr(0x67, r);
    return r;
  }

  uint16_t Allocate(uint16_t pages) {
    const pc::Regs r = Ems(0x4300, pages);
    EXPECT_EQ(r.ah, 0x00);
    return r.dx;
  }

  uint8_t Map(uint8_t physical, uint16_t logical, uint16_t handle) {
    return Ems(uint16_t(0x4400 | physical), logical, handle).ah;
  }
};

TEST_F(EmsTest, StatusFrameCountsAndVersion) {
  EXPECT_EQ(Ems(0x4000).ah, 0x00);
  pc::Regs r = Ems(0x4100);
  EXPECT_EQ(r.ah, 0x00);
  EXPECT_EQ(r.bx, 0xD000);
  r = Ems(0x4600);
  EXPECT_EQ(r.ah, 0x00);
  EXPECT_EQ(r.al, 0x40);
  const uint16_t h = Allocate(3);
  r = Ems(0x4200);
  EXPECT_EQ(std::make_pair(r.bx, r.dx), std::make_pair(uint16_t(1), uint16_t(4)));
  EXPECT_EQ(Ems(0x4B00).bx, 2);  // the system's handle and ours
  EXPECT_EQ(Ems(0x4C00, 0, h).bx, 3);
  EXPECT_EQ(Ems(0x5A00).ah, 0x84);
  EXPECT_TRUE(ems::Present(*m));
}

TEST_F(EmsTest, PagesKeepTheirContentThroughTheFrameAcrossMappings) {
  const uint16_t a = Allocate(2);
  const uint16_t b = Allocate(2);
  ASSERT_NE(a, b);
  EXPECT_EQ(m->Peek(kFrame), 0xFF);  // nothing mapped
  ASSERT_EQ(Map(0, 0, a), 0x00);
  ASSERT_EQ(Map(1, 1, a), 0x00);
  ASSERT_EQ(Map(3, 0, b), 0x00);
  m->Poke(kFrame + 5, 0xA0);
  m->Poke(kFrame + kPage + kPage - 1, 0xA1);
  m->PokeW(kFrame + 3 * kPage, 0xB0B0);
  // Unmapped: reads FFh, writes go nowhere.
  ASSERT_EQ(Map(0, kUnmap, a), 0x00);
  EXPECT_EQ(m->Peek(kFrame + 5), 0xFF);
  m->Poke(kFrame + 5, 0x11);
  // The same logical page seen through another window, then back in its own.
  ASSERT_EQ(Map(2, 0, a), 0x00);
  EXPECT_EQ(m->Peek(kFrame + 2 * kPage + 5), 0xA0);
  ASSERT_EQ(Map(0, 1, a), 0x00);
  EXPECT_EQ(m->Peek(kFrame + kPage - 1), 0xA1);
  EXPECT_EQ(m->PeekW(kFrame + 3 * kPage), 0xB0B0);
  // The two handles' pages are distinct.
  ASSERT_EQ(Map(3, 1, b), 0x00);
  EXPECT_EQ(m->Peek(kFrame + 3 * kPage), 0);
}

TEST_F(EmsTest, SaveAndRestorePageMap) {
  const uint16_t h = Allocate(4);
  Map(0, 2, h);
  Map(1, 3, h);
  m->Poke(kFrame, 0x22);
  m->Poke(kFrame + kPage, 0x44);
  EXPECT_EQ(Ems(0x4700, 0, h).ah, 0x00);
  EXPECT_EQ(Ems(0x4700, 0, h).ah, 0x8D);
  EXPECT_EQ(Ems(0x4500, 0, h).ah, 0x86);
  Map(0, 0, h);
  Map(1, kUnmap, h);
  EXPECT_EQ(m->Peek(kFrame), 0);
  EXPECT_EQ(m->Peek(kFrame + kPage), 0xFF);
  EXPECT_EQ(Ems(0x4800, 0, h).ah, 0x00);
  EXPECT_EQ(m->Peek(kFrame), 0x22);
  EXPECT_EQ(m->Peek(kFrame + kPage), 0x44);
  EXPECT_EQ(Ems(0x4800, 0, h).ah, 0x8E);
}

TEST_F(EmsTest, ErrorsInAH) {
  const uint16_t h = Allocate(1);
  struct {
    const char* what;
    uint16_t ax, bx, dx;
    uint8_t ah;
  } cases[] = {
      {"zero pages", 0x4300, 0, 0, 0x89},
      {"more than there are", 0x4300, 5, 0, 0x87},
      {"more than are free", 0x4300, 4, 0, 0x88},
      {"map with a bad handle", 0x4400, 0, 40, 0x83},
      {"map with a handle out of range", 0x4400, 0, 0xFFFF, 0x83},
      {"map a page the handle lacks", 0x4400, 1, h, 0x8A},
      {"map into physical page 4", 0x4404, 0, h, 0x8B},
      {"free a bad handle", 0x4500, 0, 40, 0x83},
      {"save with a bad handle", 0x4700, 0, 40, 0x83},
      {"restore with a bad handle", 0x4800, 0, 40, 0x83},
      {"restore without a save", 0x4800, 0, h, 0x8E},
      {"pages of a bad handle", 0x4C00, 0, 40, 0x83},
  };
  for (const auto& c : cases) EXPECT_EQ(Ems(c.ax, c.bx, c.dx).ah, c.ah) << c.what;
}

TEST_F(EmsTest, FreeingReturnsPagesAndTakesThemOutOfTheFrame) {
  const uint16_t h = Allocate(4);
  Map(0, 0, h);
  m->Poke(kFrame, 0x33);
  EXPECT_EQ(Ems(0x4500, 0, h).ah, 0x00);
  EXPECT_EQ(m->Peek(kFrame), 0xFF);
  EXPECT_EQ(Map(0, 0, h), 0x83);
  EXPECT_EQ(Ems(0x4200).bx, 4);
  EXPECT_EQ(Ems(0x4B00).bx, 1);
  Allocate(4);  // everything can be had again
}

TEST_F(EmsTest, HandlesRunOut) {
  Start(32768);
  for (int i = 1; i < pc::EmsState::kHandles; ++i) Allocate(1);
  EXPECT_EQ(Ems(0x4300, 1).ah, 0x85);
}

TEST_F(EmsTest, NoExpandedMemoryMeansANilVector) {
  Start(0);
  EXPECT_EQ(m->GetIntVec(0x67), 0u);
  EXPECT_FALSE(ems::Present(*m));
  pc::Regs r = Ems(0x4000);
  EXPECT_EQ(r.ax, 0x4000);  // returned unchanged
  EXPECT_EQ(m->Peek(kFrame), 0xFF);
}

}  // namespace
