#include "platform/ega/ega.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/pc/virtual_clock.h"

namespace {

constexpr uint32_t kA000 = 0xA0000;
constexpr uint32_t kA800 = 0xA8000;

struct EgaTest : ::testing::Test {
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m = pc::Machine::Create(pc::Settings{}, &clock);
  pc::EgaState& s = m->Shared().ega;

  EgaTest() {
    ega::Install(*m);
    ega::ResetForMode(s, true);
  }
  void Gc(uint8_t index, uint8_t value) {
    m->Out(0x3CE, index);
    m->Out(0x3CF, value);
  }
  void MapMask(uint8_t planes) {
    m->Out(0x3C4, 2);
    m->Out(0x3C5, planes);
  }
  void SetPlanes(uint16_t offset, std::array<uint8_t, 4> bytes) {
    for (int p = 0; p < 4; ++p) s.planes[p][offset] = bytes[size_t(p)];
  }
  std::array<uint8_t, 4> Planes(uint16_t offset) {
    return {s.planes[0][offset], s.planes[1][offset], s.planes[2][offset], s.planes[3][offset]};
  }
  void Attribute(uint8_t index, uint8_t value) {
    m->In(0x3DA);  // the next write to 3C0h is an index
    m->Out(0x3C0, index);
    m->Out(0x3C0, value);
  }
};

// Write modes 0 and 2: the latches hold F0h 0Fh 33h CCh, loaded by a read elsewhere; the byte
// written to holds 5Ah in every plane before. The registers, the value and the expected planes.
struct WriteCase {
  const char* name;
  uint8_t mode, setReset, enableSetReset, rotateFunction, bitMask, value;
  std::array<uint8_t, 4> expected;
};

const WriteCase kWriteCases[] = {
    {"replace", 0, 0x00, 0x00, 0x00, 0xFF, 0xA5, {0xA5, 0xA5, 0xA5, 0xA5}},
    {"rotate by 4", 0, 0x00, 0x00, 0x04, 0xFF, 0x12, {0x21, 0x21, 0x21, 0x21}},
    {"rotate by 1", 0, 0x00, 0x00, 0x01, 0xFF, 0x81, {0xC0, 0xC0, 0xC0, 0xC0}},
    {"and", 0, 0x00, 0x00, 0x08, 0xFF, 0x3C, {0x30, 0x0C, 0x30, 0x0C}},
    {"or", 0, 0x00, 0x00, 0x10, 0xFF, 0x81, {0xF1, 0x8F, 0xB3, 0xCD}},
    {"xor", 0, 0x00, 0x00, 0x18, 0xFF, 0xFF, {0x0F, 0xF0, 0xCC, 0x33}},
    {"bit mask keeps latch bits", 0, 0x00, 0x00, 0x00, 0x0F, 0x00, {0xF0, 0x00, 0x30, 0xC0}},
    {"set/reset for enabled planes", 0, 0x05, 0x0F, 0x00, 0xFF, 0x3C, {0xFF, 0x00, 0xFF, 0x00}},
    {"set/reset for some planes only", 0, 0x0F, 0x03, 0x00, 0xFF, 0x3C, {0xFF, 0xFF, 0x3C, 0x3C}},
    {"set/reset with bit mask", 0, 0x0F, 0x0F, 0x00, 0x81, 0x00, {0xF1, 0x8F, 0xB3, 0xCD}},
    {"set/reset xor", 0, 0x0F, 0x0F, 0x18, 0xFF, 0x00, {0x0F, 0xF0, 0xCC, 0x33}},
    {"mode 2 colour", 2, 0x00, 0x00, 0x00, 0xFF, 0x09, {0xFF, 0x00, 0x00, 0xFF}},
    {"mode 2 bit mask", 2, 0x00, 0x00, 0x00, 0x80, 0x0E, {0x70, 0x8F, 0xB3, 0xCC}},
    {"mode 2 xor", 2, 0x00, 0x00, 0x18, 0x3C, 0x03, {0xCC, 0x33, 0x33, 0xCC}},
    {"mode 2 ignores rotate and set/reset", 2, 0x0F, 0x0F, 0x03, 0xFF, 0x06, {0x00, 0xFF, 0xFF, 0x00}},
};

TEST_F(EgaTest, WriteModesZeroAndTwo) {
  for (const WriteCase& c : kWriteCases) {
    SCOPED_TRACE(c.name);
    SetPlanes(0x200, {0xF0, 0x0F, 0x33, 0xCC});
    SetPlanes(0x100, {0x5A, 0x5A, 0x5A, 0x5A});
    m->Peek(kA000 + 0x200);  // loads the latches
    Gc(0, c.setReset);
    Gc(1, c.enableSetReset);
    Gc(3, c.rotateFunction);
    Gc(5, c.mode);
    Gc(8, c.bitMask);
    m->Poke(kA000 + 0x100, c.value);
    EXPECT_EQ(Planes(0x100), c.expected);
  }
}

TEST_F(EgaTest, MapMaskChoosesThePlanesWritten) {
  SetPlanes(0x10, {0x11, 0x22, 0x33, 0x44});
  MapMask(0x0A);
  m->Poke(kA000 + 0x10, 0xFF);
  EXPECT_EQ(Planes(0x10), (std::array<uint8_t, 4>{0x11, 0xFF, 0x33, 0xFF}));
  MapMask(0x00);
  m->Poke(kA000 + 0x10, 0x00);
  EXPECT_EQ(Planes(0x10), (std::array<uint8_t, 4>{0x11, 0xFF, 0x33, 0xFF}));
}

TEST_F(EgaTest, ReadMapSelectChoosesThePlaneRead) {
  SetPlanes(0x20, {0x11, 0x22, 0x33, 0x44});
  for (uint8_t p = 0; p < 4; ++p) {
    Gc(4, p);
    EXPECT_EQ(m->Peek(kA000 + 0x20), 0x11 * (p + 1));
  }
}

TEST_F(EgaTest, ColourCompareMarksPixelsOfTheColour) {
  // Pixels, left to right: 0 1 2 3 4 5 14 15 (planes built from them).
  const uint8_t colours[8] = {0, 1, 2, 3, 4, 5, 14, 15};
  for (int x = 0; x < 8; ++x) ega::WritePixel(s, ega::kPage0, x, 0, colours[x]);
  Gc(5, 0x08);  // read mode 1
  Gc(2, 0x05);
  Gc(7, 0x0F);
  EXPECT_EQ(m->Peek(kA000), 0x04);  // only colour 5
  Gc(7, 0x05);                      // planes 1 and 3 do not count: 5, 7, 13, 15 match
  EXPECT_EQ(m->Peek(kA000), 0x05);
  Gc(7, 0x00);  // nothing counts: every pixel matches
  EXPECT_EQ(m->Peek(kA000), 0xFF);
  EXPECT_EQ(s.latch[0], s.planes[0][0]);  // the read loaded the latches as well
}

TEST_F(EgaTest, WriteModeOneCopiesAllFourPlanesFromThePageRead) {
  for (int i = 0; i < 28000; ++i)
    SetPlanes(uint16_t(ega::kPage1 + i), {uint8_t(i), uint8_t(i >> 8), uint8_t(i * 7), uint8_t(~i)});
  Gc(5, 1);
  for (uint32_t i = 0; i < 28000; ++i) m->Poke(kA000 + i, m->Peek(kA800 + i));
  for (int p = 0; p < 4; ++p)
    ASSERT_EQ(std::vector<uint8_t>(s.planes[p], s.planes[p] + 28000),
              std::vector<uint8_t>(s.planes[p] + 0x8000, s.planes[p] + 0x8000 + 28000))
        << "plane " << p;
  // The value written does not matter, and the map mask still applies.
  SetPlanes(0x8000, {1, 2, 3, 4});
  SetPlanes(0, {9, 9, 9, 9});
  MapMask(0x06);
  m->Peek(kA800);
  m->Poke(kA000, 0x55);
  EXPECT_EQ(Planes(0), (std::array<uint8_t, 4>{9, 2, 3, 9}));
}

TEST_F(EgaTest, OffsetsStayInsideThePlanes) {
  m->Poke(kA000 + 0xFFFF, 0xAB);
  EXPECT_EQ(Planes(0xFFFF), (std::array<uint8_t, 4>{0xAB, 0xAB, 0xAB, 0xAB}));
  // A page offset near the end wraps to the start of the planes.
  ega::WritePixel(s, 0xFFF0, 8 * 20, 0, 15);
  EXPECT_EQ(s.planes[0][0x0004], 0x80);
  EXPECT_EQ(ega::ReadPixel(s, 0xFFF0, 8 * 20, 0), 15);
  // Pixels outside the screen are neither written nor read.
  const uint32_t before = s.generation;
  ega::WritePixel(s, 0, 640, 0, 15);
  ega::WritePixel(s, 0, 0, 350, 15);
  ega::WritePixel(s, 0, -1, 0, 15);
  EXPECT_EQ(s.generation, before);
  EXPECT_EQ(ega::ReadPixel(s, 0, -1, -1), 0);
}

TEST_F(EgaTest, PaletteThroughTheAttributeController) {
  Attribute(0x01, 0x3F);
  Attribute(0x11, 0x2A);
  EXPECT_EQ(s.palette[1], 0x3F);
  EXPECT_EQ(s.overscan, 0x2A);
  // Without the status read the flip-flop alternates on its own: index, value, index, value.
  m->Out(0x3C0, 0x02);
  m->Out(0x3C0, 0x07);
  m->Out(0x3C0, 0x03);
  m->Out(0x3C0, 0x30);
  EXPECT_EQ(s.palette[2], 0x07);
  EXPECT_EQ(s.palette[3], 0x30);
  // A status read in the middle makes the next write an index again.
  m->Out(0x3C0, 0x04);
  m->In(0x3DA);
  m->Out(0x3C0, 0x05);
  m->Out(0x3C0, 0x15);
  EXPECT_EQ(s.palette[4], 0x04);  // unchanged (the default)
  EXPECT_EQ(s.palette[5], 0x15);
}

TEST_F(EgaTest, RenderPageGoesThroughThePalette) {
  ega::WritePixel(s, ega::kPage1, 639, 349, 6);
  ega::WritePixel(s, ega::kPage1, 0, 0, 9);
  Attribute(9, 0x24);
  std::vector<uint8_t> out(640 * 350, 0xEE);
  ega::RenderPage(s, ega::kPage1, out.data());
  EXPECT_EQ(out[0], 0x24);
  EXPECT_EQ(out[1], 0x00);
  EXPECT_EQ(out[640 * 350 - 1], 0x14);  // colour 6 is brown by default
  std::vector<uint32_t> argb(640 * 350);
  ega::RenderPageArgb(s, ega::kPage1, argb.data());
  EXPECT_EQ(argb[0], 0xFFFF0000u);             // 24h: bright red
  EXPECT_EQ(argb[640 * 350 - 1], 0xFFAA5500u);  // brown
  EXPECT_EQ(argb[1], 0xFF000000u);
}

TEST_F(EgaTest, EgaColoursAreTheSixBitRgbDecoding) {
  const struct {
    uint8_t colour;
    uint32_t rgb;
  } cases[] = {{0x00, 0x000000}, {0x01, 0x0000AA}, {0x02, 0x00AA00}, {0x04, 0xAA0000},
               {0x08, 0x000055}, {0x10, 0x005500}, {0x20, 0x550000}, {0x07, 0xAAAAAA},
               {0x38, 0x555555}, {0x3F, 0xFFFFFF}, {0x14, 0xAA5500}, {0x2A, 0x55AA55}};
  for (const auto& c : cases) EXPECT_EQ(ega::EgaColourRgb(c.colour), c.rgb) << int(c.colour);
}

TEST_F(EgaTest, StartAddressChoosesTheVisiblePage) {
  EXPECT_EQ(ega::VisiblePageOffset(s), ega::kPage0);
  m->Out(0x3D4, 0x0C);
  m->Out(0x3D5, 0x80);
  m->Out(0x3D4, 0x0D);
  m->Out(0x3D5, 0x00);
  EXPECT_EQ(ega::VisiblePageOffset(s), ega::kPage1);
}

TEST_F(EgaTest, RetraceBitsToggleSoWaitLoopsEnd) {
  int reads = 0;
  while (m->In(0x3DA) & 0x08) ++reads;     // wait for the retrace to end
  while (!(m->In(0x3DA) & 0x08)) ++reads;  // and for the next to begin
  EXPECT_LE(reads, 2);
}

TEST_F(EgaTest, GenerationCountsChangesOfThePicture) {
  uint32_t g = s.generation;
  MapMask(0x0F);
  m->Out(0x3CE, 8);
  m->Out(0x3CF, 0xFF);
  m->Peek(kA000);
  EXPECT_EQ(s.generation, g) << "registers and reads alone change nothing";
  m->Poke(kA000, 1);
  EXPECT_GT(s.generation, g);
  g = s.generation;
  Attribute(0, 0x01);
  EXPECT_GT(s.generation, g);
  g = s.generation;
  m->Out(0x3D4, 0x0C);
  m->Out(0x3D5, 0x80);
  EXPECT_GT(s.generation, g);
}

TEST_F(EgaTest, ModeResetClearsMemoryAndRestoresDefaults) {
  m->Poke(kA000 + 5, 0xFF);
  Attribute(1, 0x3F);
  Gc(5, 1);
  MapMask(1);
  const uint32_t g = s.generation;
  ega::ResetForMode(s, true, false);  // memory kept
  EXPECT_EQ(s.planes[0][5], 0xFF);
  EXPECT_GT(s.generation, g);
  ega::ResetForMode(s, true);
  EXPECT_EQ(Planes(5), (std::array<uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(s.palette[1], 0x01);
  EXPECT_EQ(s.palette[6], 0x14);
  EXPECT_EQ(s.gc[5], 0);
  EXPECT_EQ(s.gc[8], 0xFF);
  EXPECT_EQ(s.seq[2], 0x0F);
  // Writes now reach all four planes in write mode 0.
  m->Poke(kA000 + 7, 0x81);
  EXPECT_EQ(Planes(7), (std::array<uint8_t, 4>{0x81, 0x81, 0x81, 0x81}));
}

}  // namespace
